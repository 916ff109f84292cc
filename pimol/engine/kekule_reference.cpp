/*
 * The localised reference E_ref; see kekule_reference.h for the sum. RDKit's
 * Kekule form of the molecule serves when every structure gives the same sum;
 * otherwise the structures are searched here on the pi system, where RDKit's
 * ResonanceMolSupplier would move charges and lone pairs about at a cost with
 * no bound (over 20 s for the hydroxytropylium [cH+]1ccc(O)ccc1, minutes for
 * C60).
 */
#include "pimol/engine/kekule_reference.h"

#include <GraphMol/MolOps.h>
#include <GraphMol/RWMol.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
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

std::unique_ptr<RDKit::RWMol> kekuleForm(const RDKit::ROMol& molecule) {
    auto form = std::make_unique<RDKit::RWMol>(molecule);
    RDKit::MolOps::Kekulize(*form, true);
    return form;
}

}  // namespace

ReferenceEnergy localizedReferenceEnergy(const RDKit::ROMol& molecule, const PiSystem& system) {
    std::optional<double> lowest;
    if (allCarbonParameters(system)) {
        PiLookup lookup(system);
        lowest = structureEnergy(*kekuleForm(molecule), system, lookup);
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
