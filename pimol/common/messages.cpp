/*
 * Making quoted text visible, character by character, and writing the
 * message lines of standard error.
 */
#include "pimol/common/messages.h"
#include "pimol/common/refusal.h"

#include <cstdio>
#include <iostream>

#include "pimol/common/utf8.h"

namespace pimol {

namespace {

void appendEscaped(std::string& out, unsigned char byte) {
    // Room for a backslash, an x, two hex digits and the terminating null: 0x1b becomes \x1B.
    char escape[5];
    std::snprintf(escape, sizeof escape, "\\x%02X", byte);
    out += escape;
}

// U+0080..U+009F, the C1 controls, are C2 80..C2 9F in UTF-8.
bool isC1Control(std::string_view character) {
    // No lower bound is tested: visibleText asks only about well-formed characters, whose second
    // byte is at least 0x80.
    return character.size() == 2 && static_cast<unsigned char>(character[0]) == 0xc2 &&
           static_cast<unsigned char>(character[1]) <= 0x9f;
}

}  // namespace

std::string visibleText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x80) {
            if (byte < 0x20 || byte == 0x7f) appendEscaped(out, byte);
            else out += static_cast<char>(byte);
            ++at;
            continue;
        }
        Utf8Sequence sequence = utf8SequenceAt(text, at);
        std::string_view character = text.substr(at, sequence.length);
        // A valid C1 control is escaped byte by byte just like an ill-formed sequence: C2 9B shows
        // as \xC2\x9B, a lone E9 as \xE9.
        if (sequence.wellFormed && !isC1Control(character)) out += character;
        else
            for (char part : character) appendEscaped(out, static_cast<unsigned char>(part));
        at += sequence.length;
    }
    return out;
}

std::string messageText(std::string_view message) { return "pimol: " + visibleText(message); }

// The closing line feed is added after the escaping, so a line feed inside the message shows as
// \x0A and the message stays on one line.
void reportMessage(std::string_view message) { std::cerr << messageText(message) << '\n'; }

void reportWarning(std::string_view subject, std::string_view text) {
    reportMessage(messageLine(subject, "warning: " + std::string(text)));
}

// Splits at the line feeds first, since visibleText would escape them. A last line without a feed
// is written without one: "a\nb" gives "a", a feed, then "b".
void reportLines(std::string_view text) {
    while (!text.empty()) {
        std::size_t feed = text.find('\n');
        std::cerr << visibleText(text.substr(0, feed)) << (feed == std::string_view::npos ? "" : "\n");
        text.remove_prefix(feed == std::string_view::npos ? text.size() : feed + 1);
    }
}

}  // namespace pimol
