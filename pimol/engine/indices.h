/*
 * The classical Hueckel indices of a computed pi system: the delocalisation
 * energy, the frontier levels and their gap, the atom-atom polarisabilities,
 * Wheland's localisation energies and the frontier densities.
 *
 * Every energy is in units of |beta| and follows huckel.h: an orbital energy
 * is the x of E = alpha + x |beta|, negative for bonding, and E_pi is the sum
 * of n_i x_i over the orbitals. An index that does not exist for the molecule
 * is absent (nullopt, or an empty vector), and `undefined` then says why,
 * under the index's JSON name.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pimol/engine/huckel.h"
#include "pimol/engine/kekule_reference.h"
#include "pimol/results/levels.h"
#include "pimol/results/pi_results.h"

namespace pimol {

// The two costly indices' bounds, beyond which each is null with the reason. The
// polarisabilities cost R N^3 / 2 multiply-adds in R some 20 to 30 terms (polarizability.h),
// at the speed of a matrix product: a polyene of this many atoms takes 4.6 s with them and its
// localisation energies on one core, most of it the polarisabilities', and its report 36 MB.
inline constexpr int MAX_POLARIZABILITY_PI_ATOMS = 2000;
// The localisation energies cost one matrix product of N^2 K multiply-adds for every residual's
// filled orbitals (residual_levels.h, K = 291 columns) and a few roots a carbon at some four
// passes over the N poles each: a polyene of this many atoms takes 3.4 s with them and its
// calculation on one core.
inline constexpr int MAX_LOCALIZATION_PI_ATOMS = 3000;

// The indices of `result`, computed from `system`; `reference` is the molecule's localised reference.
HuckelIndices computeIndices(const PiSystem& system, const CompoundResult& result, const ReferenceEnergy& reference);

// The indices of `system`, with its localised reference (kekule_reference.h).
// No exception leaves it: an index whose computation throws (the memory running out) is absent,
// with the reason.
HuckelIndices computeMoleculeIndices(const PiSystem& system, const CompoundResult& result);

}  // namespace pimol
