/*
 * Molecules as a chemist names them: a SMILES string, or the path of a MOL or
 * SDF file (every record of an SDF is one molecule), or an RDKit molecule
 * handed over whole by RDKit's binary pickle (from Python). Each comes out sanitized
 * by RDKit (valences, aromaticity, rings perceived), its hydrogens removed, and
 * with a name for messages and listings, and beside it its plain graph, which
 * the pi system is perceived on.
 */
#pragma once

#include <GraphMol/RWMol.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pimol/common/text_file.h"
#include "pimol/molecule/molecule_graph.h"
#include "pimol/molecule/molecule_text.h"

namespace pimol {

struct Molecule {
    std::string name;  // the SMILES as given; for a file its path (and record), with its title
    std::unique_ptr<RDKit::RWMol> graph;
    MoleculeGraph plain;  // the same molecule, atom for atom
};

// True when the argument names a file rather than being a SMILES: it ends in
// .mol, .mdl, .sdf or .sd, in any case.
bool namesMoleculeFile(std::string_view argument);

// One argument's molecules: one for a SMILES or a MOL file, one per record of
// an SDF. Throws Refusal naming the molecule when it cannot be read.
std::vector<Molecule> readMolecules(std::string_view argument);

Molecule readSmiles(std::string_view smiles);

// The records of an SDF's text, read from `path`: each parsed from its own block,
// as the screen parses it, its "$$$$" line left out; blank text after the last
// record is none. Throws Refusal naming the first record that cannot be read.
std::vector<Molecule> readSdfText(std::string_view text, const std::string& path);

// One MOL block (a MOL file's text, or one SDF record without its "$$$$" line); `place` says
// where it came from, and the block's title line is added to it in the molecule's name.
Molecule readMolBlock(const std::string& block, const std::string& place);

// An RDKit molecule from its binary pickle, atom for atom and with its coordinates; named by its
// _Name, or when it has none by its SMILES (in its own atom order). Throws Refusal when the
// bytes are no pickle or the molecule cannot be computed on.
Molecule readPickledMolecule(const std::string& pickle);

}  // namespace pimol
