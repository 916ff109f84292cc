/*
 * The localised reference E_ref; see kekule_reference.h for the sum. The
 * molecule graph's Kekule orders (RDKit's Kekule form) serve when every
 * structure gives the same sum; otherwise the structures are searched here on the pi system, where RDKit's
 * ResonanceMolSupplier would move charges and lone pairs about at a cost with
 * no bound (over 20 s for the hydroxytropylium [cH+]1ccc(O)ccc1, minutes for
 * C60).
 */
#include "pimol/engine/kekule_reference.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace pimol {

namespace {

// The bonding root of the two-atom problem [[-h_r, -k], [-k, -h_s]].
double bondingRoot(double hr, double hs, double k) {
    return -(hr + hs) / 2 - std::sqrt((hr - hs) * (hr - hs) / 4 + k * k);
}

// E_ref when every h is 0 and every k 1: the two electrons of each double bond between pi
// atoms in the molecule's Kekule orders at x = -1 each, every other electron at x = 0. Nothing
// when the orders pair an atom twice, or one that does not give the pi system one electron.
std::optional<double> uniformReference(const MoleculeGraph& molecule, const PiSystem& system) {
    std::map<unsigned int, const PiAtom*> piAtoms;
    for (const PiAtom& atom : system.atoms) piAtoms[atom.atomIndex] = &atom;
    auto piAtom = [&piAtoms](unsigned int index) -> const PiAtom* {
        auto found = piAtoms.find(index);
        return found == piAtoms.end() ? nullptr : found->second;
    };
    std::vector<bool> paired(system.atoms.size() + 1, false);
    double energy = 0.0;
    for (const GraphBond& bond : molecule.bonds) {
        const PiAtom* first = piAtom(bond.first);
        const PiAtom* second = piAtom(bond.second);
        if (!first || !second || bond.order < 2) continue;
        if (paired[first->number] || paired[second->number] || first->electrons != 1 || second->electrons != 1)
            return std::nullopt;
        paired[first->number] = paired[second->number] = true;
        energy += 2 * bondingRoot(0.0, 0.0, 1.0);  // -2
    }
    return energy;
}

bool allCarbonParameters(const PiSystem& system) {
    return std::all_of(system.atoms.begin(), system.atoms.end(), [](const PiAtom& atom) { return atom.h == 0.0; }) &&
           std::all_of(system.bonds.begin(), system.bonds.end(), [](const PiBond& bond) { return bond.k == 1.0; });
}

// The Kekule structures of a pi system with its electrons where perception put them: each
// atom that gives one electron is double-bonded to a neighbour of the same kind, or holds it
// unpaired (a radical centre), with as few unpaired as any structure allows; the atoms that give
// none or two keep them. Searched depth first, the lowest undecided atom paired with each of its
// undecided neighbours in turn, or left unpaired while `unpaired` allows; `steps` bounds it.
class KekuleSearch {
public:
    explicit KekuleSearch(const PiSystem& system) : system_(system), decided_(system.atoms.size(), false) {
        neighbours_.resize(system.atoms.size());
        for (const PiBond& bond : system.bonds) {
            const PiAtom& first = system.atoms[bond.first - 1];
            const PiAtom& second = system.atoms[bond.second - 1];
            if (first.electrons != 1 || second.electrons != 1) continue;
            double energy = 2 * bondingRoot(first.h, second.h, bond.k);
            std::size_t r = static_cast<std::size_t>(bond.first - 1);
            std::size_t s = static_cast<std::size_t>(bond.second - 1);
            neighbours_[r].push_back({s, energy});
            neighbours_[s].push_back({r, energy});
        }
        for (std::size_t r = 0; r < system.atoms.size(); ++r) {
            const PiAtom& atom = system.atoms[r];
            decided_[r] = atom.electrons != 1;
            if (decided_[r]) fixedEnergy_ += atom.electrons * -atom.h;
            else ++oneElectronAtoms_;
        }
    }

    // The lowest E_ref, or nothing when the search ran out of steps first.
    std::optional<double> lowest() {
        for (int unpaired = oneElectronAtoms_ % 2; unpaired <= oneElectronAtoms_; unpaired += 2) {
            search(0, unpaired, fixedEnergy_);
            if (steps_ > MAX_KEKULE_SEARCH_STEPS) return std::nullopt;
            if (best_) return best_;
        }
        return std::nullopt;
    }

private:
    struct Neighbour {
        std::size_t atom;
        double energy;  // of the double bond to it: its two electrons at the bonding root
    };

    void search(std::size_t from, int unpaired, double energy) {
        if (++steps_ > MAX_KEKULE_SEARCH_STEPS) return;
        while (from < decided_.size() && decided_[from]) ++from;
        if (from == decided_.size()) {
            best_ = std::min(best_.value_or(energy), energy);
            return;
        }
        decided_[from] = true;
        for (const Neighbour& neighbour : neighbours_[from]) {
            if (decided_[neighbour.atom]) continue;
            decided_[neighbour.atom] = true;
            search(from + 1, unpaired, energy + neighbour.energy);
            decided_[neighbour.atom] = false;
        }
        if (unpaired > 0) search(from + 1, unpaired - 1, energy - system_.atoms[from].h);
        decided_[from] = false;
    }

    const PiSystem& system_;
    std::vector<std::vector<Neighbour>> neighbours_;
    std::vector<bool> decided_;  // paired, unpaired, or not an atom of one electron
    double fixedEnergy_ = 0.0;   // of the atoms that give none or two electrons
    int oneElectronAtoms_ = 0;
    long steps_ = 0;
    std::optional<double> best_;
};

}  // namespace

ReferenceEnergy localizedReferenceEnergy(const MoleculeGraph& molecule, const PiSystem& system) {
    std::optional<double> lowest;
    if (allCarbonParameters(system)) {
        lowest = uniformReference(molecule, system);
    } else {
        lowest = KekuleSearch(system).lowest();
        if (!lowest)
            return {std::nullopt, "its Kekule structures take more than " + std::to_string(MAX_KEKULE_SEARCH_STEPS) +
                                      " steps to search"};
    }
    if (!lowest) return {std::nullopt, "no Kekule structure places the pi electrons as the pi system counts them"};
    return {lowest, ""};
}

}  // namespace pimol
