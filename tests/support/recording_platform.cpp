/*
 * Serves the console layer's platform calls from one set of file-wide variables, which startRun
 * resets and the accessors return by reference. A later run therefore changes what an earlier
 * reference shows; copy a result that must outlive its run.
 */
#include "tests/support/recording_platform.h"

#include <algorithm>
#include <cstring>

#include "console/console_stream.h"
#include "console/platform.h"

namespace {
std::string scriptedInput;
std::size_t inputPosition = 0;
bool terminalConsole = false;
std::string capturedOutput;
std::string capturedErrors;
std::vector<std::string> recordedCommands;
}  // namespace

namespace recording {

void startRun(std::string_view input, bool terminal) {
    scriptedInput.assign(input);
    inputPosition = 0;
    terminalConsole = terminal;
    capturedOutput.clear();
    capturedErrors.clear();
    recordedCommands.clear();
    console::resetConsole();
}

const std::string& output() { return capturedOutput; }
const std::string& errors() { return capturedErrors; }
const std::vector<std::string>& commands() { return recordedCommands; }

}  // namespace recording

namespace platform {

bool consoleIsTerminal() { return terminalConsole; }

// Once the script is used up the difference is 0, and so is every further count. Ten bytes of
// script with a large buffer arrive as 7, 3, then 0.
std::size_t readInput(char* buffer, std::size_t capacity, int&) {
    // Small pieces, so that lines cross the console's buffer boundaries.
    std::size_t count = std::min<std::size_t>({capacity, scriptedInput.size() - inputPosition, 7});
    std::memcpy(buffer, scriptedInput.data() + inputPosition, count);
    inputPosition += count;
    return count;
}

void writeOutput(const char* bytes, std::size_t count) { capturedOutput.append(bytes, count); }

void writeError(std::string_view text) { capturedErrors.append(text); }

void runCommandInterpreter(std::string_view commandLine) { recordedCommands.emplace_back(commandLine); }

// The throw unwinds to the catch in runRecorded, which returns the status without flushing the
// console.
void endProcess(int status) { throw recording::RunEnded{status}; }

}  // namespace platform
