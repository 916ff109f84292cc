/*
 * Molecules as a chemist names them: a SMILES string, or the path of a SMILES
 * file (one molecule a line, a name after it), a MOL file or an SDF (every
 * record one molecule), or an RDKit molecule handed over whole by RDKit's
 * binary pickle (from Python). Each comes out sanitized by RDKit (valences,
 * aromaticity, rings perceived), its hydrogens removed, with its name, its
 * SMILES and a label for messages, and beside it its plain graph, which the
 * pi system is perceived on.
 */
#pragma once

#include <GraphMol/RWMol.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pimol/common/refusal.h"
#include "pimol/common/text_file.h"
#include "pimol/molecule/molecule_graph.h"
#include "pimol/molecule/molecule_text.h"

namespace pimol {

struct Molecule {
    // What messages and listings call it: the SMILES as given; for a file its path and line or
    // record, with its title.
    std::string name;
    // Its own name: a MOL block's title, a SMILES file's name after the SMILES, or one given on
    // the command line; empty when nothing names it.
    std::string title;
    std::string smiles;  // as given; for a MOL block, RDKit's SMILES of it
    std::unique_ptr<RDKit::RWMol> graph;
    MoleculeGraph plain;  // the same molecule, atom for atom

    // What names it in a report, the JSON and the pictures: its title, else its SMILES.
    const std::string& shownName() const { return title.empty() ? smiles : title; }
};

// True when the argument names a file rather than being a SMILES: it ends in
// .smi, .smiles, .mol, .mdl, .sdf or .sd, in any case.
bool namesMoleculeFile(std::string_view argument);

// One molecule of an argument, or why it cannot be read: a line of a SMILES file or a record
// of an SDF is refused on its own, and the others are read.
struct MoleculeEntry {
    std::optional<Molecule> molecule;
    std::optional<Refusal> refusal;
};

// The most a SMILES file given to calc, run or dialogue may hold (a screen reads any length).
inline constexpr TextBounds SMILES_FILE_BOUNDS{.bytes = 64 << 20, .lineBytes = 0};

// One argument's molecules: one for a SMILES or a MOL file, one a line of a SMILES file, one a
// record of an SDF; `title` names a SMILES. Throws Refusal when the file cannot be read at all.
std::vector<MoleculeEntry> readMolecules(std::string_view argument, const std::string& title = "");

// A SMILES; `title` names it, when anything does.
Molecule readSmiles(std::string_view smiles, std::string title = "");

// The molecules of a SMILES file's text, read from `path`: one an entry, in order.
std::vector<MoleculeEntry> readSmilesText(std::string_view text, const std::string& path);

// The records of an SDF's text, read from `path`: each parsed from its own block,
// as the screen parses it, its "$$$$" line left out; blank text after the last
// record is none. Throws Refusal when the text holds no record.
std::vector<MoleculeEntry> readSdfText(std::string_view text, const std::string& path);

// One MOL block (a MOL file's text, or one SDF record without its "$$$$" line); `place` says
// where it came from, and the block's title line is added to it in the molecule's name.
Molecule readMolBlock(const std::string& block, const std::string& place);

// An RDKit molecule from its binary pickle, atom for atom and with its coordinates; named by its
// _Name, or when it has none by its SMILES (in its own atom order). Throws Refusal when the
// bytes are no pickle or the molecule cannot be computed on.
Molecule readPickledMolecule(const std::string& pickle);

}  // namespace pimol
