/*
 * A molecule, file or table that pimol cannot work with, held as its parts:
 * what was refused (`subject`: a molecule's name, a file, a table's line) and
 * why (`reason`). The one line the user sees after "pimol: " is composed here,
 * once; whoever needs a part reads it, and nothing takes a message apart.
 */
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace pimol {

// The most of a subject that a line shows: a SMILES of 100 kB, or an SDF title as long,
// would otherwise fill the terminal and the logs.
inline constexpr std::size_t MAX_SHOWN_SUBJECT_CHARACTERS = 80;

// The subject as a line shows it: whole, or its first MAX_SHOWN_SUBJECT_CHARACTERS characters
// and "... (N characters)".
std::string shownSubject(std::string_view subject);

// "subject: text", the subject as shownSubject shows it, or the text alone when there is no subject.
std::string messageLine(std::string_view subject, std::string_view text);

class Refusal : public std::runtime_error {
public:
    // `subject` empty when the reason names what it refuses.
    Refusal(std::string subject, std::string reason)
        : std::runtime_error(messageLine(subject, reason)), subject(std::move(subject)), reason(std::move(reason)) {}

    std::string subject;  // what was refused, as the user named it; may be empty
    std::string reason;   // why, a clause of its own ("no pi system (...)")
};

}  // namespace pimol
