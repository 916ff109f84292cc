/*
 * The few services the console layer takes from the operating system. The
 * programs link the real ones (platform_posix.cpp); the tests and fuzz targets
 * link a recording stand-in, so that nothing they run reaches the shell.
 */
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// The longest command line the command interpreter can be handed: the system
// passes no single argument of 128 KiB or more to a program it starts.
inline constexpr std::size_t COMMAND_LINE_LIMIT = 128 * 1024 - 1;

// True when standard input and standard output are both terminals.
bool consoleIsTerminal();

// Reads up to `capacity` bytes of standard input; 0 at the end of input. A stream that
// cannot be read also gives 0, with the system's reason (an errno value) in `failure`,
// which is left alone otherwise. A stream with nothing to read yet is waited for.
std::size_t readInput(char* buffer, std::size_t capacity, int& failure);

// Writes all bytes to standard output, waiting whenever the stream cannot take them yet.
// A failed write ends the run (see the implementation).
void writeOutput(const char* bytes, std::size_t count);

// Writes to the error stream, unbuffered.
void writeError(std::string_view text);

// Hands one command line to the operating system's command interpreter and waits for it.
// Meanwhile the program ignores the terminal's interrupt and quit signals, which reach the
// command with their default handling.
// A line the interpreter cannot take (longer than COMMAND_LINE_LIMIT, or holding a NUL
// byte) is not run, and an interpreter that cannot be started runs nothing; either way
// one line on the error stream says why, and the run goes on.
void runCommandInterpreter(std::string_view commandLine);

// Ends the process with the given exit status; nothing is flushed here.
[[noreturn]] void endProcess(int status);

}  // namespace platform
