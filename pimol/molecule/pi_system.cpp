/*
 * Pi-system perception on the plain graph of a sanitized molecule. RDKit's
 * conjugation flag alone is not the pi system pinet needs: it leaves out an
 * isolated C=C, a halogen on a ring and a radical centre. So the pi atoms are
 * taken from the perceived bond orders, aromaticity, charges and radical
 * electrons instead.
 *
 * The pi electrons of an atom follow from its valence shell: of its outer
 * electrons (less its formal charge), one goes into each sigma bond (to a heavy
 * atom or a hydrogen), two into each in-plane lone pair (the hybrid orbitals
 * left over by its sigma bonds: three of them for a planar atom, two for a
 * linear one), and the second pi bond of a linear atom's triple bond, at right
 * angles to the system, holds one more; what is left is in the p orbital of
 * the pi system. (A linear atom in two double bonds has its second pi bond in
 * a second pi system and is refused before the count.)
 * Pyridine N: 5 - 2 - 2 = 1; pyrrole N: 5 - 3 = 2; carbonyl O: 6 - 1 - 4 = 1;
 * a ring carbon: 4 - 3 = 1, one less for a cation and one more for an anion;
 * nitrile N: 5 - 1 - 2 - 1 = 1.
 */
#include "pimol/molecule/pi_system.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "pimol/common/refusal.h"

