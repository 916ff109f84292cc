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

// The localisation energies (one diagonalisation of order N^3 per carbon) and the
// polarisabilities (N^2 V products per occupied orbital) cost of order N^4: some 15 s at this
// many pi atoms, hours at calc's largest. Beyond it they are null, with the reason.
inline constexpr int MAX_COSTLY_INDEX_PI_ATOMS = 500;

// The indices of `result`, computed from `system`; `reference` is the molecule's localised reference.
HuckelIndices computeIndices(const PiSystem& system, const CompoundResult& result, const ReferenceEnergy& reference);

// The indices of `system`, with its localised reference (kekule_reference.h).
// No exception leaves it: an index whose computation throws (the memory running out) is absent,
// with the reason.
HuckelIndices computeMoleculeIndices(const PiSystem& system, const CompoundResult& result);

}  // namespace pimol
