/*
 * The JSON writer. Numbers go through the C library's formatting with the
 * "C" locale's point, never through the stream's locale. Strings are UTF-8:
 * well-formed characters pass through, quotes, backslashes and control
 * characters are escaped, and every ill-formed byte sequence (a Latin-1 name,
 * a character cut short) becomes U+FFFD, so that the document stays JSON
 * whatever bytes the names held.
 */
#include "pimol/common/json.h"

#include <cassert>
#include <charconv>
#include <cmath>

#include "pimol/common/shown_number.h"
#include "pimol/common/utf8.h"

namespace pimol {

namespace {

// Takes bytes below 0x80 only; quotedString sends the others through the UTF-8 check. DEL passes
// unescaped, since JSON demands escapes only below 0x20.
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

// Must run before a container's own level is pushed, because it reads and updates the enclosing
// level. At the top level there is nothing to separate.
void JsonWriter::beforeValue(bool isContainer) {
    if (levels_.empty()) return;
    Level& level = levels_.back();
    if (level.isObject) {
        // The key has written the comma and the line break already.
        assert(level.keyPending && "a value inside an object needs a key");
        // key() has already counted this member, so only the flag is cleared here; that lets the
        // next key() or the close pass its assertion.
        level.keyPending = false;
        return;
    }
    // A container in an indented array gets a bare comma, as the line break that follows would
    // leave a trailing blank. Numbers and strings stay on the line with a comma and a blank.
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

// The closer goes on a line of its own only if some child did: [1, 2, 3] closes in place and an
// empty object is {}.
void JsonWriter::endContainer(char closer, [[maybe_unused]] bool isObject) {
    assert(!levels_.empty() && levels_.back().isObject == isObject && !levels_.back().keyPending);
    // Read before the pop discards the level; after it, the stack's size is the depth the closer
    // is indented to.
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
        Utf8Sequence sequence = utf8SequenceAt(text, at);
        // An ill-formed sequence gives one replacement character for its whole length, not one for
        // each byte.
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
    // Tested before beforeValue, because null() calls it too; a second call would put an extra
    // comma in an array or find no pending key in an object.
    if (!std::isfinite(value)) return null();
    beforeValue(false);
    out_ << fixedText(value, decimals);  // a value that prints as zero, of either sign, as 0
    return *this;
}

JsonWriter& JsonWriter::significant(double value, int digits) {
    if (!std::isfinite(value)) return null();
    beforeValue(false);
    char text[64];
    // In scientific format the precision counts the digits after the point, so 8 significant
    // digits ask for 7, as in 1.6180340e+00. The buffer has room for 57 digits: sign, point and an
    // exponent such as e-308 take 7 more.
    auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, digits - 1);
    assert(error == std::errc());
    // to_chars writes no terminating null, so the length comes from its end pointer.
    out_.write(text, end - text);
    return *this;
}

// With no level left open, the writer holds no state from this document, and another may follow on
// the next line.
void JsonWriter::finish() {
    assert(levels_.empty() && "every container must be closed");
    out_ << '\n';
}

}  // namespace pimol
