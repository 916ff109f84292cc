/*
 * The orbital energies of a pi system with one atom r taken out (Wheland's
 * residual), from the whole system's own spectrum rather than a
 * diagonalisation of their own.
 *
 * With the whole system's energies x_j and coefficients c_jr on r, the
 * residual's energies y are the roots of the secular equation
 *     f(y) = sum_j w_j / (x_j - y) = 0,   w_j = c_jr^2,
 * (f is the r,r element of the resolvent, whose poles the residual's matrix
 * no longer has), together with every x_j whose w_j is zero (an orbital with
 * a node at r survives unchanged). Between two neighbouring poles of nonzero
 * weight f rises from -inf to +inf, so exactly one root lies between them:
 * the residual's N - 1 energies interlace the whole system's N. A degenerate
 * level of g orbitals, whatever basis its coefficients are in, keeps g - 1 of
 * them where it is: its poles coincide, and the roots between them with them.
 *
 * Each root is found by the rational "middle way" of LAPACK's secular
 * solvers: near the current estimate, the poles at or below the interval are
 * modelled by one pole at its lower end, those above by one at its upper end,
 * each matching value and slope, and the model's root is the next estimate;
 * it converges quadratically, within a bracket that the sign of f keeps, and
 * falls back to bisection outside it. Each estimate costs one pass over the
 * poles (O(N)), some four a root, so the lowest roots of one residual cost
 * O(N^2) and those of every carbon's O(N^3), against O(N^4) for a
 * diagonalisation of each.
 *
 * Precision: the estimate is carried as its distance from the nearer pole,
 * so a root close to a pole (a small weight) keeps its relative precision;
 * the roots agree with a direct diagonalisation of the residual to some
 * 1e-13 |beta|.
 */
#pragma once

#include <Eigen/Dense>

#include <vector>

namespace pimol {

// A pole of weight at most this counts as none: its orbital has a node at r
// (by symmetry, or to the rounding of its coefficients, some 1e-17), and its
// energy is the residual's too. Its root would lie within w / |f| of it.
inline constexpr double NODE_WEIGHT = 1e-24;

// Two poles closer than this (a degenerate level split by rounding) hold
// their root between them, within this of either: it is taken as their
// midpoint without a search.
inline constexpr double POLE_SEPARATION = 1e-12;

// The lowest energies of the residual without atom r, ascending: at least `count` of them and
// then on to the end of the last one's level (energies within `levelTolerance` of their
// neighbour), or all N - 1 where there are fewer. `energies` are the whole system's, ascending;
// `weights` their coefficients on r, squared. Every energy in units of |beta|.
std::vector<double> lowestResidualEnergies(const Eigen::VectorXd& energies, const Eigen::VectorXd& weights, int count,
                                           double levelTolerance);

}  // namespace pimol
