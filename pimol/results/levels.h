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

// A level is full when each of its orbitals holds two electrons, empty when
// none holds any, and partly filled otherwise (at most one is, in an open
// shell, and a level pinet's pairwise filling splits).
struct Frontier {
    std::optional<FrontierLevel> homo;  // the highest level holding electrons (an open shell's SOMO)
    std::optional<FrontierLevel> somo;  // the partly filled level
    std::optional<FrontierLevel> lumo;  // the lowest empty level
    std::optional<double> gap;          // E(LUMO) - E(HOMO), positive; when both exist
};

Frontier frontierOf(const CompoundResult& compound);

}  // namespace pimol
