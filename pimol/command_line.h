/*
 * The command line of pimol: `pimol COMMAND ARGUMENTS...`, one command a run.
 * Exit status 0 on success, 1 when the work could not be done (a molecule
 * refused, pinet failing), 2 for a usage error.
 */
#pragma once

#include <span>
#include <string_view>

namespace pimol {

constexpr int EXIT_REFUSED = 1;
constexpr int EXIT_USAGE = 2;

// The arguments after the command's own name.
using Arguments = std::span<char* const>;

// Runs the command line `argv` (argv[0] is the program's name) and returns the exit status.
int runCommandLine(int argc, char* const argv[]);

// Writes "pimol: <message>" and the usage line to standard error; returns EXIT_USAGE.
int usageError(std::string_view message);

}  // namespace pimol
