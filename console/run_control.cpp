/*
 * Run control. Every way a run ends goes through endRun, which ends the open
 * console line and flushes standard output before the process ends. A report
 * flushes standard output before it writes to the error stream, so on a
 * console that shows both streams the report follows the text it belongs to.
 * The record a failing write statement was building is never written: only a
 * write statement ends a record, and the next one starts afresh.
 */
#include "console/run_control.h"

#include <charconv>
#include <string_view>

#include "console/console_stream.h"
#include "console/platform.h"
#include "console/record_output.h"

namespace console {

namespace {

// Ends the pause's and the stop's line, as a record's line movement ends one.
constexpr std::string_view TEXT_LINE_END = "\r\n";

[[noreturn]] void endRun(int status) {
    closeConsole();
    platform::endProcess(status);
}

// The typed line of the pause: one byte more than the command interpreter takes, so that a
// longer line still shows it is too long.
char pauseAnswer[platform::COMMAND_LINE_LIMIT + 1];

}  // namespace

void pauseRun() {
    endOpenLine();
    putOutput(PAUSE_TEXT);
    putOutput(TEXT_LINE_END);
    flushOutput();
    std::string_view answer = readAnswerLine(pauseAnswer);  // the end of input answers as an empty line
    if (!answer.empty()) platform::runCommandInterpreter(answer);
}

void stopRun() {
    endOpenLine();
    putOutput(STOP_TEXT);
    putOutput(TEXT_LINE_END);
    endRun(0);
}

void closeConsole() {
    endOpenLine();
    flushOutput();
}

void runTimeError(int errorNumber, Statement statement, std::string_view description) {
    flushOutput();
    char number[12];
    auto converted = std::to_chars(number, number + sizeof number, errorNumber);
    std::string_view name = statement == Statement::Read ? ": READ(CON)\n" : ": WRITE(CON)\n";
    platform::writeError("\n");
    platform::writeError(RUN_TIME_ERROR_START);
    platform::writeError(std::string_view(number, converted.ptr - number));
    platform::writeError(name);
    platform::writeError(DESCRIPTION_START);
    platform::writeError(description);
    platform::writeError("\n");
    endRun(1);
}

void refuseValue(std::string_view name, std::int32_t value, std::string_view allowed) {
    flushOutput();
    char number[12];
    auto converted = std::to_chars(number, number + sizeof number, value);
    platform::writeError("\n");
    platform::writeError(OUT_OF_RANGE_START);
    platform::writeError(name);
    platform::writeError(" = ");
    platform::writeError(std::string_view(number, converted.ptr - number));
    platform::writeError(" (allowed: ");
    platform::writeError(allowed);
    platform::writeError(")\n");
    endRun(1);
}

void abandonRun(std::string_view message) {
    flushOutput();
    platform::writeError("\n");
    platform::writeError(message);
    platform::writeError("\n");
    endRun(1);
}

}  // namespace console
