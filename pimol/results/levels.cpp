/*
 * Levels and the frontier; see levels.h.
 */
#include "pimol/results/levels.h"

#include <cmath>

namespace pimol {

namespace {

constexpr double OCCUPATION_TOLERANCE = 1e-9;

// Whether any orbital of `level` passes `test`.
template <typename Test>
bool anyOf(const CompoundResult& compound, const EnergyLevel& level, Test test) {
    for (int i = level.first; i < level.first + level.size; ++i)
        if (test(compound.orbitals[i])) return true;
    return false;
}

FrontierLevel frontierLevel(const CompoundResult& compound, const EnergyLevel& level) {
    FrontierLevel frontier{{}, compound.orbitals[level.first].energy};
    for (int i = level.first; i < level.first + level.size; ++i)
        frontier.orbitals.push_back(compound.orbitals[i].number);
    return frontier;
}

}  // namespace

bool isFullOrbital(const OrbitalResult& orbital) { return orbital.occupation > ELECTRONS_PER_ORBITAL - OCCUPATION_TOLERANCE; }
bool isEmptyOrbital(const OrbitalResult& orbital) { return orbital.occupation < OCCUPATION_TOLERANCE; }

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
    std::vector<double> energies;
    for (const OrbitalResult& orbital : compound.orbitals) energies.push_back(orbital.energy);
    return levelsOf(energies, compound.decimals.levelTolerance);
}

Frontier frontierOf(const CompoundResult& compound) {
    Frontier frontier;
    for (const EnergyLevel& level : compoundLevels(compound)) {
        if (anyOf(compound, level, [](const OrbitalResult& o) { return !isEmptyOrbital(o); }))
            frontier.homo = frontierLevel(compound, level);
        if (anyOf(compound, level, [](const OrbitalResult& o) { return o.unpaired > OCCUPATION_TOLERANCE; }))
            frontier.somo = frontierLevel(compound, level);
        if (!frontier.lumo && anyOf(compound, level, isEmptyOrbital)) frontier.lumo = frontierLevel(compound, level);
    }
    if (frontier.homo && frontier.lumo) frontier.gap = frontier.lumo->energy - frontier.homo->energy;
    return frontier;
}

}  // namespace pimol
