/*
 * Reports a usage mistake, the specific reason first and the general hint after it.
 */
#include "pimol/commands/command_words.h"
#include "pimol/common/messages.h"

#include <iostream>

namespace pimol {

namespace {
constexpr std::string_view USAGE = "usage: pimol COMMAND ARGUMENTS... (pimol --help lists the commands)";
}

int usageError(std::string_view message) {
    reportMessage(message);
    std::cerr << USAGE << '\n';
    // Handed back so that callers can end with `return usageError(...)`.
    return EXIT_USAGE;
}

}  // namespace pimol
