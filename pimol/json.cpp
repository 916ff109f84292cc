/*
 * The JSON writer. Numbers go through the C library's formatting with the
 * "C" locale's point, never through the stream's locale. Strings are UTF-8:
 * well-formed characters pass through, quotes, backslashes and control
 * characters are escaped, and every ill-formed byte sequence (a Latin-1 name,
 * a character cut short) becomes U+FFFD, so that the document stays JSON
 * whatever bytes the names held.
 */
#include "pimol/json.h"

#include <cassert>
#include <charconv>
#include <cmath>

namespace pimol {

namespace {

constexpr std::string_view REPLACEMENT_CHARACTER = "\xef\xbf\xbd";  // U+FFFD

// What a UTF-8 sequence that starts with the non-ASCII byte `lead` is to
// hold: its length, and the range of its second byte. That range keeps out
// overlong forms (E0, F0), surrogates (ED) and code points past U+10FFFF (F4);
// the later bytes are 80..BF. A length of 0: the byte never starts a sequence
// (a continuation byte, C0, C1, F5..FF).
struct SequenceShape {
    std::size_t length;
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xbf;
};

SequenceShape shapeAfter(unsigned char lead) {
    if (lead >= 0xc2 && lead <= 0xdf) return {2};
    if (lead == 0xe0) return {3, 0xa0};
    if (lead == 0xed) return {3, 0x80, 0x9f};
    if (lead >= 0xe1 && lead <= 0xef) return {3};
    if (lead == 0xf0) return {4, 0x90};
    if (lead >= 0xf1 && lead <= 0xf3) return {4};
    if (lead == 0xf4) return {4, 0x80, 0x8f};
    return {0};
}

struct Sequence {
    std::size_t length;  // of the character, or of the ill-formed part to replace (at least 1)
    bool wellFormed;
};

// The sequence at the non-ASCII byte `text[at]`: a whole character, or else
// its maximal ill-formed subpart (the bytes that could still begin a
// character), which is replaced by one U+FFFD; the byte that broke it starts
// the next sequence.
Sequence sequenceAt(std::string_view text, std::size_t at) {
    SequenceShape shape = shapeAfter(static_cast<unsigned char>(text[at]));
    if (shape.length == 0) return {1, false};
    std::size_t taken = 1;
    while (taken < shape.length && at + taken < text.size()) {
        auto byte = static_cast<unsigned char>(text[at + taken]);
        unsigned char low = taken == 1 ? shape.secondLow : 0x80;
        unsigned char high = taken == 1 ? shape.secondHigh : 0xbf;
        if (byte < low || byte > high) break;
        ++taken;
    }
    return {taken, taken == shape.length};
}

void writeEscapedAscii(std::ostream& out, char c) {
    switch (c) {
        case '"': out << "\\\""; break;
        case '\\': out << "\\\\"; break;
        case '\n': out << "\\n"; break;
        case '\r': out << "\\r"; break;
        case '\t': out << "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                static constexpr char HEX[] = "0123456789abcdef";
                out << "\\u00" << HEX[(c >> 4) & 0xf] << HEX[c & 0xf];
            } else {
                out << c;
            }
    }
}

}  // namespace

JsonWriter::JsonWriter(std::ostream& out, Layout layout) : out_(out), layout_(layout) {}

void JsonWriter::newLine(std::size_t depth) {
    if (layout_ == Layout::compact) return;
    out_ << '\n';
    for (std::size_t i = 0; i < depth; ++i) out_ << "  ";
}

void JsonWriter::beforeValue(bool isContainer) {
    if (levels_.empty()) return;
    Level& level = levels_.back();
    if (level.isObject) {
        // The key has written the comma and the line break already.
        assert(level.keyPending && "a value inside an object needs a key");
        level.keyPending = false;
        return;
    }
    if (level.count > 0) out_ << (layout_ == Layout::compact || isContainer ? "," : ", ");
    if (isContainer) {
        newLine(levels_.size());
        level.brokeLines = true;
    }
    ++level.count;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    assert(!levels_.empty() && levels_.back().isObject && !levels_.back().keyPending);
    Level& level = levels_.back();
    if (level.count > 0) out_ << ',';
    newLine(levels_.size());
    level.brokeLines = true;
    ++level.count;
    quotedString(name);
    out_ << (layout_ == Layout::compact ? ":" : ": ");
    level.keyPending = true;
    return *this;
}

JsonWriter& JsonWriter::beginObject() {
    beforeValue(true);
    out_ << '{';
    levels_.push_back({true});
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    beforeValue(true);
    out_ << '[';
    levels_.push_back({false});
    return *this;
}

void JsonWriter::endContainer(char closer, [[maybe_unused]] bool isObject) {
    assert(!levels_.empty() && levels_.back().isObject == isObject && !levels_.back().keyPending);
    bool brokeLines = levels_.back().brokeLines;
    levels_.pop_back();
    if (brokeLines) newLine(levels_.size());
    out_ << closer;
}

JsonWriter& JsonWriter::endObject() {
    endContainer('}', true);
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    endContainer(']', false);
    return *this;
}

void JsonWriter::quotedString(std::string_view text) {
    out_ << '"';
    for (std::size_t at = 0; at < text.size();) {
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            writeEscapedAscii(out_, text[at++]);
            continue;
        }
        Sequence sequence = sequenceAt(text, at);
        out_ << (sequence.wellFormed ? text.substr(at, sequence.length) : REPLACEMENT_CHARACTER);
        at += sequence.length;
    }
    out_ << '"';
}

JsonWriter& JsonWriter::string(std::string_view text) {
    beforeValue(false);
    quotedString(text);
    return *this;
}

JsonWriter& JsonWriter::integer(std::int64_t value) {
    beforeValue(false);
    out_ << value;
    return *this;
}

JsonWriter& JsonWriter::boolean(bool value) {
    beforeValue(false);
    out_ << (value ? "true" : "false");
    return *this;
}

JsonWriter& JsonWriter::null() {
    beforeValue(false);
    out_ << "null";
    return *this;
}

JsonWriter& JsonWriter::fixed(double value, int decimals) {
    if (!std::isfinite(value)) return null();
    if (value == 0) value = 0;  // a negative zero is written as 0
    beforeValue(false);
    char text[400];
    auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    assert(error == std::errc());
    out_.write(text, end - text);
    return *this;
}

JsonWriter& JsonWriter::significant(double value, int digits) {
    if (!std::isfinite(value)) return null();
    beforeValue(false);
    char text[64];
    auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, digits - 1);
    assert(error == std::errc());
    out_.write(text, end - text);
    return *this;
}

void JsonWriter::finish() {
    assert(levels_.empty() && "every container must be closed");
    out_ << '\n';
}

}  // namespace pimol
