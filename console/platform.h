/*
 * The few services the console layer takes from the operating system. The
 * programs link the real ones (platform_posix.cpp); the tests and fuzz targets
 * link a recording stand-in, so that nothing they run reaches the shell.
 */
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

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
void runCommandInterpreter(std::string_view commandLine);

// Ends the process with the given exit status; nothing is flushed here.
[[noreturn]] void endProcess(int status);

}  // namespace platform
