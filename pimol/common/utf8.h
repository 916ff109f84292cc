/*
 * Text that pimol writes into JSON, SVG and HTML comes from outside: molecule
 * names, SDF titles, a transcript's compound names. It may not be UTF-8 at
 * all (a Latin-1 file) or hold a character cut short, and one ill-formed
 * byte makes a whole JSON or XML document unreadable. The writers take it
 * apart here into well-formed characters and ill-formed parts, and write
 * each ill-formed part as one U+FFFD, as Unicode recommends.
 */
#pragma once

#include <cstddef>
#include <string_view>

namespace pimol {

inline constexpr std::string_view REPLACEMENT_CHARACTER = "\xef\xbf\xbd";  // U+FFFD

struct Utf8Sequence {
    std::size_t length;  // of the character, or of the ill-formed part to replace (at least 1)
    bool wellFormed;
};

// The sequence at the non-ASCII byte `text[at]`: a whole character, or else
// its maximal ill-formed subpart (the bytes that could still begin a
// character); the byte that broke it starts the next sequence.
Utf8Sequence utf8SequenceAt(std::string_view text, std::size_t at);

}  // namespace pimol
