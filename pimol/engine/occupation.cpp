/*
 * The aufbau filling with equal shares in a partly filled degenerate level;
 * see occupation.h for the rule.
 */
#include "pimol/engine/occupation.h"

#include <algorithm>
#include <cstdio>

#include "pimol/engine/huckel.h"

namespace pimol {

namespace {

// Hund's rule: a level of `size` orbitals holding `electrons` has min(e, 2 size - e) unpaired.
int unpairedIn(int size, int electrons) { return std::min(electrons, ELECTRONS_PER_ORBITAL * size - electrons); }

}  // namespace

std::string occupationRule() {
    char tolerance[16];
    std::snprintf(tolerance, sizeof tolerance, "%g", DEGENERACY_TOLERANCE);
    return std::string("orbitals fill by the aufbau rule; a degenerate level (energies within ") + tolerance +
           " |beta|) that is partly filled shares its electrons equally, and its unpaired electrons follow Hund's "
           "rule (maximum multiplicity), spread evenly over the level";
}

Occupation occupy(const std::vector<EnergyLevel>& levels, int electrons) {
    Occupation occupation;
    int orbitals = levels.empty() ? 0 : levels.back().first + levels.back().size;
    occupation.electrons.assign(orbitals, 0.0);
    occupation.unpaired.assign(orbitals, 0.0);
    int remaining = electrons;
    for (const EnergyLevel& level : levels) {
        int taken = std::min(remaining, ELECTRONS_PER_ORBITAL * level.size);
        if (taken == 0) break;
        remaining -= taken;
        int unpaired = unpairedIn(level.size, taken);
        occupation.unpairedElectrons += unpaired;
        if (unpaired > 0 && level.size > 1) occupation.partlyFilled.push_back(level);
        // Equal shares: each orbital of the level holds taken / size, of which unpaired / size unpaired.
        for (int i = level.first; i < level.first + level.size; ++i) {
            occupation.electrons[i] = static_cast<double>(taken) / level.size;
            occupation.unpaired[i] = static_cast<double>(unpaired) / level.size;
        }
    }
    return occupation;
}

}  // namespace pimol