namespace pimol {

namespace {

// A p orbital holds at most two electrons.
constexpr int ELECTRONS_PER_P_ORBITAL = 2;

bool isMultipleBond(const GraphBond& bond) { return bond.order >= 2 || bond.aromatic; }

bool inMultipleBond(const MoleculeGraph& molecule, unsigned atom) {
    for (unsigned bond : molecule.atomBonds[atom])
        if (isMultipleBond(molecule.bonds[bond])) return true;
    return false;
}

int outerElectrons(const GraphAtom& atom) { return outerShellElectrons(atom.atomicNumber) - atom.formalCharge; }

// An atom outside every multiple bond still joins a neighbouring pi system when it brings a
// lone pair (aniline N, phenol O, a halogen), an empty orbital (a carbocation, boron: its
// octet is short) or an unpaired electron.
bool bringsOrbital(const MoleculeGraph& molecule, unsigned atom) {
    const GraphAtom& facts = molecule.atoms[atom];
    if (facts.atomicNumber <= 1) return false;
    int valence = totalValence(molecule, atom);
    int nonBonding = outerElectrons(facts) - valence;
    bool lonePair = nonBonding - facts.radicals >= 2;
    bool shortOctet = nonBonding + 2 * valence < 8;
    return facts.radicals > 0 || lonePair || shortOctet;
}

bool isPiAtom(const MoleculeGraph& molecule, unsigned atom) {
    if (molecule.atoms[atom].atomicNumber <= 1 || isMetal(molecule.atoms[atom].atomicNumber)) return false;
    if (inMultipleBond(molecule, atom)) return true;
    if (!bringsOrbital(molecule, atom)) return false;
    for (unsigned bond : molecule.atomBonds[atom])
        if (inMultipleBond(molecule, otherAtom(molecule.bonds[bond], atom))) return true;
    return false;
}

// A linear atom in two double bonds (the middle carbon of allene, the carbon of
// ketene or carbon dioxide, the inner atoms of a cumulene) holds its two pi
// bonds in perpendicular planes: two pi systems at right angles, where the
// treatment takes one planar system.
bool hasCumulatedDoubleBonds(const MoleculeGraph& molecule, unsigned atom) {
    if (!isLinear(molecule, atom)) return false;
    int doubleBonds = 0;
    for (unsigned bond : molecule.atomBonds[atom])
        if (molecule.bonds[bond].order == 2 && !molecule.bonds[bond].aromatic) ++doubleBonds;
    return doubleBonds >= 2;
}

void refuseCumulatedDoubleBonds(const MoleculeGraph& molecule, const std::vector<int>& numberOf, const std::string& name) {
    for (unsigned atom = 0; atom < molecule.atoms.size(); ++atom)
        if (hasCumulatedDoubleBonds(molecule, atom))
            throw Refusal(name, "pi atom " + std::to_string(numberOf[atom]) + " (" +
                          elementSymbol(molecule.atoms[atom].atomicNumber) +
                          ") has two cumulated double bonds: their pi bonds are perpendicular, which one planar "
                          "pi system cannot hold");
}

std::string atomOfMolecule(const MoleculeGraph& molecule, unsigned atom) {
    return elementSymbol(molecule.atoms[atom].atomicNumber) + " (atom " + std::to_string(atom + 1) + ")";
}

// A metal's bonds are no pi bonds of the simple Hueckel treatment: a metal in a multiple bond
// is refused, and one singly bonded to a pi atom is left out of the system, as a saturated
// atom is, with a note.
void takeMetalsOut(const MoleculeGraph& molecule, const std::vector<int>& numberOf, const std::string& name,
                   std::vector<std::string>& notes) {
    for (const GraphBond& bond : molecule.bonds) {
        if (!isMultipleBond(bond)) continue;
        for (unsigned atom : {bond.first, bond.second})
            if (isMetal(molecule.atoms[atom].atomicNumber))
                throw Refusal(name, atomOfMolecule(molecule, atom) + ": a metal atom in " +
                                        (bond.aromatic ? "an aromatic" : bond.order == 2 ? "a double" : "a triple") +
                                        " bond, not part of a pi system pimol computes");
    }
    for (unsigned atom = 0; atom < molecule.atoms.size(); ++atom) {
        if (!isMetal(molecule.atoms[atom].atomicNumber)) continue;
        bool besidePiAtom = false;
        for (unsigned bond : molecule.atomBonds[atom]) besidePiAtom = besidePiAtom || numberOf[otherAtom(molecule.bonds[bond], atom)] > 0;
        if (besidePiAtom)
            notes.push_back(atomOfMolecule(molecule, atom) +
                            ": a metal atom, not part of a pi system pimol computes: left out, as a saturated atom is");
    }
}

int piElectrons(const MoleculeGraph& molecule, unsigned atom) {
    bool linear = isLinear(molecule, atom);
    int hybrids = linear ? 2 : 3;
    int sigma = sigmaBonds(molecule, atom);
    int inPlaneLonePairs = std::max(0, hybrids - sigma);
    return outerElectrons(molecule.atoms[atom]) - sigma - 2 * inPlaneLonePairs - (linear ? 1 : 0);
}

std::string signedNumber(int value) { return (value > 0 ? "+" : "") + std::to_string(value); }

std::string joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
    return text;
}

// What the user can do for an atom no set of the list types.
std::string missingTypeAdvice(const std::string& element, int charge, int electrons) {
    std::vector<std::string> having = shippedSetsHaving(element, charge, electrons);
    if (!having.empty()) return "the shipped sets that have them: " + joined(having);
    std::string advice = "a table of your own can give them, listed before the set (guide, section 6.4)";
    if (element == "O" && charge == -1)
        return "no published set gives O- (a phenolate or a carboxylate, or a nitro group or N-oxide written with "
               "separated charges); " + advice;
    return "no shipped parameter set has them; " + advice;
}

const AtomType& typeOf(const GraphAtom& atom, int number, int electrons, const std::string& name,
                       const ParameterTable& table) {
    std::string element = elementSymbol(atom.atomicNumber);
    std::string described = "pi atom " + std::to_string(number) + " (" + element + ", charge " +
                            signedNumber(atom.formalCharge) + ")";
    if (electrons < 0 || electrons > ELECTRONS_PER_P_ORBITAL)
        throw Refusal(name, described + ": its bonds, charge and unpaired electrons leave its p orbital " +
                                std::to_string(electrons) +
                                " electrons, where a p orbital holds 0 to 2: pimol cannot place this atom's electrons "
                                "(more than one unpaired electron, or an empty orbital in the plane)");
    if (atom.atomicNumber == 6) return carbonType();
    if (const AtomType* type = table.findType(element, atom.formalCharge, electrons)) return *type;
    throw Refusal(name, "pi atom " + std::to_string(number) + " (" + element + ", charge " +
                            signedNumber(atom.formalCharge) + ", " + std::to_string(electrons) +
                            " pi electrons) has no parameters in " + table.name + "; " +
                            missingTypeAdvice(element, atom.formalCharge, electrons));
}

std::string decimal3(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

struct BondParameter {
    double k = 1.0;
    ParameterSource source;
};

// C-C: 1; C-X: the k of X's type; X-Y: the table's pair, or 1, with a warning either way.
BondParameter bondParameter(const PiAtom& first, const PiAtom& second, const AtomType& firstType,
                            const AtomType& secondType, PiSystem& system, const ParameterTable& table) {
    bool firstCarbon = first.element == "C";
    bool secondCarbon = second.element == "C";
    if (firstCarbon && secondCarbon) return {1.0, carbonType().source};
    if (firstCarbon) return {secondType.k, secondType.source};
    if (secondCarbon) return {firstType.k, firstType.source};
    const PairParameter* pair = table.findPair(firstType, secondType);
    std::string bond = "bond " + std::to_string(first.number) + "-" + std::to_string(second.number) + " (" +
                       first.element + "-" + second.element + ")";
    system.warnings.push_back(bond + " joins two heteroatoms: " +
                              (pair ? "k = " + decimal3(pair->k) + " from " + describeSource(pair->source)
                                    : "no set of " + table.name + " gives a k for types " + firstType.name + " and " +
                                          secondType.name + ", k = 1.000 used"));
    if (pair) return {pair->k, pair->source};
    return {1.0, {"default", 0}};
}

}  // namespace

bool PiSystem::hasReplacements() const {
    return std::any_of(atoms.begin(), atoms.end(), [](const PiAtom& atom) { return atom.h != 0.0; }) ||
           std::any_of(bonds.begin(), bonds.end(), [](const PiBond& bond) { return bond.k != 1.0; });
}

PiSystem perceivePiSystem(const MoleculeGraph& molecule, const std::string& name, const ParameterTable& table) {
    std::vector<int> numberOf(molecule.atoms.size(), 0);
    int count = 0;
    for (unsigned atom = 0; atom < molecule.atoms.size(); ++atom)
        if (isPiAtom(molecule, atom)) numberOf[atom] = ++count;
    if (count == 0) throw Refusal(name, "no pi system (no double, triple or aromatic bond)");
    refuseCumulatedDoubleBonds(molecule, numberOf, name);

    PiSystem system;
    system.name = name;
    takeMetalsOut(molecule, numberOf, name, system.warnings);
    std::vector<const AtomType*> types;
    for (unsigned atom = 0; atom < molecule.atoms.size(); ++atom) {
        int number = numberOf[atom];
        if (number == 0) continue;
        const GraphAtom& facts = molecule.atoms[atom];
        int electrons = piElectrons(molecule, atom);
        const AtomType& type = typeOf(facts, number, electrons, name, table);
        system.atoms.push_back({number, atom, elementSymbol(facts.atomicNumber), type.name, electrons, type.h,
                                 facts.formalCharge, type.source, facts.inputNumber});
        types.push_back(&type);
        system.electrons += electrons;
    }
    for (const GraphBond& bond : molecule.bonds) {
        int a = numberOf[bond.first];
        int b = numberOf[bond.second];
        if (a == 0 || b == 0) continue;
        if (a > b) std::swap(a, b);
        BondParameter parameter = bondParameter(system.atoms[a - 1], system.atoms[b - 1], *types[a - 1],
                                                *types[b - 1], system, table);
        system.bonds.push_back({a, b, parameter.k, parameter.source});
    }
    std::sort(system.bonds.begin(), system.bonds.end(),
              [](const PiBond& x, const PiBond& y) { return std::pair(x.second, x.first) < std::pair(y.second, y.first); });
    return system;
}

}  // namespace pimol
