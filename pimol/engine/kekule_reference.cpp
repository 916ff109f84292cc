/*
 * The localised reference E_ref, structure by structure; see
 * kekule_reference.h for the sum. A structure whose electrons cannot be
 * placed as the pi system counts them (an atom in two double bonds, a charge
 * moved onto an atom that would then hold more than two pi electrons) is
 * passed over.
 */
#include "pimol/engine/kekule_reference.h"

#include <GraphMol/MolOps.h>
#include <GraphMol/RWMol.h>
#include <GraphMol/Resonance.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace pimol {

namespace {

// The bonding root of the two-atom problem [[-h_r, -k], [-k, -h_s]].
double bondingRoot(double hr, double hs, double k) {
    return -(hr + hs) / 2 - std::sqrt((hr - hs) * (hr - hs) / 4 + k * k);
}

bool isDoubleOrTriple(const RDKit::Bond& bond) {
    return bond.getBondType() == RDKit::Bond::DOUBLE || bond.getBondType() == RDKit::Bond::TRIPLE;
}

// Looks up pi atoms by RDKit atom index, and k by the pair of pi-atom numbers.
struct PiLookup {
    std::map<unsigned int, const PiAtom*> atoms;
    std::map<std::pair<int, int>, double> k;

    explicit PiLookup(const PiSystem& system) {
        for (const PiAtom& atom : system.atoms) atoms[atom.atomIndex] = &atom;
        for (const PiBond& bond : system.bonds) k[{bond.first, bond.second}] = bond.k;
    }
    const PiAtom* atom(unsigned int index) const {
        auto found = atoms.find(index);
        return found == atoms.end() ? nullptr : found->second;
    }
};

// E_ref of one structure, or nothing when its electrons do not match the pi system's.
// An atom's pi electrons in the structure are those it gives in the molecule less the
// formal charge the structure adds to it; a double-bonded atom gives its one to the bond.
std::optional<double> structureEnergy(const RDKit::ROMol& structure, const PiSystem& system, const PiLookup& lookup) {
    double energy = 0.0;
    int electrons = 0;
    std::vector<bool> bonded(system.atoms.size() + 1, false);
    for (const RDKit::Bond* bond : structure.bonds()) {
        const PiAtom* first = lookup.atom(bond->getBeginAtomIdx());
        const PiAtom* second = lookup.atom(bond->getEndAtomIdx());
        if (!first || !second || !isDoubleOrTriple(*bond)) continue;
        if (bonded[first->number] || bonded[second->number]) return std::nullopt;
        bonded[first->number] = bonded[second->number] = true;
        auto k = lookup.k.find(std::minmax(first->number, second->number));
        energy += 2 * bondingRoot(first->h, second->h, k->second);
        electrons += 2;
    }
    for (const PiAtom& atom : system.atoms) {
        int moved = structure.getAtomWithIdx(atom.atomIndex)->getFormalCharge() - atom.formalCharge;
        int own = atom.electrons - moved;
        if (bonded[atom.number]) {
            if (own != 1) return std::nullopt;
            continue;
        }
        if (own < 0 || own > 2) return std::nullopt;
        energy += own * -atom.h;
        electrons += own;
    }
    if (electrons != system.electrons) return std::nullopt;
    return energy;
}

bool allCarbonParameters(const PiSystem& system) {
    return std::all_of(system.atoms.begin(), system.atoms.end(), [](const PiAtom& atom) { return atom.h == 0.0; }) &&
           std::all_of(system.bonds.begin(), system.bonds.end(), [](const PiBond& bond) { return bond.k == 1.0; });
}

std::vector<std::unique_ptr<RDKit::ROMol>> kekuleStructures(const RDKit::ROMol& molecule) {
    RDKit::RWMol start(molecule);
    RDKit::ResonanceMolSupplier supplier(start, RDKit::ResonanceMolSupplier::KEKULE_ALL);
    std::vector<std::unique_ptr<RDKit::ROMol>> structures;
    for (unsigned int i = 0; i < supplier.length(); ++i) structures.emplace_back(supplier[i]);
    return structures;
}

std::vector<std::unique_ptr<RDKit::ROMol>> kekuleForm(const RDKit::ROMol& molecule) {
    auto form = std::make_unique<RDKit::RWMol>(molecule);
    RDKit::MolOps::Kekulize(*form, true);
    std::vector<std::unique_ptr<RDKit::ROMol>> structures;
    structures.push_back(std::move(form));
    return structures;
}

}  // namespace

ReferenceEnergy localizedReferenceEnergy(const RDKit::ROMol& molecule, const PiSystem& system) {
    bool uniform = allCarbonParameters(system);
    if (!uniform && static_cast<int>(system.atoms.size()) > MAX_ENUMERATED_PI_ATOMS)
        return {std::nullopt, "its Kekule structures are not enumerated beyond " +
                                  std::to_string(MAX_ENUMERATED_PI_ATOMS) + " pi atoms with heteroatom parameters"};
    PiLookup lookup(system);
    std::optional<double> lowest;
    for (const auto& structure : uniform ? kekuleForm(molecule) : kekuleStructures(molecule))
        if (std::optional<double> energy = structureEnergy(*structure, system, lookup))
            lowest = std::min(lowest.value_or(*energy), *energy);
    if (!lowest) return {std::nullopt, "no Kekule structure places the pi electrons as the pi system counts them"};
    return {lowest, ""};
}

}  // namespace pimol
