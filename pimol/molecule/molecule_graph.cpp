/*
 * The plain molecule graph and the counts read off it. The element data are
 * RDKit's periodic table's (its outer-shell counts of the heavier elements
 * included), so that a graph filled from RDKit.js perceives as one filled
 * from RDKit's C++ molecule.
 */
#include "pimol/molecule/molecule_graph.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace pimol {

namespace {

struct Element {
    const char* symbol;
    int outerShell;  // electrons
};

// Atomic numbers 1 to 118, in order.
constexpr Element ELEMENTS[] = {
    {"H", 1}, {"He", 2}, {"Li", 1}, {"Be", 2}, {"B", 3}, {"C", 4}, {"N", 5}, {"O", 6},
    {"F", 7}, {"Ne", 8}, {"Na", 1}, {"Mg", 2}, {"Al", 3}, {"Si", 4}, {"P", 5}, {"S", 6},
    {"Cl", 7}, {"Ar", 8}, {"K", 1}, {"Ca", 2}, {"Sc", 3}, {"Ti", 4}, {"V", 5}, {"Cr", 6},
    {"Mn", 7}, {"Fe", 8}, {"Co", 9}, {"Ni", 10}, {"Cu", 11}, {"Zn", 2}, {"Ga", 3}, {"Ge", 4},
    {"As", 5}, {"Se", 6}, {"Br", 7}, {"Kr", 8}, {"Rb", 1}, {"Sr", 2}, {"Y", 3}, {"Zr", 4},
    {"Nb", 5}, {"Mo", 6}, {"Tc", 7}, {"Ru", 8}, {"Rh", 9}, {"Pd", 10}, {"Ag", 11}, {"Cd", 2},
    {"In", 3}, {"Sn", 4}, {"Sb", 5}, {"Te", 6}, {"I", 7}, {"Xe", 8}, {"Cs", 1}, {"Ba", 2},
    {"La", 3}, {"Ce", 4}, {"Pr", 3}, {"Nd", 4}, {"Pm", 5}, {"Sm", 6}, {"Eu", 7}, {"Gd", 8},
    {"Tb", 9}, {"Dy", 10}, {"Ho", 11}, {"Er", 12}, {"Tm", 13}, {"Yb", 14}, {"Lu", 15}, {"Hf", 4},
    {"Ta", 5}, {"W", 6}, {"Re", 7}, {"Os", 8}, {"Ir", 9}, {"Pt", 10}, {"Au", 11}, {"Hg", 2},
    {"Tl", 3}, {"Pb", 4}, {"Bi", 5}, {"Po", 6}, {"At", 7}, {"Rn", 8}, {"Fr", 1}, {"Ra", 2},
    {"Ac", 3}, {"Th", 4}, {"Pa", 3}, {"U", 4}, {"Np", 5}, {"Pu", 6}, {"Am", 7}, {"Cm", 8},
    {"Bk", 9}, {"Cf", 10}, {"Es", 11}, {"Fm", 12}, {"Md", 13}, {"No", 14}, {"Lr", 15}, {"Rf", 2},
    {"Db", 2}, {"Sg", 2}, {"Bh", 2}, {"Hs", 2}, {"Mt", 2}, {"Ds", 2}, {"Rg", 2}, {"Cn", 2},
    {"Nh", 2}, {"Fl", 2}, {"Mc", 2}, {"Lv", 2}, {"Ts", 2}, {"Og", 2},
};

const Element& element(int atomicNumber) {
    if (atomicNumber < 1 || atomicNumber > static_cast<int>(std::size(ELEMENTS)))
        throw std::out_of_range("no element has atomic number " + std::to_string(atomicNumber));
    return ELEMENTS[atomicNumber - 1];
}

// From actinium on, RDKit takes the orbitals of an atom to be its sigma bonds alone.
constexpr int FIRST_BY_DEGREE = 89;

}  // namespace

unsigned addAtom(MoleculeGraph& graph, const GraphAtom& atom) {
    graph.atoms.push_back(atom);
    if (atom.inputNumber == 0) graph.atoms.back().inputNumber = static_cast<int>(graph.atoms.size());
    graph.atomBonds.emplace_back();
    return static_cast<unsigned>(graph.atoms.size() - 1);
}

unsigned addBond(MoleculeGraph& graph, const GraphBond& bond) {
    auto index = static_cast<unsigned>(graph.bonds.size());
    graph.bonds.push_back(bond);
    graph.atomBonds.at(bond.first).push_back(index);
    graph.atomBonds.at(bond.second).push_back(index);
    return index;
}

std::string elementSymbol(int atomicNumber) { return element(atomicNumber).symbol; }

int outerShellElectrons(int atomicNumber) { return element(atomicNumber).outerShell; }

bool isMetal(int atomicNumber) {
    constexpr int NOT_METALS[] = {1, 2, 5, 6, 7, 8, 9, 10, 14, 15, 16, 17, 18, 32, 33, 34, 35, 36, 51, 52, 53, 54, 85, 86};
    return std::find(std::begin(NOT_METALS), std::end(NOT_METALS), atomicNumber) == std::end(NOT_METALS);
}

int atomicNumberOf(std::string_view symbol) {
    for (std::size_t i = 0; i < std::size(ELEMENTS); ++i)
        if (symbol == ELEMENTS[i].symbol) return static_cast<int>(i + 1);
    return 0;
}

int sigmaBonds(const MoleculeGraph& graph, unsigned atom) {
    return static_cast<int>(graph.atomBonds[atom].size()) + graph.atoms[atom].hydrogens;
}

int totalValence(const MoleculeGraph& graph, unsigned atom) {
    int valence = graph.atoms[atom].hydrogens;
    for (unsigned bond : graph.atomBonds[atom]) valence += graph.bonds[bond].order;
    return valence;
}

// The orbitals an atom's sigma bonds, lone pairs and (short of an octet) unpaired
// electrons fill: free = outer - (valence + charge), lone pairs = free / 2, or
// (free - unpaired) / 2 plus the unpaired when outer + valence - charge < 8.
// Nitrile N: 1 + (5 - 3) / 2 = 2, linear; carbonyl O: 1 + 2 = 3.
bool isLinear(const MoleculeGraph& graph, unsigned atom) {
    const GraphAtom& facts = graph.atoms[atom];
    int orbitals = sigmaBonds(graph, atom);
    if (facts.atomicNumber > 1 && facts.atomicNumber < FIRST_BY_DEGREE) {
        int outer = outerShellElectrons(facts.atomicNumber);
        int valence = totalValence(graph, atom);
        int free = outer - (valence + facts.formalCharge);
        if (valence + outer - facts.formalCharge < 8) orbitals += (free - facts.radicals) / 2 + facts.radicals;
        else orbitals += free / 2;
    }
    return orbitals == 2;
}

}  // namespace pimol
