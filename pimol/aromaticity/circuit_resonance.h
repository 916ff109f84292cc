/*
 * Aihara's circuit resonance energies: what each circuit's term in the
 * characteristic polynomial adds to the pi energy.
 *
 * In the convention X = -x (X the eigenvalue of the matrix with h and k
 * themselves, positive bonding) and for electrons n_j in orbital j,
 *     A_r = 2 W_r sum_j n_j P_{G-r}(X_j) / P_G'(X_j),   W_r = prod of k over the circuit's bonds,
 * P the characteristic polynomial and G - r the graph without the circuit's
 * atoms; closed shells have n_j = 2, hence Aihara's 4. Where a level is
 * degenerate the quotient is its residue, summed over the level. A_r is in
 * |beta|, positive where the circuit stabilises (benzene's ring 2/9, an
 * antiaromatic ring negative), and is the first-order change of the pi energy
 * when the circuit's term is struck out of P_G, each level keeping its
 * electrons (the occupation rule's).
 *
 * Evaluation: by Jacobi's theorem on complementary minors,
 *     P_{G-r}(z) / P_G(z) = det [(z I - M)^-1]_rr = prod_i (z - y_i) / prod_j (z - x_j),
 * x the orbital energies and y those of the pi system without the circuit's
 * atoms. The residues at a run of levels that hold the same electrons are one
 * contour integral of that quotient around the run, by the trapezoidal rule
 * on a circle that crosses the real axis halfway across the gaps beside it;
 * the rule converges geometrically, and takes as many points as the
 * narrowest gap asks for a 1e-15 error. A degenerate level needs nothing of
 * its own, which is what the contour is for.
 */
#pragma once

#include <vector>

#include "pimol/aromaticity/circuits.h"
#include "pimol/engine/huckel.h"
#include "pimol/molecule/pi_system.h"

namespace pimol {

// Benzene's circuit resonance energy, 2/9 |beta|: the unit of ring currents and susceptibilities.
inline constexpr double BENZENE_CIRCUIT_RESONANCE = 2.0 / 9.0;

// A_r of every circuit, in |beta|, in the order given.
std::vector<double> circuitResonanceEnergies(const PiSystem& system, const CompoundResult& result,
                                             const std::vector<Circuit>& circuits);

}  // namespace pimol
