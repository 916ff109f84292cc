/*
 * The pi system of a molecule: its atoms numbered 1 to N in the order of the
 * molecule's atoms, each with its type and h from the parameter table, the
 * bonds between them with their k, and the pi electrons. What a calculation
 * can take of it (pinet's size and closed shells, the engine's size) is that
 * calculation's own concern (dialogue/dialogue.h, engine/huckel.h).
 */
#pragma once

#include <string>
#include <vector>

#include "pimol/molecule/molecule_graph.h"
#include "pimol/molecule/parameters.h"

namespace pimol {

struct PiAtom {
    int number = 0;              // 1 to N, the atom's number in pinet's dialogue and report
    unsigned int atomIndex = 0;  // the atom's index in the molecule graph (and in RDKit's molecule)
    std::string element;         // element symbol
    std::string type;            // type name from the parameter table ("C" for carbon)
    int electrons = 0;           // pi electrons the atom gives
    double h = 0.0;              // alpha_X = alpha + h beta
    int formalCharge = 0;        // the atom's formal charge in the molecule
    ParameterSource source;      // the set and row of its type
    int inputAtom = 0;           // the atom's number in the input (SMILES order, MOL atom block), from 1
};

struct PiBond {
    int first = 0;  // pi-atom numbers, first < second
    int second = 0;
    double k = 1.0;  // beta_XY = k beta
    ParameterSource source;  // the set and row of k
};

struct PiSystem {
    std::string name;  // the molecule's name, for messages and listings
    // What tells it from the molecule's other pi systems ("fragment 2", "in plane",
    // "perpendicular", "fragment 1, perpendicular"); empty when it is the only one.
    std::string label;
    std::vector<PiAtom> atoms;
    std::vector<PiBond> bonds;
    int electrons = 0;
    std::vector<std::string> warnings;  // what is said of it, e.g. of a heteroatom pair's k; without its name

    int filledOrbitals() const { return electrons / 2; }
    bool hasReplacements() const;  // some h or k differs from the all-carbon parent
};

// The pi systems of a molecule, each computed on its own with its own electrons: one per fragment
// of a salt or mixture that has pi atoms, and, about an atom in two cumulated double bonds, one
// per plane ("in plane" the plane of the first pi atom's orbital, "perpendicular" the other).
struct PerceivedMolecule {
    std::vector<PiSystem> systems;
    std::vector<std::string> notes;  // of the molecule as a whole, without its name: a metal left
                                     // out, the fragments without pi electrons and the molecule's charge
    int charge = 0;                  // the whole molecule's formal charge
};

// Perceives the pi systems of a sanitized molecule's graph: every atom of a double,
// triple or aromatic bond, and every atom bonded to one of those that brings a
// lone pair, an empty orbital (a carbocation, boron) or an unpaired electron.
// Throws Refusal when there is no pi atom, when the orbitals about a cumulated atom
// cannot be set in two planes, or for an atom the table has no parameters for; its
// subject is `name`.
PerceivedMolecule perceivePiSystems(const MoleculeGraph& molecule, const std::string& name, const ParameterTable& table);

// The pi systems of a molecule for a calculation of planar pi systems (pinet, a screen's
// record), with the molecule's notes among the first one's warnings: a mixture's fragments joined
// into one, numbered in the molecule's order; the perpendicular pi systems about a cumulated atom
// (and then every fragment's) each on its own, with its label. Throws Refusal as perceivePiSystems.
std::vector<PiSystem> perceivePlanarSystems(const MoleculeGraph& molecule, const std::string& name,
                                            const ParameterTable& table);

// The one pi system of a molecule, as perceivePlanarSystems gives it; throws Refusal as it does,
// and for perpendicular pi systems.
PiSystem perceivePiSystem(const MoleculeGraph& molecule, const std::string& name, const ParameterTable& table);

}  // namespace pimol
