/*
 * Levels and the frontier; see levels.h.
 */
#include "pimol/results/levels.h"

#include <cmath>

namespace pimol {

namespace {

// Absorbs rounding in computed occupations: 5e-10 still counts as empty, 2e-9 as occupied.
constexpr double OCCUPATION_TOLERANCE = 1e-9;

// Whether any orbital of `level` passes `test`.
template <typename Test>
bool anyOf(const std::vector<OrbitalResult>& orbitals, const EnergyLevel& level, Test test) {
    for (int i = level.first; i < level.first + level.size; ++i)
        if (test(orbitals[i])) return true;
    return false;
}

// Takes the energy of the level's first orbital, not a mean, and the orbitals' own numbers instead
// of their positions in the vector. The level must hold at least one orbital.
FrontierLevel frontierLevel(const std::vector<OrbitalResult>& orbitals, const EnergyLevel& level) {
    FrontierLevel frontier{{}, orbitals[level.first].energy};
    for (int i = level.first; i < level.first + level.size; ++i) frontier.orbitals.push_back(orbitals[i].number);
    return frontier;
}

std::vector<double> energiesOf(const std::vector<OrbitalResult>& orbitals) {
    std::vector<double> energies;
    for (const OrbitalResult& orbital : orbitals) energies.push_back(orbital.energy);
    return energies;
}

}  // namespace

bool isFullOrbital(const OrbitalResult& orbital) { return orbital.occupation > ELECTRONS_PER_ORBITAL - OCCUPATION_TOLERANCE; }
bool isEmptyOrbital(const OrbitalResult& orbital) { return orbital.occupation < OCCUPATION_TOLERANCE; }

// Energies must come in ascending order, since each is compared only with the one before it. Close
// steps therefore chain: with tolerance 0.1, the energies -1.0, -0.95, -0.87, 1.0 give {0, 3} and
// {3, 1}, although the first level spans 0.13.
std::vector<EnergyLevel> levelsOf(const std::vector<double>& energies, double tolerance) {
    std::vector<EnergyLevel> levels;
    for (int i = 0; i < static_cast<int>(energies.size()); ++i) {
        if (i > 0 && energies[i] - energies[i - 1] <= tolerance)
            ++levels.back().size;
        else
            levels.push_back({i, 1});
    }
    return levels;
}

std::vector<EnergyLevel> compoundLevels(const CompoundResult& compound) {
    return levelsOf(energiesOf(compound.orbitals), compound.decimals.levelTolerance);
}

// Going upwards, homo is overwritten by each level holding electrons and so ends at the highest,
// while lumo keeps the first match. Energies -2, -1, -1, 1, 1, 2 with the lower three orbitals
// filled give homo at -1 (two orbitals), lumo at 1 and a gap of 2.
Frontier frontierOf(const std::vector<OrbitalResult>& orbitals, double levelTolerance) {
    Frontier frontier;
    for (const EnergyLevel& level : levelsOf(energiesOf(orbitals), levelTolerance)) {
        if (anyOf(orbitals, level, [](const OrbitalResult& o) { return !isEmptyOrbital(o); }))
            frontier.homo = frontierLevel(orbitals, level);
        if (anyOf(orbitals, level, [](const OrbitalResult& o) { return o.unpaired > OCCUPATION_TOLERANCE; }))
            frontier.somo = frontierLevel(orbitals, level);
        if (!frontier.lumo && anyOf(orbitals, level, isEmptyOrbital)) frontier.lumo = frontierLevel(orbitals, level);
    }
    // With no electrons, or no empty orbital, one side is missing and the gap stays absent.
    if (frontier.homo && frontier.lumo) frontier.gap = frontier.lumo->energy - frontier.homo->energy;
    return frontier;
}

Frontier frontierOf(const CompoundResult& compound) {
    return frontierOf(compound.orbitals, compound.decimals.levelTolerance);
}

}  // namespace pimol
