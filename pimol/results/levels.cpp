/*
 * Levels and the frontier; see levels.h.
 */
#include "pimol/results/levels.h"

#include <cmath>

namespace pimol {

namespace {

constexpr double OCCUPATION_TOLERANCE = 1e-9;

enum class Filling { empty, partly, full };

Filling fillingOf(const CompoundResult& compound, const EnergyLevel& level) {
    bool full = true;
    bool empty = true;
    for (int i = level.first; i < level.first + level.size; ++i) {
        full = full && isFullOrbital(compound.orbitals[i]);
        empty = empty && isEmptyOrbital(compound.orbitals[i]);
    }
    return full ? Filling::full : empty ? Filling::empty : Filling::partly;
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
        Filling filling = fillingOf(compound, level);
        if (filling != Filling::empty) frontier.homo = frontierLevel(compound, level);
        if (filling == Filling::partly) frontier.somo = frontierLevel(compound, level);
        if (filling == Filling::empty && !frontier.lumo) frontier.lumo = frontierLevel(compound, level);
    }
    if (frontier.homo && frontier.lumo) frontier.gap = frontier.lumo->energy - frontier.homo->energy;
    return frontier;
}

}  // namespace pimol
