/*
 * The benchmarks' stand-in for the operating system under the console layer:
 * standard output lands in memory, standard input is an endless supply of
 * blank lines (every pause continues), and nothing reaches the shell.
 */
#pragma once

#include <cstddef>

namespace memory_platform {

// Every byte the console has flushed since the process started.
std::size_t bytesWritten();

}  // namespace memory_platform
