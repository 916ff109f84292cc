/*
 * The rules every run must keep (see run_checks.h), checked by hand rather than
 * by pattern matching, so that a fuzzer spends its time in the programs.
 */
#include "fuzz/run_checks.h"

#include "console/console_stream.h"

using namespace console;

namespace {

constexpr std::size_t SHOWN_COLUMNS = CONSOLE_RECORD_LENGTH - 1;  // column 1 is never shown

bool isLineMovement(char c) { return c == '\r' || c == '\n' || c == '\f' || c == '\b'; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// "\n<one or more lines of text>\n" with no empty line inside.
bool isOneReport(std::string_view errors) {
    if (errors.size() < 3 || errors.front() != '\n' || errors.back() != '\n') return false;
    std::string_view body = errors.substr(1, errors.size() - 2);
    return body.find("\n\n") == std::string_view::npos && body.front() != '\n' && body.back() != '\n';
}

// Takes `prefix` off the front of `text`; false when `text` does not start with it.
bool take(std::string_view& text, std::string_view prefix) {
    if (!startsWith(text, prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

// Takes one or more digits off the front of `text`, the first not a zero.
bool takeNumber(std::string_view& text) {
    if (text.empty() || !isDigit(text[0]) || text[0] == '0') return false;
    while (!text.empty() && isDigit(text[0])) text.remove_prefix(1);
    return true;
}

// Takes the warnings of long input lines off the front of `errors`.
const char* passOverWarnings(std::string_view& errors) {
    while (startsWith(errors, "warning: ")) {
        if (!take(errors, "warning: input line ") || !takeNumber(errors) ||
            !take(errors, " is longer than a record; columns 133 to ") || !takeNumber(errors) ||
            !take(errors, " are not read\n"))
            return "malformed warning on the error stream";
    }
    return nullptr;
}

}  // namespace

const char* checkStatusAndErrors(int status, std::string_view& errors) {
    if (const char* broken = passOverWarnings(errors)) return broken;
    if (status != recording::RUN_RETURNED && status != 0 && status != 1) return "exit status other than 0 or 1";
    bool failed = status == 1;
    if (!failed && !errors.empty()) return "error stream written by a run that succeeded";
    if (failed && !isOneReport(errors)) return "failed run without exactly one report on the error stream";
    return nullptr;
}

const char* checkRunTimeError(std::string_view errors, std::string_view statement) {
    constexpr std::string_view HEAD = "\nrun-time error F";
    if (!startsWith(errors, HEAD)) return "error report does not begin with run-time error F";
    std::string_view rest = errors.substr(HEAD.size());
    if (rest.size() < 4 || !isDigit(rest[0]) || !isDigit(rest[1]) || !isDigit(rest[2]) || !isDigit(rest[3]))
        return "error number is not four digits";
    rest.remove_prefix(4);
    if (!startsWith(rest, ": ") || !startsWith(rest.substr(2), statement) ||
        !startsWith(rest.substr(2 + statement.size()), "(CON)\n- "))
        return "error report does not name the statement and the unit";
    std::string_view description = rest.substr(2 + statement.size() + 8);
    if (description.size() < 2 || description.back() != '\n' ||
        description.find('\n') != description.size() - 1)
        return "error description is not one line";
    return nullptr;
}

const char* checkLineLengths(std::string_view output) {
    std::size_t length = 0;
    for (char c : output) {
        length = isLineMovement(c) ? 0 : length + 1;
        if (length > SHOWN_COLUMNS) return "console line longer than a record";
    }
    return nullptr;
}

const char* checkConsoleText(std::string_view output) {
    for (char c : output)
        if (!isLineMovement(c) && (c < ' ' || c > '~')) return "console text holds a byte no record shows";
    return checkLineLengths(output);
}
