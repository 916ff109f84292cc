#include "pimol/common/utf8.h"

namespace pimol {

namespace {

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

}  // namespace

Utf8Sequence utf8SequenceAt(std::string_view text, std::size_t at) {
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

}  // namespace pimol
