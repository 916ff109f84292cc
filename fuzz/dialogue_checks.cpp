/*
 * The rules of a whole run (see dialogue_checks.h).
 */
#include "fuzz/dialogue_checks.h"

namespace {

// A refused value and a diagonalisation that cannot finish are reported in one line each.
const char* checkFailureReport(std::string_view errors) {
    if (errors.starts_with("\nrun-time error ")) return checkRunTimeError(errors, "READ");
    if (errors.starts_with("\ninput out of range: ") || errors.starts_with("\ndiagonalisation stopped: "))
        return errors.find('\n', 1) == errors.size() - 1 ? nullptr : "report of more than one line";
    return "unknown report on the error stream";
}

const char* checkCommands() {
    for (const std::string& command : recording::commands()) {
        if (command.empty()) return "an empty line was handed to the command interpreter";
        if (command.back() == ' ' || command.back() == '\t') return "a command kept its trailing blanks";
    }
    return nullptr;
}

}  // namespace

const char* checkDialogue(int status) {
    std::string_view errors = recording::errors();
    if (const char* broken = checkStatusAndErrors(status, errors)) return broken;
    if (status == 1)
        if (const char* broken = checkFailureReport(errors)) return broken;
    if (const char* broken = checkConsoleText(recording::output())) return broken;
    return checkCommands();
}
