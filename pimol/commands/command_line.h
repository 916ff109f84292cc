/*
 * The command line of pimol: `pimol COMMAND ARGUMENTS...`, one command a run.
 * The dispatcher sits on top: no command includes this header.
 */
#pragma once

namespace pimol {

// Runs the command line `argv` (argv[0] is the program's name) and returns the exit status.
int runCommandLine(int argc, char* const argv[]);

}  // namespace pimol
