/*
 * Shortens a refused subject by counting UTF-8 characters rather than bytes, so the cut never
 * splits one, then joins it to its text.
 */
#include "pimol/common/refusal.h"

#include "pimol/common/utf8.h"

namespace pimol {

namespace {

// The length in bytes of the character (or ill-formed part) at `at`.
std::size_t characterLength(std::string_view text, std::size_t at) {
    // Either length is at least 1, which keeps shownSubject's loops over the text advancing even
    // through ill-formed bytes.
    return static_cast<unsigned char>(text[at]) < 0x80 ? 1 : utf8SequenceAt(text, at).length;
}

}  // namespace

std::string shownSubject(std::string_view subject) {
    std::size_t characters = 0;
    std::size_t cut = 0;
    // Counting goes on past the cut because the total is shown: 100 two-byte characters give cut
    // 160 and "(100 characters)".
    for (std::size_t at = 0; at < subject.size(); at += characterLength(subject, at))
        if (++characters == MAX_SHOWN_SUBJECT_CHARACTERS) cut = at + characterLength(subject, at);
    if (characters <= MAX_SHOWN_SUBJECT_CHARACTERS) return std::string(subject);
    return std::string(subject.substr(0, cut)) + "... (" + std::to_string(characters) + " characters)";
}

std::string messageLine(std::string_view subject, std::string_view text) {
    if (subject.empty()) return std::string(text);
    std::string line = shownSubject(subject);
    line += ": ";
    line += text;
    return line;
}

}  // namespace pimol
