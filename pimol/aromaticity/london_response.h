/*
 * Hueckel-London theory: the pi electrons' response to a magnetic field at
 * right angles to the molecule's plane, from the phases the field gives the
 * resonance integrals (Peierls' substitution, London's gauge).
 *
 * With the field pointing at the viewer and f its flux through unit area in
 * units of the flux quantum over 2 pi, bond p-q's element of M becomes
 *     m_pq(f) = -k_pq exp(i f s_pq),   s_pq = (x_p y_q - x_q y_p) / 2,
 * the places in units of the typical bond (the depiction's, y up), so that a
 * circuit's phases add up to f times its area. To second order in f, with
 * each level keeping its electrons n_j,
 *     E''(0) = sum_pq m''_pq P_pq + sum_{j,l} (n_j - n_l) |<j|M'|l>|^2 / (x_j - x_l),
 * (pairs of equal occupation give nothing, which keeps a degenerate level's
 * own pairs out), and the current through bond p -> q, dE/d(phase of p -> q),
 * is to first order in f
 *     J_pq = f 2 k_pq (s_pq P_pq + sum_{j,l} c_qj c_pl (n_j - n_l) <j|M'/i|l> / (x_j - x_l)),
 * P_pq the bond order: the phase's own first order and the orbitals'.
 * Both are given relative to benzene's, computed the same way on a regular
 * hexagon of unit bonds: the susceptibility -d^2E/dB^2 as E''(molecule) /
 * E''(benzene), positive diamagnetic (diatropic); the bond current in units
 * of benzene's ring current, positive where it flows from the bond's first atom
 * to its second with the sense a diatropic current has (clockwise, as
 * benzene's). A bridge carries none.
 */
#pragma once

#include <vector>

#include "pimol/aromaticity/circuits.h"
#include "pimol/engine/huckel.h"
#include "pimol/molecule/pi_system.h"

namespace pimol {

struct LondonResponse {
    double susceptibility = 0;          // relative to benzene's: 1 for benzene, negative paramagnetic
    std::vector<double> bondCurrents;   // one per bond of the pi system, first atom to second, benzene's 1
};

// The response of `result` (computed from `system`) with its atoms at `places`.
LondonResponse londonResponse(const PiSystem& system, const CompoundResult& result, const std::vector<PlanePoint>& places);

}  // namespace pimol
