/*
 * What pimol asks of a molecule's text before any toolkit reads it, and the
 * reasons it gives for a molecule it cannot read: the same for pimol, whose
 * RDKit reads the text, and for the page, whose RDKit.js does.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "pimol/common/text_file.h"

namespace pimol {

// The most a MOL file, or an SDF for the molecule commands, may hold: a MOL
// block is some kilobytes, and a dialogue takes at most 99 molecules.
inline constexpr TextBounds MOL_FILE_BOUNDS{.bytes = 1 << 20, .lineBytes = 0};
inline constexpr TextBounds SDF_FILE_BOUNDS{.bytes = 64 << 20, .lineBytes = 0};

// Throws Refusal when `smiles` is not one word of printable ASCII, which is all a SMILES is
// made of (a toolkit would stop at a blank or a NUL and drop the rest); the refusal quotes it
// made visible, since a NUL would end the message.
void refuseForeignSmilesText(std::string_view smiles);

// A molecule's name from a file: where it was read (a path, and its record), with its title
// line, when not blank, in brackets.
std::string titledPlace(std::string place, std::string_view title);

// Why a text is refused: the toolkit could not parse it as a SMILES, or as a MOL block.
inline constexpr std::string_view UNPARSABLE_SMILES = "not a SMILES string that can be parsed";

// What makes `smiles` unparsable, where a count of its characters can tell: a ring bond
// opened and never closed, a branch or a bracket atom left open, a branch closed that was
// never opened ("ring bond 1, opened at character 2, is never closed"); empty when none.
std::string smilesSyntaxFault(std::string_view smiles);

// The refusal of a SMILES the toolkit could not parse: UNPARSABLE_SMILES and the fault.
std::string unparsableSmilesReason(std::string_view smiles);

// One line of a SMILES file: the SMILES, then optionally white space and a name (which may hold
// blanks of its own). A line that is blank or starts with '#' holds no molecule (a '#' inside a
// SMILES is a triple bond).
struct SmilesLine {
    std::string_view smiles;
    std::string_view name;  // trimmed; empty when the line gives none
};
std::optional<SmilesLine> readSmilesLine(std::string_view line);
// The SMILES and the name of a line known to hold a molecule.
SmilesLine splitSmilesLine(std::string_view line);

// What heads a molecule's report or numbering: its name, with its SMILES in brackets when the
// name is another ("pyridine (c1ccncc1)"; "c1ccncc1" when nothing else names it).
std::string namedWithSmiles(const std::string& name, const std::string& smiles);

// Whether a path names a SMILES file: it ends in .smi or .smiles, in any case.
bool namesSmilesFile(std::string_view path);
inline constexpr std::string_view NOT_A_MOL_BLOCK = "not a MOL block";
// How an RDKit molecule handed over by its pickle is named when nothing else names it, and why
// bytes that are no such pickle are refused.
inline constexpr std::string_view PICKLED_MOLECULE = "an RDKit molecule";
inline constexpr std::string_view NOT_A_PICKLE = "not an RDKit molecule's binary pickle";

// Why atom `number` (from 1), of symbol `symbol`, is refused: a wildcard or query atom.
std::string wildcardAtomReason(unsigned number, std::string_view symbol);

// Why the bond of atoms `first` and `second` (from 1) is refused, as a query bond or as a
// dative, zero-order or quadruple one; `query` says which.
std::string unreadBondReason(unsigned first, unsigned second, bool query);

}  // namespace pimol
