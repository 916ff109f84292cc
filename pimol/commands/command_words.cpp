#include "pimol/commands/command_words.h"

#include <iostream>

namespace pimol {

namespace {
constexpr std::string_view USAGE = "usage: pimol COMMAND ARGUMENTS... (pimol --help lists the commands)";
}

int usageError(std::string_view message) {
    std::cerr << "pimol: " << message << '\n' << USAGE << '\n';
    return EXIT_USAGE;
}

}  // namespace pimol
