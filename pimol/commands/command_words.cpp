/*
 * Turns a command-line mistake into a message, a usage hint and an exit status; the hint depends
 * on the command name stored beforehand.
 */
#include "pimol/commands/command_words.h"
#include "pimol/common/messages.h"

#include <iostream>
#include <string>

namespace pimol {

namespace {
std::string usageCommand;  // the command whose line is read, once it is known
}

// Copies the name, so the caller's buffer need not outlive the call.
void setUsageCommand(std::string_view command) { usageCommand = command; }

int usageError(std::string_view message) {
    reportMessage(message);
    if (usageCommand.empty())
        std::cerr << "usage: pimol COMMAND ARGUMENTS... (pimol --help lists the commands)\n";
    else
        std::cerr << "usage: pimol " << usageCommand << " ARGUMENTS... (pimol " << usageCommand
                  << " --help shows its arguments and options)\n";
    return EXIT_USAGE;
}

}  // namespace pimol
