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
 * (orbital_basis.h).
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pimol/molecule/pi_system.h"

namespace pimol {

// Orbitals whose energies differ by at most this (in |beta|) form one level.
inline constexpr double DEGENERACY_TOLERANCE = 1e-6;

struct CalcOrbital {
    int number = 0;                    // 1 = lowest
    double energy = 0;                 // x in E = alpha + x |beta|
    double occupation = 0;             // electrons in it, 0 to 2, fractional in a shared level
    double unpaired = 0;               // of those, the unpaired (alpha-spin) part
    std::vector<double> coefficients;  // one per pi atom, atom 1 first
};

struct CalcAtom {
    int number = 0;                         // 1 to N, as numbered in the pi system
    std::string element;
    std::string type;                       // the parameter row's type name ("C" for carbon)
    int electrons = 0;                      // pi electrons the atom gives
    int formalCharge = 0;
    double h = 0;
    double density = 0;                     // pi-electron density q_r = sum_i n_i c_ir^2
    double netCharge = 0;                   // electrons + formalCharge - density
    std::optional<double> freeValence;      // sqrt(3) - sum of bond orders (pinet: 1.732 - sum); carbon only
    double spinDensity = 0;                 // sum_i u_i c_ir^2 over the unpaired parts u_i
    ParameterSource source;                 // the set and row of h
};

struct CalcBond {
    int first = 0;  // pi-atom numbers, first < second
    int second = 0;
    double k = 1;
    double order = 0;  // p_rs = sum_i n_i c_ir c_is
    ParameterSource source;  // the set and row of k
};

struct CalcLevelWarning {
    double energy = 0;
    int orbitals = 0;      // members of the degenerate level
    double electrons = 0;  // electrons shared among them
};

struct CalcResult {
    std::string name;
    int electrons = 0;
    int charge = 0;                   // the pi atoms' formal charges together, the sum of their net charges
    double totalPiEnergy = 0;         // sum_i n_i x_i
    int multiplicity = 1;             // unpaired electrons + 1
    std::vector<CalcOrbital> orbitals;  // ascending energy
    std::vector<CalcAtom> atoms;
    std::vector<CalcBond> bonds;
    std::vector<CalcLevelWarning> partlyFilledLevels;  // degenerate levels left partly filled
};

// pimol's own calculation keeps the N x N matrix of the pi system and its
// eigenvectors in memory, some three times 8 N^2 bytes: 2.4 GB at this size,
// which takes minutes. A larger pi system is refused before any of it is made.
inline constexpr int MAX_CALC_PI_ATOMS = 10000;

// Throws Refusal, its subject the pi system's name, for a pi system of more than
// MAX_CALC_PI_ATOMS atoms.
void refuseBeyondCalc(const PiSystem& system);

// Computes the pi system's orbitals, occupations and indices; refuses it first
// as refuseBeyondCalc does.
CalcResult computeHuckel(const PiSystem& system);

// The orbital energies x alone, ascending, from the same matrix: the cheaper part of computeHuckel.
std::vector<double> orbitalEnergies(const PiSystem& system);

}  // namespace pimol
