/*
 * The memory platform of the benchmarks (see memory_platform.h). Each flush is
 * copied into one block the size of the console's output block, so a timing
 * includes the copy a real write would make, but memory does not grow however
 * many iterations run.
 */
#include "bench/memory_platform.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "console/platform.h"

namespace {
constexpr std::size_t SINK_BLOCK = 1 << 16;
char sink[SINK_BLOCK];
std::size_t written = 0;
}  // namespace

namespace memory_platform {
std::size_t bytesWritten() { return written; }
}  // namespace memory_platform

namespace platform {

bool consoleIsTerminal() { return false; }

std::size_t readInput(char* buffer, std::size_t capacity, int&) {
    std::memset(buffer, '\n', capacity);
    return capacity;
}

void writeOutput(const char* bytes, std::size_t count) {
    std::memcpy(sink, bytes, std::min(count, SINK_BLOCK));
    written += count;
}

void writeError(std::string_view) {}

void runCommandInterpreter(std::string_view) {}

// No benchmarked stage ends the run; one that did would have met an error.
void endProcess(int) { std::abort(); }

}  // namespace platform
