/*
 * pimol's own simple Hueckel calculation of a perceived pi system, in double
 * precision, of up to MAX_CALC_PI_ATOMS atoms, with open and degenerate
 * shells filled by a stated rule.
 *
 * Conventions: an orbital energy is the x of E = alpha + x |beta| (beta < 0),
 * so a negative x is bonding, as pinet prints it. The matrix diagonalised has
 * -h_r on the diagonal and -k_rs for each bond.
 *
 * Occupation: orbitals fill by the aufbau rule. A degenerate level (energies
 * equal within DEGENERACY_TOLERANCE) that is partly filled shares its
 * electrons equally among its orbitals; its unpaired electrons follow Hund's
 * rule (maximum multiplicity), spread evenly over the level (occupation.h).
 * The orbitals of each level are given in a reproducible basis
 * (results/orbital_basis.h).
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pimol/molecule/pi_system.h"
#include "pimol/results/pi_results.h"

namespace pimol {

// Orbitals whose energies differ by at most this (in |beta|) form one level.
inline constexpr double DEGENERACY_TOLERANCE = COMPUTED_DECIMALS.levelTolerance;

// pimol's own calculation keeps the N x N matrix of the pi system and its
// eigenvectors in memory, some three times 8 N^2 bytes: 2.4 GB at this size,
// which takes minutes. A larger pi system is refused before any of it is made.
inline constexpr int MAX_CALC_PI_ATOMS = 10000;

// Throws Refusal, its subject the pi system's name, for a pi system of more than
// MAX_CALC_PI_ATOMS atoms.
void refuseBeyondCalc(const PiSystem& system);

// The orbitals whose coefficients a calculation gives: every one, or only those holding
// electrons (whole levels), which is all the densities, charges, bond orders, free valences
// and spin densities need; the empty orbitals' coefficients are then left empty, and the
// LAPACK solver carries back only the wanted vectors (a quarter of its time at large N).
enum class Coefficients { all, occupied };

// Computes the pi system's orbitals, occupations, densities, charges, bond
// orders and free valences as one compound; refuses it first as
// refuseBeyondCalc does. Whatever `coefficients` asks, the energies are the
// same bits, and every other value but the empty orbitals' coefficients the
// same to rounding.
CompoundResult computeHuckel(const PiSystem& system, Coefficients coefficients = Coefficients::all);

// The orbital energies x alone, ascending, from the same matrix: the cheaper part of computeHuckel.
std::vector<double> orbitalEnergies(const PiSystem& system);

}  // namespace pimol
