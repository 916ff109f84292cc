/*
 * The rules every reader of a result shares, each stated once: which orbitals
 * form one degenerate level, which levels are the frontier (HOMO, SOMO,
 * LUMO) and their gap. (When a value prints as zero is common/shown_number.h.)
 */
#pragma once

#include <optional>
#include <vector>

#include "pimol/results/pi_results.h"

namespace pimol {

// An orbital holds at most two electrons, of opposite spins.
inline constexpr int ELECTRONS_PER_ORBITAL = 2;

// Whether an orbital holds two electrons, or none; an occupation is whole or an
// equal share of a whole number, and these absorb its rounding.
bool isFullOrbital(const OrbitalResult& orbital);
bool isEmptyOrbital(const OrbitalResult& orbital);

// A run of orbitals of equal energy: orbitals first to first + size - 1 of the ordered list.
struct EnergyLevel {
    int first = 0;
    int size = 0;
};

// The levels of `energies`, which are in ascending order: each energy within
// `tolerance` of the one before it joins that one's level.
std::vector<EnergyLevel> levelsOf(const std::vector<double>& energies, double tolerance);

// The levels of a compound's orbitals, within the tolerance of its decimals.
std::vector<EnergyLevel> compoundLevels(const CompoundResult& compound);

// The frontier levels. The engine fills each level evenly, so a level with an
// empty orbital is empty; pinet fills its orbitals in pairs, and a degenerate
// level it splits is then both the HOMO and the LUMO, with a gap of 0.
struct Frontier {
    std::optional<FrontierLevel> homo;  // the highest level holding electrons (an open shell's SOMO)
    std::optional<FrontierLevel> somo;  // the level holding unpaired electrons, in an open shell
    std::optional<FrontierLevel> lumo;  // the lowest level with an empty orbital
    std::optional<double> gap;          // E(LUMO) - E(HOMO), positive or 0; when both exist
};

Frontier frontierOf(const CompoundResult& compound);

// The same for orbitals in ascending order of energy, levels within `levelTolerance`.
Frontier frontierOf(const std::vector<OrbitalResult>& orbitals, double levelTolerance);

}  // namespace pimol
