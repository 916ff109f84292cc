/*
 * Binary lookup, the mode switch and the byte comparison of the whole-program
 * tests. The comparison's message is meant to be read by a person hunting a
 * stray carriage return: each escaped line end is followed by a real one, so the
 * excerpt keeps the shape of the screen.
 */
#include "tests/transcripts/transcript_support.h"

#include <algorithm>
#include <cstdio>

#ifndef PINET_BINARY
#error "PINET_BINARY must name the built pinet program"
#endif
#ifndef PIROOT_BINARY
#error "PIROOT_BINARY must name the built piroot program"
#endif

namespace transcripts {
namespace {

constexpr std::size_t CONTEXT_LINES = 6;  // lines shown on each side of a difference

std::size_t firstDifference(std::string_view a, std::string_view b) {
    auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    (void)ib;
    return static_cast<std::size_t>(ia - a.begin());
}

// Start of the line `lines` lines before the one holding `offset`.
std::size_t excerptStart(std::string_view bytes, std::size_t offset, std::size_t lines) {
    std::size_t at = std::min(offset, bytes.size());
    for (std::size_t seen = 0; at > 0; --at)
        if (bytes[at - 1] == '\n' && seen++ == lines) break;
    return at;
}

// End of the line `lines` lines after the one holding `offset`.
std::size_t excerptEnd(std::string_view bytes, std::size_t offset, std::size_t lines) {
    std::size_t at = std::min(offset, bytes.size());
    for (std::size_t seen = 0; at < bytes.size(); ++at)
        if (bytes[at] == '\n' && seen++ == lines) return at + 1;
    return at;
}

// The visible form of bytes[from, to), indented, with a real line break after each \n.
std::string excerpt(std::string_view bytes, std::size_t offset) {
    std::size_t from = excerptStart(bytes, offset, CONTEXT_LINES);
    std::size_t to = excerptEnd(bytes, offset, CONTEXT_LINES);
    std::string text = " (from byte " + std::to_string(from) + "):\n    ";
    for (std::size_t i = from; i < to; ++i) {
        text += visible(bytes.substr(i, 1));
        if (bytes[i] == '\n' && i + 1 < to) text += "\n    ";
    }
    if (to == bytes.size()) text += "<end>";
    return text + "\n";
}

}  // namespace

std::string_view modeName(Mode mode) {
    return mode == Mode::pipe ? "pipe" : "terminal";
}

std::string binaryFor(std::string_view program) {
    if (program == "pinet") return PINET_BINARY;
    if (program == "piroot") return PIROOT_BINARY;
    return {};
}

ptyrun::RunResult runProgram(Mode mode, std::string_view program, std::string_view input) {
    ptyrun::Command command{binaryFor(program)};
    return mode == Mode::pipe ? ptyrun::runThroughPipes(command, input)
                              : ptyrun::runOnTerminal(command, input);
}

testing::AssertionResult sameBytes(std::string_view what, std::string_view expected,
                                   std::string_view actual) {
    if (expected == actual) return testing::AssertionSuccess();
    std::size_t offset = firstDifference(expected, actual);
    std::string_view before = expected.substr(0, offset);
    std::size_t line = static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n')) + 1;
    std::size_t lineStart = before.rfind('\n');
    std::size_t column = offset - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    auto byteAt = [offset](std::string_view bytes) {
        return offset < bytes.size() ? "'" + visible(bytes.substr(offset, 1)) + "'"
                                     : std::string("the end");
    };
    return testing::AssertionFailure()
           << what << " differs at byte " << offset << " (line " << line << ", column " << column
           << "): expected " << byteAt(expected) << ", got " << byteAt(actual) << "; expected "
           << expected.size() << " bytes, got " << actual.size() << "\nexpected"
           << excerpt(expected, offset) << "actual" << excerpt(actual, offset);
}

}  // namespace transcripts
