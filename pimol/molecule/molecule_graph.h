/*
 * A molecule as plain data: its atoms (element, charge, hydrogens, unpaired
 * electrons, aromaticity), its bonds (an order in one Kekule structure, and
 * aromaticity) and, when laid out, its 2D coordinates. Every step from the pi
 * system on (perception, parameters, the engine, the indices, the pictures'
 * geometry) reads this alone, so that one code computes for pimol, which
 * fills it from RDKit's molecule (rdkit_graph.h), and for the page, which
 * fills it from RDKit.js's JSON.
 *
 * The invariant: atomBonds[a] lists, in the order of `bonds`, every bond of
 * atom a, and nothing else; addAtom and addBond keep it.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pimol {

struct GraphAtom {
    int atomicNumber = 6;
    int formalCharge = 0;
    int hydrogens = 0;  // implicit and explicit hydrogens, not counting hydrogen atoms of the graph
    int radicals = 0;   // unpaired electrons
    bool aromatic = false;
    // The atom's number in the input (the SMILES's order, the MOL file's atom block), from 1,
    // which dropping hydrogen atoms leaves as it was; addAtom makes an unset one its index + 1.
    int inputNumber = 0;
};

// A Kekule order: 1, 2 or 3, as in one Kekule structure of the molecule (an
// aromatic bond is 1 or 2 there), so that an atom's valence is the sum of its orders.
struct GraphBond {
    unsigned first = 0;  // atom indices
    unsigned second = 0;
    int order = 1;
    bool aromatic = false;
};

// 2D coordinates, y upwards, in the layout's unit (a bond about 1.5).
struct Position {
    double x = 0;
    double y = 0;
};

struct MoleculeGraph {
    std::vector<GraphAtom> atoms;
    std::vector<GraphBond> bonds;
    std::vector<std::vector<unsigned>> atomBonds;  // each atom's bonds, as indices into `bonds`
    std::vector<Position> positions;               // one per atom when laid out; empty when not
};

// Appends an atom and returns its index.
unsigned addAtom(MoleculeGraph& graph, const GraphAtom& atom);
// Appends a bond between two atoms already added and returns its index.
unsigned addBond(MoleculeGraph& graph, const GraphBond& bond);

// The atom at the other end of `bond` from `atom`.
inline unsigned otherAtom(const GraphBond& bond, unsigned atom) { return bond.first == atom ? bond.second : bond.first; }

// The element's symbol ("C"), and the electrons of its outer shell as RDKit's
// periodic table counts them (carbon 4, nitrogen 5); atomic numbers 1 to 118.
std::string elementSymbol(int atomicNumber);
int outerShellElectrons(int atomicNumber);
// The atomic number of the element with this symbol, or 0 when there is none.
int atomicNumberOf(std::string_view symbol);
// Whether the element is a metal: any but hydrogen, the noble gases, the nonmetals (C, N, O,
// P, S, Se, the halogens) and the metalloids (B, Si, Ge, As, Sb, Te).
bool isMetal(int atomicNumber);

// Neighbouring atoms of the graph and hydrogens together: the atom's sigma bonds.
int sigmaBonds(const MoleculeGraph& graph, unsigned atom);
// The sum of the orders of its bonds, and its hydrogens.
int totalValence(const MoleculeGraph& graph, unsigned atom);

// Whether the atom is linear (sp): its sigma bonds, lone pairs and unpaired
// electrons come to two orbitals (a triple-bonded or cumulated atom, a nitrile N).
// The count is RDKit's hybridisation rule, so that the two agree on every molecule.
bool isLinear(const MoleculeGraph& graph, unsigned atom);

}  // namespace pimol
