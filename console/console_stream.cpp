/*
 * Buffers of the console streams. Output waits in one static block until a
 * flush point; input is read in blocks and handed out line by line. A line
 * ends at a line feed; a carriage return just before it belongs to the line
 * end, so dialogues prepared with either line end read alike.
 */
#include "console/console_stream.h"

#include <cstring>
#include <string>

#include "console/platform.h"
#include "console/run_control.h"

namespace console {

namespace {

constexpr std::size_t OUTPUT_BLOCK = 1 << 16;
constexpr std::size_t INPUT_BLOCK = 1 << 16;

char outputBuffer[OUTPUT_BLOCK];
std::size_t outputLength = 0;

char inputBuffer[INPUT_BLOCK];
std::size_t inputStart = 0;   // first unread byte
std::size_t inputEnd = 0;     // one past the last byte read
bool inputExhausted = false;

char recordBuffer[CONSOLE_RECORD_LENGTH];

enum class Mode { Unknown, Terminal, Streams } consoleMode = Mode::Unknown;

[[noreturn]] void inputCannotBeRead(int reason) {
    std::string description = "standard input cannot be read: ";
    description += std::strerror(reason);
    runTimeError(ERROR_INPUT_UNREADABLE, Statement::Read, description);
}

bool refillInput() {
    if (inputExhausted) return false;
    inputStart = 0;
    int failure = 0;
    inputEnd = platform::readInput(inputBuffer, INPUT_BLOCK, failure);
    if (failure != 0) inputCannotBeRead(failure);
    if (inputEnd == 0) inputExhausted = true;
    return inputEnd != 0;
}

// Calls take(bytes) for each piece of the next line, up to its line feed (excluded); false
// at the end of input before any byte of a line.
template <typename Take>
bool consumeLine(Take take) {
    bool any = false;
    for (;;) {
        if (inputStart == inputEnd && !refillInput()) return any;
        any = true;
        const char* begin = inputBuffer + inputStart;
        std::size_t available = inputEnd - inputStart;
        const void* found = std::memchr(begin, '\n', available);
        std::size_t length = found ? static_cast<const char*>(found) - begin : available;
        inputStart += found ? length + 1 : length;
        take(std::string_view(begin, length));
        if (found) return true;
    }
}

}  // namespace

bool lineOpen = false;

void putOutput(std::string_view bytes) {
    while (!bytes.empty()) {
        if (outputLength == OUTPUT_BLOCK) flushOutput();
        std::size_t room = OUTPUT_BLOCK - outputLength;
        std::size_t count = bytes.size() < room ? bytes.size() : room;
        std::memcpy(outputBuffer + outputLength, bytes.data(), count);
        outputLength += count;
        bytes.remove_prefix(count);
    }
}

void flushOutput() {
    if (outputLength == 0) return;
    std::size_t length = outputLength;
    outputLength = 0;
    platform::writeOutput(outputBuffer, length);
}

bool terminalMode() {
    if (consoleMode == Mode::Unknown)
        consoleMode = platform::consoleIsTerminal() ? Mode::Terminal : Mode::Streams;
    return consoleMode == Mode::Terminal;
}

bool readRecordLine(std::string_view& record) {
    std::size_t kept = 0;
    std::size_t lineLength = 0;
    char last = '\0';
    bool read = consumeLine([&](std::string_view piece) {
        std::size_t room = CONSOLE_RECORD_LENGTH - kept;
        std::size_t count = piece.size() < room ? piece.size() : room;
        std::memcpy(recordBuffer + kept, piece.data(), count);
        kept += count;
        lineLength += piece.size();
        if (!piece.empty()) last = piece.back();
    });
    if (last == '\r' && lineLength == kept) --kept;
    record = std::string_view(recordBuffer, kept);
    return read;
}

bool readWholeLine(std::string& line) {
    line.clear();
    bool read = consumeLine([&](std::string_view piece) { line.append(piece); });
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return read;
}

void resetConsole() {
    outputLength = 0;
    inputStart = inputEnd = 0;
    inputExhausted = false;
    consoleMode = Mode::Unknown;
    lineOpen = false;
}

}  // namespace console
