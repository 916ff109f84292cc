/*
 * The lines pimol writes on standard error. Much of what they quote comes
 * from outside: a SMILES, a file name, an SDF title, a transcript's prompt.
 * Written raw, a control byte in it would act on the user's terminal (clear
 * it, move the cursor, retitle the window) instead of showing; so every
 * message is made visible first, and every line goes out through here.
 */
#pragma once

#include <string>
#include <string_view>

namespace pimol {

// `text` as a terminal shows it: each control byte (below 0x20, DEL, the C1
// controls U+0080..U+009F) and each ill-formed UTF-8 byte written as \xNN.
// Well-formed characters stay as they are, a backslash too: it is common in
// SMILES (F/C=C\F), where doubling it would misquote the molecule.
std::string visibleText(std::string_view text);

// "pimol: <message>", the message made visible: the line reportMessage writes.
std::string messageText(std::string_view message);

// Writes "pimol: <message>" and a line feed on standard error, the message
// made visible.
void reportMessage(std::string_view message);

// Writes "pimol: <subject>: warning: <text>" as reportMessage does.
void reportWarning(std::string_view subject, std::string_view text);

// Writes `text`, lines pimol made (its line feeds kept), made visible line by line.
void reportLines(std::string_view text);

}  // namespace pimol
