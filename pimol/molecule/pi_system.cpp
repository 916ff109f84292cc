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
 * the pi system.
 *
 * A linear atom in two double bonds (allene's centre, the carbon of ketene or
 * CO2, azide's central N) holds its two pi bonds in perpendicular planes, so
 * its molecule has two pi systems at right angles: each of its p orbitals
 * joins the plane of the double bond it takes part in (one electron each), a
 * lone-pair atom at the end of such a bond (CO2's O) brings its second lone
 * pair, a p orbital at right angles to the bond with the parameters of the
 * first (two electrons, typed as its one-electron orbital), into the other
 * plane, a sigma radical at the end of such a bond (allenyl's CH) its unpaired
 * electron, in the hybrid parallel to that plane (one electron), and in
 * such a molecule a triple bond's second pi bond joins the plane at right
 * angles to its first. Every other p orbital shares the plane of the atoms it
 * is bonded to. Two orbitals of one atom lie in different planes, so the
 * planes are a two-colouring of the orbitals; a molecule whose orbitals admit
 * none (a cumulated atom in a small ring) is refused. Each fragment of a salt
 * or mixture is a pi system of its own, with its own electrons.
 * Pyridine N: 5 - 2 - 2 = 1; pyrrole N: 5 - 3 = 2; carbonyl O: 6 - 1 - 4 = 1;
 * a ring carbon: 4 - 3 = 1, one less for a cation and one more for an anion;
 * nitrile N: 5 - 1 - 2 - 1 = 1.
 */
#include "pimol/molecule/pi_system.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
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

// What an atom outside every multiple bond brings to a neighbouring pi system: a lone pair
// (aniline N, phenol O, a halogen), an empty orbital (a carbocation, boron: its octet is short)
// or an unpaired electron.
struct Brought {
    bool lonePair = false;
    bool emptyOrbital = false;
    bool unpaired = false;

    bool any() const { return lonePair || emptyOrbital || unpaired; }
};

Brought broughtBy(const MoleculeGraph& molecule, unsigned atom) {
    const GraphAtom& facts = molecule.atoms[atom];
    if (facts.atomicNumber <= 1 || isMetal(facts.atomicNumber)) return {};
    int valence = totalValence(molecule, atom);
    int nonBonding = outerElectrons(facts) - valence;
    bool shortOctet = nonBonding + 2 * valence < 8;
    return {nonBonding - facts.radicals >= 2, shortOctet && nonBonding == 0, facts.radicals > 0};
}

// An atom joins the pi system when it is in a multiple bond, or brings an orbital beside an atom
// that is; and an empty orbital beside a lone pair (borazine's B and N, an aminoborane's B=N) is
// a pi bond of its own.
bool isPiAtom(const MoleculeGraph& molecule, unsigned atom) {
    if (molecule.atoms[atom].atomicNumber <= 1 || isMetal(molecule.atoms[atom].atomicNumber)) return false;
    if (inMultipleBond(molecule, atom)) return true;
    Brought brought = broughtBy(molecule, atom);
    if (!brought.any()) return false;
    for (unsigned bond : molecule.atomBonds[atom]) {
        unsigned neighbour = otherAtom(molecule.bonds[bond], atom);
        if (inMultipleBond(molecule, neighbour)) return true;
        Brought beside = broughtBy(molecule, neighbour);
        if ((brought.emptyOrbital && beside.lonePair) || (brought.lonePair && beside.emptyOrbital)) return true;
    }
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

std::string atomOfMolecule(const MoleculeGraph& molecule, unsigned atom) {
    int number = molecule.atoms[atom].inputNumber > 0 ? molecule.atoms[atom].inputNumber : static_cast<int>(atom + 1);
    return elementSymbol(molecule.atoms[atom].atomicNumber) + " (atom " + std::to_string(number) + ")";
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

// An atom whose one sigma bond is a double bond to an atom of no other bond: a diatomic X=Y.
bool isDoubleBondedDiatomic(const MoleculeGraph& molecule, unsigned atom) {
    if (sigmaBonds(molecule, atom) != 1 || molecule.atomBonds[atom].size() != 1) return false;
    const GraphBond& bond = molecule.bonds[molecule.atomBonds[atom].front()];
    return bond.order == 2 && !bond.aromatic && sigmaBonds(molecule, otherAtom(bond, atom)) == 1;
}

// The hybrid orbitals of an atom its sigma bonds leave free: they lie in the plane of the pi system.
int freeHybrids(const MoleculeGraph& molecule, unsigned atom) {
    return std::max(0, (isLinear(molecule, atom) ? 2 : 3) - sigmaBonds(molecule, atom));
}

// A radical centre whose p orbital is taken by a multiple bond and which has a free hybrid (phenyl's
// and vinyl's carbon, an acyl's, an iminyl's N, ethynyl's) is a sigma radical: its unpaired electron
// sits alone in that in-plane hybrid, outside the pi system (vinylidene's two, one in each of its
// two). One with three sigma bonds and no multiple bond (benzyl's CH2, allyl's, cyclopentadienyl's
// CH) keeps it in its p orbital, and so does a double-bonded diatomic (nitric oxide N=O: linear,
// its unpaired electron in a pi* level, unlike the triple-bonded cyano radical's in a sigma one).
bool isSigmaRadical(const MoleculeGraph& molecule, unsigned atom) {
    return molecule.atoms[atom].radicals > 0 && inMultipleBond(molecule, atom) && freeHybrids(molecule, atom) > 0 &&
           !isDoubleBondedDiatomic(molecule, atom);
}

// The unpaired electrons a sigma radical holds in its free hybrids.
int inPlaneUnpaired(const MoleculeGraph& molecule, unsigned atom) {
    return isSigmaRadical(molecule, atom) ? std::min(molecule.atoms[atom].radicals, freeHybrids(molecule, atom)) : 0;
}

// A sigma radical at the end of a cumulated chain (allenyl's CH in [CH]=C=C, the N of C=C=[N]):
// the cumulated atom's other p orbital lies in the plane of the end atom's sigma bonds, parallel
// to the free hybrid, so one unpaired electron takes that orbital and joins the perpendicular
// system. Allenyl is then propargyl written the other way: an allyl of 3 electrons at right
// angles to an ethylene.
bool joinsCumulatedPlane(const MoleculeGraph& molecule, unsigned atom) {
    if (!isSigmaRadical(molecule, atom) || hasCumulatedDoubleBonds(molecule, atom)) return false;
    return std::any_of(molecule.atomBonds[atom].begin(), molecule.atomBonds[atom].end(), [&](unsigned bond) {
        const GraphBond& facts = molecule.bonds[bond];
        return facts.order == 2 && !facts.aromatic && hasCumulatedDoubleBonds(molecule, otherAtom(facts, atom));
    });
}

// The unpaired electrons a sigma radical keeps outside both pi systems.
int outsideUnpaired(const MoleculeGraph& molecule, unsigned atom) {
    return inPlaneUnpaired(molecule, atom) - (joinsCumulatedPlane(molecule, atom) ? 1 : 0);
}

int piElectrons(const MoleculeGraph& molecule, unsigned atom) {
    int inPlane = 2 * freeHybrids(molecule, atom) - inPlaneUnpaired(molecule, atom);
    return outerElectrons(molecule.atoms[atom]) - sigmaBonds(molecule, atom) - inPlane -
           (isLinear(molecule, atom) ? 1 : 0);
}

// What is said of a sigma radical: its unpaired electron is not the pi system's.
std::vector<std::string> sigmaRadicalNotes(const MoleculeGraph& molecule, const std::vector<unsigned>& piAtoms) {
    std::vector<std::string> notes;
    for (unsigned atom : piAtoms)
        if (outsideUnpaired(molecule, atom) > 0)
            notes.push_back(atomOfMolecule(molecule, atom) +
                            (outsideUnpaired(molecule, atom) == 1
                                 ? ": a sigma radical: its unpaired electron lies in an in-plane orbital, outside "
                                   "the pi system, which is computed without it"
                                 : ": a sigma radical: its unpaired electrons lie in in-plane orbitals, outside "
                                   "the pi system, which is computed without them") +
                            " (the multiplicity shown is the pi system's)");
    return notes;
}

std::string signedNumber(int value) { return (value > 0 ? "+" : "") + std::to_string(value); }

std::string joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
    return text;
}

std::string electronCount(int electrons) { return std::to_string(electrons) + (electrons == 1 ? " pi electron" : " pi electrons"); }

// What the user can do for an atom no set of the list types: the shipped sets that have it, or
// the row that gives it in a table of one's own, listed before the sets.
std::string missingTypeAdvice(const std::string& element, int charge, int electrons, const std::string& sets) {
    std::vector<std::string> having = shippedSetsHaving(element, charge, electrons);
    if (!having.empty()) return "the shipped sets that have them: " + joined(having);
    std::string type = element + (charge > 0 ? "+" : charge < 0 ? "-" : "");
    std::string advice = "give them in a table of your own, mine.tsv, with the tab-separated row \"atom " + type + " " +
                         element + " " + std::to_string(charge) + " " + std::to_string(electrons) +
                         " H K DESCRIPTION\" (H and K your values, in |beta|), listed before the sets: --parameters "
                         "mine.tsv," + sets + " (guide, section 6.4)";
    if (element == "O" && charge == -1)
        return "no published set gives O- (a phenolate, a carboxylate, or the O of a nitro group or N-oxide, read "
               "with separated charges however it is written); " + advice;
    if (element == "N" && charge == -1 && electrons == 1)
        return "no published set gives the N- of a double bond (the end N of an azide or a diazo compound, "
               "N=[N+]=[N-]); " + advice;
    return "no shipped parameter set has them; " + advice;
}

const AtomType& typeOf(const GraphAtom& atom, int number, int electrons, const std::string& name,
                       const ParameterTable& table) {
    std::string element = elementSymbol(atom.atomicNumber);
    std::string described = "pi atom " + std::to_string(number) + " (" + element + ", charge " +
                            signedNumber(atom.formalCharge) + ")";
    if (electrons > ELECTRONS_PER_P_ORBITAL)
        throw Refusal(name, described + ": its bonds, charge and unpaired electrons leave " + std::to_string(electrons) +
                                " electrons for its p orbital, which holds at most 2: pimol cannot place this atom's "
                                "electrons (a hypervalent S, I or Xe, as in a sulfoxide or an iodonium ring)");
    if (electrons < 0)
        throw Refusal(name, described + ": its bonds, charge and unpaired electrons take " +
                                std::to_string(-electrons) + (electrons == -1 ? " electron" : " electrons") +
                                " more than its valence shell has, none left for its p orbital: pimol cannot place "
                                "this atom's electrons (more than one unpaired electron, as in an atom written in "
                                "brackets without its hydrogens, or an empty orbital in the plane)");
    if (atom.atomicNumber == 6) return carbonType();
    if (const AtomType* type = table.findType(element, atom.formalCharge, electrons)) return *type;
    throw Refusal(name, "pi atom " + std::to_string(number) + " (" + element + ", charge " +
                            signedNumber(atom.formalCharge) + ", " + electronCount(electrons) +
                            ") has no parameters in " + table.name + "; " +
                            missingTypeAdvice(element, atom.formalCharge, electrons, table.name));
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

namespace {

// === Orbitals, planes and fragments ===

// One p orbital of the pi systems: every pi atom has one, and a cumulated atom, a lone-pair atom
// or a sigma radical at the end of a cumulated bond and (beside a cumulated atom) a triple-bonded
// atom a second one.
struct Orbital {
    unsigned atom = 0;
    int electrons = 0;
    int typedAs = 0;      // the electrons its parameter row is looked up by (bringsSecondLonePair)
    bool second = false;  // the atom's second orbital
    int plane = -1;       // 0 or 1, once coloured
};

// Two orbitals side by side (a pi bond, or conjugation across a single bond): one plane.
struct Overlap {
    int first = 0;  // orbital indices
    int second = 0;
};

struct OrbitalGraph {
    std::vector<Orbital> orbitals;
    std::vector<Overlap> overlaps;
    std::vector<std::pair<int, int>> apart;  // orbitals of one atom, at right angles
    std::vector<int> main;                   // per atom, its first orbital, or -1
    std::vector<int> second;                 // per atom, its second orbital, or -1
};

bool isDoubleBond(const GraphBond& bond) { return bond.order == 2 && !bond.aromatic; }

bool isTripleBond(const GraphBond& bond) { return bond.order == 3 && !bond.aromatic; }

// A terminal atom with two lone pairs double-bonded to a cumulated atom (CO2's O, the N at the end
// of an azide): its second lone pair lies in a p orbital at right angles to that bond. The atom is
// linear, its two p orbitals alike but for the electrons the valence structure puts in them, so
// both take the parameters of its double bond's (CO2's O is a carbonyl O, h 1, in each plane, not
// the O of two sigma bonds and a lone pair an ether is): each plane of CO2 is then symmetric, as
// the molecule is.
bool bringsSecondLonePair(const MoleculeGraph& molecule, unsigned atom, const std::vector<bool>& cumulated) {
    if (molecule.atomBonds[atom].size() != 1 || molecule.atoms[atom].hydrogens != 0) return false;
    const GraphBond& bond = molecule.bonds[molecule.atomBonds[atom].front()];
    if (!isDoubleBond(bond) || !cumulated[otherAtom(bond, atom)]) return false;
    int lonePairElectrons = outerElectrons(molecule.atoms[atom]) - totalValence(molecule, atom) - molecule.atoms[atom].radicals;
    return lonePairElectrons >= 4;
}

// The orbital of `atom` that takes part in `bond`: a cumulated atom's first double bond takes its
// first orbital, its second the second one; every other atom's bond its first.
int orbitalFor(const MoleculeGraph& molecule, const OrbitalGraph& graph, const std::vector<bool>& cumulated,
               unsigned atom, unsigned bond) {
    if (!cumulated[atom]) return graph.main[atom];
    for (unsigned each : molecule.atomBonds[atom])
        if (isDoubleBond(molecule.bonds[each])) return each == bond ? graph.main[atom] : graph.second[atom];
    return graph.main[atom];
}

OrbitalGraph orbitalGraph(const MoleculeGraph& molecule, const std::vector<unsigned>& piAtoms) {
    std::vector<bool> isPi(molecule.atoms.size(), false), cumulated(molecule.atoms.size(), false);
    for (unsigned atom : piAtoms) isPi[atom] = true;
    bool anyCumulated = false;
    for (unsigned atom : piAtoms) anyCumulated |= cumulated[atom] = hasCumulatedDoubleBonds(molecule, atom);
    OrbitalGraph graph;
    graph.main.assign(molecule.atoms.size(), -1);
    graph.second.assign(molecule.atoms.size(), -1);
    auto add = [&graph](unsigned atom, int electrons, bool second, int typedAs) {
        graph.orbitals.push_back({atom, electrons, typedAs, second, -1});
        return static_cast<int>(graph.orbitals.size() - 1);
    };
    for (unsigned atom : piAtoms) {
        int electrons = piElectrons(molecule, atom);
        graph.main[atom] = add(atom, electrons, false, electrons);
        bool tripleBonded = std::any_of(molecule.atomBonds[atom].begin(), molecule.atomBonds[atom].end(),
                                        [&](unsigned bond) { return isTripleBond(molecule.bonds[bond]); });
        // A cumulated atom's and a triple bond's second orbital hold the electron the count set
        // aside for the bond at right angles; a terminal lone pair its two.
        if (cumulated[atom] || (anyCumulated && tripleBonded)) graph.second[atom] = add(atom, 1, true, 1);
        else if (bringsSecondLonePair(molecule, atom, cumulated)) graph.second[atom] = add(atom, 2, true, electrons);
        else if (joinsCumulatedPlane(molecule, atom)) graph.second[atom] = add(atom, 1, true, 1);
        if (graph.second[atom] >= 0) graph.apart.push_back({graph.main[atom], graph.second[atom]});
    }
    for (unsigned b = 0; b < molecule.bonds.size(); ++b) {
        const GraphBond& bond = molecule.bonds[b];
        if (!isPi[bond.first] || !isPi[bond.second]) continue;
        graph.overlaps.push_back({orbitalFor(molecule, graph, cumulated, bond.first, b),
                                  orbitalFor(molecule, graph, cumulated, bond.second, b)});
        // The second pi bond of a triple bond, and an end atom's second orbital beside the cumulated
        // atom's other orbital.
        int firstSecond = graph.second[bond.first], secondSecond = graph.second[bond.second];
        if (isTripleBond(bond) && firstSecond >= 0 && secondSecond >= 0) graph.overlaps.push_back({firstSecond, secondSecond});
        for (auto [end, centre] : {std::pair{bond.first, bond.second}, std::pair{bond.second, bond.first}})
            if (cumulated[centre] && !cumulated[end] && graph.second[end] >= 0 && isDoubleBond(bond)) {
                int taken = orbitalFor(molecule, graph, cumulated, centre, b);
                graph.overlaps.push_back({graph.second[end], taken == graph.main[centre] ? graph.second[centre] : graph.main[centre]});
            }
    }
    return graph;
}

// Once the planes are set, every two orbitals of bonded atoms in one plane are parallel and
// overlap, whether or not a pi bond of the valence structure joins them: butatriene's C2 and C3
// each have an orbital in the plane of the outer double bonds, which makes that plane a
// butadiene (C1=C2-C3=C4) beside the ethylene of the middle bond.
void addParallelOverlaps(const MoleculeGraph& molecule, OrbitalGraph& graph) {
    std::set<std::pair<int, int>> linked;
    for (const Overlap& overlap : graph.overlaps) linked.insert(std::minmax(overlap.first, overlap.second));
    for (const GraphBond& bond : molecule.bonds) {
        if (graph.main[bond.first] < 0 || graph.main[bond.second] < 0) continue;
        for (int a : {graph.main[bond.first], graph.second[bond.first]})
            for (int b : {graph.main[bond.second], graph.second[bond.second]})
                if (a >= 0 && b >= 0 && graph.orbitals[a].plane == graph.orbitals[b].plane &&
                    linked.insert(std::minmax(a, b)).second)
                    graph.overlaps.push_back({a, b});
    }
}

// Colours the orbitals with two planes: overlapping ones alike, an atom's two apart. False when
// no colouring exists.
bool colourPlanes(OrbitalGraph& graph) {
    std::vector<std::vector<std::pair<int, int>>> links(graph.orbitals.size());  // (orbital, 0 alike / 1 apart)
    for (const Overlap& overlap : graph.overlaps) {
        links[overlap.first].push_back({overlap.second, 0});
        links[overlap.second].push_back({overlap.first, 0});
    }
    for (auto [a, b] : graph.apart) {
        links[a].push_back({b, 1});
        links[b].push_back({a, 1});
    }
    for (std::size_t start = 0; start < graph.orbitals.size(); ++start) {
        if (graph.orbitals[start].plane >= 0) continue;
        graph.orbitals[start].plane = 0;
        std::vector<int> stack{static_cast<int>(start)};
        while (!stack.empty()) {
            int orbital = stack.back();
            stack.pop_back();
            for (auto [other, parity] : links[orbital]) {
                int plane = graph.orbitals[orbital].plane ^ parity;
                if (graph.orbitals[other].plane < 0) {
                    graph.orbitals[other].plane = plane;
                    stack.push_back(other);
                } else if (graph.orbitals[other].plane != plane) {
                    return false;
                }
            }
        }
    }
    return true;
}

// The fragments of the molecule (its connected parts), each its atoms in order.
std::vector<std::vector<unsigned>> fragmentsOf(const MoleculeGraph& molecule) {
    std::vector<int> fragmentOf(molecule.atoms.size(), -1);
    std::vector<std::vector<unsigned>> fragments;
    for (unsigned start = 0; start < molecule.atoms.size(); ++start) {
        if (fragmentOf[start] >= 0) continue;
        int fragment = static_cast<int>(fragments.size());
        fragments.emplace_back();
        std::vector<unsigned> stack{start};
        fragmentOf[start] = fragment;
        while (!stack.empty()) {
            unsigned atom = stack.back();
            stack.pop_back();
            fragments.back().push_back(atom);
            for (unsigned bond : molecule.atomBonds[atom]) {
                unsigned other = otherAtom(molecule.bonds[bond], atom);
                if (fragmentOf[other] < 0) {
                    fragmentOf[other] = fragment;
                    stack.push_back(other);
                }
            }
        }
        std::sort(fragments.back().begin(), fragments.back().end());
    }
    return fragments;
}

// A fragment's formula in Hill's order (C, H, then the others alphabetically) with its charge:
// "Cl-", "Na+", "C2H3O2-".
std::string fragmentFormula(const MoleculeGraph& molecule, const std::vector<unsigned>& atoms) {
    std::map<std::string, int> counts;
    int charge = 0;
    for (unsigned atom : atoms) {
        ++counts[elementSymbol(molecule.atoms[atom].atomicNumber)];
        if (molecule.atoms[atom].hydrogens > 0) counts["H"] += molecule.atoms[atom].hydrogens;
        charge += molecule.atoms[atom].formalCharge;
    }
    std::string formula;
    auto part = [&](const std::string& element) {
        auto found = counts.find(element);
        if (found == counts.end()) return;
        formula += element + (found->second > 1 ? std::to_string(found->second) : "");
        counts.erase(found);
    };
    if (counts.count("C")) {
        part("C");
        part("H");
    }
    while (!counts.empty()) part(counts.begin()->first);
    if (charge != 0) formula += (std::abs(charge) > 1 ? std::to_string(std::abs(charge)) : "") + (charge > 0 ? "+" : "-");
    return formula;
}

std::string planeLabel(int plane) { return plane == 0 ? "in plane" : "perpendicular"; }

// The pi system of one fragment's orbitals in one plane, its atoms numbered in the molecule's order.
PiSystem systemOfPlane(const MoleculeGraph& molecule, const OrbitalGraph& graph, int plane, const std::string& name,
                       const ParameterTable& table) {
    PiSystem system;
    system.name = name;
    std::vector<int> numberOf(graph.orbitals.size(), 0);
    std::vector<int> order;
    for (std::size_t o = 0; o < graph.orbitals.size(); ++o)
        if (graph.orbitals[o].plane == plane) order.push_back(static_cast<int>(o));
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return std::pair(graph.orbitals[a].atom, graph.orbitals[a].second) < std::pair(graph.orbitals[b].atom, graph.orbitals[b].second);
    });
    std::vector<const AtomType*> types;
    for (int o : order) {
        const Orbital& orbital = graph.orbitals[o];
        const GraphAtom& facts = molecule.atoms[orbital.atom];
        int number = static_cast<int>(system.atoms.size() + 1);
        numberOf[o] = number;
        const AtomType& type = typeOf(facts, number, orbital.typedAs, name, table);
        system.atoms.push_back({number, orbital.atom, elementSymbol(facts.atomicNumber), type.name, orbital.electrons,
                                type.h, facts.formalCharge, type.source, facts.inputNumber});
        types.push_back(&type);
        system.electrons += orbital.electrons;
    }
    for (const Overlap& overlap : graph.overlaps) {
        int a = numberOf[overlap.first], b = numberOf[overlap.second];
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

}  // namespace

PerceivedMolecule perceivePiSystems(const MoleculeGraph& molecule, const std::string& name, const ParameterTable& table) {
    std::vector<int> numberOf(molecule.atoms.size(), 0);
    int count = 0;
    for (unsigned atom = 0; atom < molecule.atoms.size(); ++atom)
        if (isPiAtom(molecule, atom)) numberOf[atom] = ++count;
    if (count == 0) throw Refusal(name, "no pi system (no double, triple or aromatic bond)");

    PerceivedMolecule perceived;
    std::vector<std::string> atomNotes;
    takeMetalsOut(molecule, numberOf, name, atomNotes);
    for (const GraphAtom& atom : molecule.atoms) perceived.charge += atom.formalCharge;
    std::vector<std::vector<unsigned>> fragments = fragmentsOf(molecule);
    std::vector<std::string> withoutPi;
    for (std::size_t f = 0; f < fragments.size(); ++f) {
        std::vector<unsigned> piAtoms;
        for (unsigned atom : fragments[f])
            if (numberOf[atom] > 0) piAtoms.push_back(atom);
        std::string fragment = "fragment " + std::to_string(f + 1);
        if (piAtoms.empty()) {
            withoutPi.push_back(fragment + " (" + fragmentFormula(molecule, fragments[f]) + ")");
            continue;
        }
        std::vector<std::string> radicalNotes = sigmaRadicalNotes(molecule, piAtoms);
        atomNotes.insert(atomNotes.end(), radicalNotes.begin(), radicalNotes.end());
        OrbitalGraph graph = orbitalGraph(molecule, piAtoms);
        if (!colourPlanes(graph))
            throw Refusal(name, "its p orbitals cannot be set in two perpendicular planes, as cumulated double bonds "
                                "ask, each bonded pair in one plane and an atom's two at right angles (a cumulated "
                                "atom in a ring: the ring twists the planes)");
        addParallelOverlaps(molecule, graph);
        bool twoPlanes = std::any_of(graph.orbitals.begin(), graph.orbitals.end(), [](const Orbital& o) { return o.plane == 1; });
        for (int plane = 0; plane <= (twoPlanes ? 1 : 0); ++plane) {
            PiSystem system = systemOfPlane(molecule, graph, plane, name, table);
            std::vector<std::string> labels;
            if (fragments.size() > 1) labels.push_back(fragment);
            if (twoPlanes) labels.push_back(planeLabel(plane));
            for (const std::string& label : labels) system.label += (system.label.empty() ? "" : ", ") + label;
            perceived.systems.push_back(std::move(system));
        }
    }
    perceived.notes = atomNotes;
    if (!withoutPi.empty()) {
        std::string list;
        for (const std::string& fragment : withoutPi) list += (list.empty() ? "" : ", ") + fragment;
        perceived.notes.push_back(list + (withoutPi.size() == 1 ? " carries" : " carry") +
                                  " no pi electrons; the whole molecule's charge is " + signedNumber(perceived.charge));
    }
    return perceived;
}

namespace {

// The fragments' pi systems as one, numbered in the molecule's order as the fragments' atoms are.
PiSystem joinedFragments(std::vector<PiSystem> systems) {
    struct Place {
        std::size_t system;
        int number;
    };
    std::vector<Place> order;
    for (std::size_t s = 0; s < systems.size(); ++s)
        for (const PiAtom& atom : systems[s].atoms) order.push_back({s, atom.number});
    std::sort(order.begin(), order.end(), [&](const Place& a, const Place& b) {
        return systems[a.system].atoms[a.number - 1].atomIndex < systems[b.system].atoms[b.number - 1].atomIndex;
    });
    std::vector<std::vector<int>> numberOf(systems.size());
    for (std::size_t s = 0; s < systems.size(); ++s) numberOf[s].resize(systems[s].atoms.size() + 1);
    PiSystem joined;
    joined.name = systems.front().name;
    for (const Place& place : order) {
        joined.atoms.push_back(systems[place.system].atoms[place.number - 1]);
        joined.atoms.back().number = numberOf[place.system][place.number] = static_cast<int>(joined.atoms.size());
    }
    for (std::size_t s = 0; s < systems.size(); ++s) {
        joined.electrons += systems[s].electrons;
        for (PiBond bond : systems[s].bonds) {
            bond.first = numberOf[s][bond.first];
            bond.second = numberOf[s][bond.second];
            if (bond.first > bond.second) std::swap(bond.first, bond.second);
            joined.bonds.push_back(bond);
        }
        joined.warnings.insert(joined.warnings.end(), systems[s].warnings.begin(), systems[s].warnings.end());
    }
    std::sort(joined.bonds.begin(), joined.bonds.end(),
              [](const PiBond& x, const PiBond& y) { return std::pair(x.second, x.first) < std::pair(y.second, y.first); });
    return joined;
}

}  // namespace

namespace {

bool hasPerpendicularSystems(const PerceivedMolecule& perceived) {
    return std::any_of(perceived.systems.begin(), perceived.systems.end(),
                       [](const PiSystem& system) { return system.label.ends_with(planeLabel(1)); });
}

// The molecule's notes go with its first pi system, so that they are said once.
std::vector<PiSystem> withNotes(PerceivedMolecule perceived) {
    std::vector<std::string>& warnings = perceived.systems.front().warnings;
    warnings.insert(warnings.begin(), perceived.notes.begin(), perceived.notes.end());
    return std::move(perceived.systems);
}

}  // namespace

std::vector<PiSystem> perceivePlanarSystems(const MoleculeGraph& molecule, const std::string& name,
                                            const ParameterTable& table) {
    PerceivedMolecule perceived = perceivePiSystems(molecule, name, table);
    if (hasPerpendicularSystems(perceived)) return withNotes(std::move(perceived));
    if (perceived.systems.size() > 1) {
        PiSystem joined = joinedFragments(std::move(perceived.systems));
        perceived.systems.assign(1, std::move(joined));
    }
    perceived.systems.front().label.clear();
    return withNotes(std::move(perceived));
}

PiSystem perceivePiSystem(const MoleculeGraph& molecule, const std::string& name, const ParameterTable& table) {
    std::vector<PiSystem> systems = perceivePlanarSystems(molecule, name, table);
    if (systems.size() > 1)
        throw Refusal(name, "its cumulated double bonds make perpendicular pi systems, each computed on its own: pimol "
                            "calc computes them; this calculation takes one pi system a molecule");
    return std::move(systems.front());
}

}  // namespace pimol
