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

// The same from the residual's energy number `first` (from 0) on: the lower ones are not given,
// and their roots are found only where a node's place among them needs it.
std::vector<double> residualEnergiesFrom(const Eigen::VectorXd& energies, const Eigen::VectorXd& weights, int first,
                                         int count, double levelTolerance);

/*
 * The sum of a residual's lowest k energies without its roots, for every
 * atom at once: a contour integral of the secular function.
 *
 * With a = x_k, the whole system's energy number k (from 0), the residual's
 * energies interlace the whole system's, y_k-1 <= x_k <= y_k, so its k lowest
 * are those below a. Shifted to d_j = x_j - a, F(w) = w f(a + w) =
 * sum_j w_j w / (w - d_j) (weights normalised to sum 1) tends to 1 at
 * infinity as 1 + m_1/w + m_2/w^2 + ..., m_i = sum_j w_j d_j^i; its zeros
 * are the y - a, its poles the d_j != 0 (the pole at d_k = 0 is cancelled by
 * the factor w). The argument principle around the half plane Re w < 0, with
 * the arc at infinity giving -m_1/2 and integration by parts along the
 * imaginary axis, gives
 *     sum_{i<k} (y_i - a) - sum_{j<k} (x_j - a)
 *         = -m_1/2 - (1/pi) int_0^inf log|F(it)| dt,
 *     |F(it)| from Re F = sum_j w_j t^2 / (t^2 + d_j^2) > 0 (a sum of positive
 *     terms, without cancellation) and Im F = -sum_j w_j t d_j / (t^2 + d_j^2).
 * (A zero or pole at a itself adds nothing to either side.) F's zeros and
 * poles lie on the imaginary t axis, so in s = ln t the integrand is analytic
 * in the strip |Im s| < pi/2 whatever the scales: the trapezoid rule in s
 * with step h errs by some exp(-pi^2 / h), and the rule of step 2h (every
 * other point) by its square root, which estimates the error. The rule runs
 * from t = 1e-15 (below it the integrand, at most a logarithm, adds less than
 * 1e-13) to T = e^8, beyond which
 *     int_T^inf log|F(it)| dt = -L_2/T + L_4/(3 T^3) - ...,
 *     L_2 = m_2 - m_1^2/2,  L_4 = m_4 - m_1 m_3 - m_2^2/2 + m_1^2 m_2 - m_1^4/4
 * (the even terms of log F's expansion in 1/w). Every F(it) of every atom is
 * one matrix product: the squared coefficients (atoms x orbitals) times the
 * orbitals' terms at each point, N^2 K for K points, against the N^3 passes of
 * the roots.
 */
// An estimate at most this leaves an error of some 1e-12 (measured: 3e-12 at most on random,
// degenerate and widely spread graphs); beyond it a sum is not to be trusted.
inline constexpr double TRUSTED_SUM_ESTIMATE = 1e-6;

struct ResidualSums {
    Eigen::VectorXd sums;    // sum_{i<k} y_i, one an atom
    // Each one's error estimate: the two rules' difference (the fine rule's error is of the order
    // of its square) and a bound on the tail's neglected term.
    Eigen::VectorXd errors;
};

// `energies` ascending, `squares` the coefficients squared (one row an atom, one column an
// orbital), 0 <= `k` < N.
ResidualSums lowestResidualSums(const Eigen::VectorXd& energies, const Eigen::MatrixXd& squares, int k);

}  // namespace pimol
