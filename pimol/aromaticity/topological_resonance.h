/*
 * Aihara's topological resonance energy and the topological bond resonance
 * energies: what the pi energy owes to the graph's circuits, all of them at
 * once or those through one bond.
 *
 * Every energy is in |beta|, positive where the circuits stabilise (aromatic),
 * negative where they destabilise (antiaromatic). Both sides of a difference
 * hold the molecule's electrons, filled by pimol's occupation rule
 * (occupation.h), so open shells and ions follow the rule calc fills them by.
 *   TRE = E_ref - E_pi, E_pi the sum of n_j x_j over the orbitals and E_ref the
 *         same over the roots of the matching polynomial (reference_roots.h);
 *         benzene 0.2726.
 *   %TRE = 100 TRE / |E_ref|, E_ref being negative for bonding in huckel.h's
 *         sign (benzene's -7.7274, so 3.528 %).
 *   BRE(p-q) = E_pi(G with m_pq times i, m_qp times -i) - E_pi(G): the phase
 *         strikes out the term of every circuit through the bond and keeps
 *         every matching's; benzene 0.2726 for each bond, a bridge 0.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pimol/engine/huckel.h"
#include "pimol/molecule/pi_system.h"

namespace pimol {

// One complex diagonalisation per bond in a ring, of order N^3 each: some 5 s at this many pi
// atoms. Beyond it the bond resonance energies are not computed.
inline constexpr int MAX_BOND_RESONANCE_PI_ATOMS = 200;

// The pi energy, sum of n_j x_j, of `energies` (any order) filled with `electrons` by the rule.
double filledEnergy(std::vector<double> energies, int electrons);

// TRE, as above, from the molecule's pi energy and its reference spectrum.
double topologicalResonanceEnergy(const CompoundResult& result, const std::vector<double>& referenceRoots);

// BRE of every bond of the pi system, in its order; a bond in no ring gives exactly 0.
std::vector<double> topologicalBondResonanceEnergies(const PiSystem& system, const CompoundResult& result);

}  // namespace pimol
