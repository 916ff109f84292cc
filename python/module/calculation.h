/*
 * One molecule computed for Python, held whole so that its fields, its JSON
 * document and its pictures can all be had from it later: the molecule as
 * read (its RDKit graph, for the pictures), its computation as calc makes it,
 * and the parameter table it was computed with.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "pimol/commands/calc_molecule.h"

namespace pimol {

struct Calculation {
    Molecule molecule;
    CalculatedMolecule calculated;
    std::shared_ptr<const ParameterTable> table;
};

// What the caller hands over for a molecule, by kind: an argument as the
// command line takes it (a SMILES, or the path of a MOL or SDF file), an RDKit
// molecule's binary pickle, or its MOL block (when the Python RDKit is
// another version than pimol's, whose pickles may differ).
enum class MoleculeKind { Argument, Pickle, MolBlock };

// Every molecule of the input (an SDF may hold several), each computed.
// Throws Refusal as calc refuses the molecule, or the table.
std::vector<Calculation> calculate(MoleculeKind kind, const std::string& input,
                                   std::shared_ptr<const ParameterTable> table, const CalcChoices& choices);

// calc's JSON document of the one molecule, byte for byte as `pimol calc --json` writes it.
std::string calcDocument(const Calculation& calculation);

// The pictures of the molecule as (kind, SVG) pairs, each kind the end of the
// picture's file name ("structure", "levels", "orbital-01"), and its page.
struct DrawnCalculation {
    std::vector<std::pair<std::string, std::string>> pictures;
    std::string page;
};
DrawnCalculation drawCalculation(const Calculation& calculation);

}  // namespace pimol
