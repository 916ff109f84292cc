/*
 * Buffers of the console streams. Output waits in one static block until a
 * flush point; input is read in blocks and handed out line by line. A line
 * ends at a line feed; a carriage return just before it belongs to the line
 * end, so dialogues prepared with either line end read alike. However long a
 * line is, it is consumed whole and only a bounded part of it is kept.
 */
#include "console/console_stream.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "console/message_text.h"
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
std::size_t linesRead = 0;    // input lines consumed in this run, the current one included

char recordBuffer[CONSOLE_RECORD_LENGTH];

enum class Mode { Unknown, Terminal, Streams } consoleMode = Mode::Unknown;

/* === Reading lines === */

[[noreturn]] void inputCannotBeRead(int reason) {
    runTimeError(ERROR_INPUT_UNREADABLE, Statement::Read,
                 message("standard input cannot be read: ", std::strerror(reason)).view());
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
        if (inputStart == inputEnd && !refillInput()) break;
        any = true;
        const char* begin = inputBuffer + inputStart;
        std::size_t available = inputEnd - inputStart;
        const void* found = std::memchr(begin, '\n', available);
        std::size_t length = found ? static_cast<const char*>(found) - begin : available;
        inputStart += found ? length + 1 : length;
        take(std::string_view(begin, length));
        if (found) break;
    }
    if (any) ++linesRead;
    return any;
}

// One line as it is consumed: its first bytes kept in `room`, how long it is and where its
// text (anything but blanks and tabs) ends.
class LineScan {
  public:
    explicit LineScan(std::span<char> room) : room_(room) {}

    void take(std::string_view piece) {
        if (piece.empty()) return;
        if (length_ < room_.size())
            std::memcpy(room_.data() + length_, piece.data(), std::min(piece.size(), room_.size() - length_));
        textEndBeforeLast_ = textEndWith(piece.substr(0, piece.size() - 1));
        textEnd_ = textEndWith(piece);
        length_ += piece.size();
        last_ = piece.back();
    }

    // The line is consumed: a carriage return that closes it belongs to its line end.
    void finish() {
        if (last_ != '\r') return;
        --length_;
        textEnd_ = textEndBeforeLast_;
    }

    std::size_t length() const { return length_; }
    std::size_t textEnd() const { return textEnd_; }
    std::string_view kept(std::size_t count) const {
        return std::string_view(room_.data(), std::min(count, room_.size()));
    }

  private:
    std::size_t textEndWith(std::string_view piece) const {
        std::size_t at = piece.find_last_not_of(" \t");
        return at == std::string_view::npos ? textEnd_ : length_ + at + 1;
    }

    std::span<char> room_;
    std::size_t length_ = 0;              // bytes of the line so far, without its line feed
    std::size_t textEnd_ = 0;             // one past the last byte of text
    std::size_t textEndBeforeLast_ = 0;   // the same, leaving out the last byte so far
    char last_ = '\0';
};

// "warning: input line 7 is longer than a record; columns 133 to 140 are not read"
void warnOfDroppedColumns(std::size_t lineLength) {
    platform::writeError(message("warning: input line ", linesRead, " is longer than a record; columns ",
                                 CONSOLE_RECORD_LENGTH + 1, " to ", lineLength, " are not read\n")
                             .view());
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
    LineScan line(recordBuffer);
    bool read = consumeLine([&](std::string_view piece) { line.take(piece); });
    line.finish();
    if (line.textEnd() > CONSOLE_RECORD_LENGTH) warnOfDroppedColumns(line.length());
    record = line.kept(line.length());
    return read;
}

std::string_view readAnswerLine(std::span<char> room) {
    LineScan line(room);
    consumeLine([&](std::string_view piece) { line.take(piece); });
    line.finish();
    return line.kept(line.textEnd());
}

void resetConsole() {
    outputLength = 0;
    inputStart = inputEnd = 0;
    inputExhausted = false;
    linesRead = 0;
    consoleMode = Mode::Unknown;
    lineOpen = false;
}

}  // namespace console
