/*
 * The atom-atom polarisabilities of a closed shell,
 *
 *   pi_rs = 4 sum_i(occupied) sum_j(empty) c_ir c_is c_jr c_js K_ij,   K_ij = 1 / (x_j - x_i),
 *
 * in 1/|beta| (x_j - x_i >= the HOMO-LUMO gap > 0), by one of two routes:
 *
 * - the sum itself: pi = 4 sum_i F_i F_i^T with F_i(r, j) = c_ir c_jr sqrt(K_ij), symmetric
 *   rank updates of N^2 O V / 2 multiply-adds in all (order N^4), for N atoms, O occupied and
 *   V empty orbitals;
 * - a low-rank form of K: the O x V matrix K has singular values that fall off exponentially,
 *   at a rate set by log(width / gap) alone (width: the distance from the lowest occupied to the
 *   highest empty level), so a few terms, R of them, give K = sum_k u_k v_k^T + E with every
 *   |E_ij| <= CAUCHY_TOLERANCE. Then
 *     pi = 4 sum_k A_k o B_k,   A_k = C_occ diag(u_k) C_occ^T,   B_k = C_emp diag(v_k) C_emp^T
 *   (o the elementwise product), R pairs of rank updates of N^2 (O + V) / 2 multiply-adds
 *   (order R N^3): a 500-atom polyene takes R = 19 against O V / N = 125 for the sum.
 *   It is taken where it costs less than the sum.
 *
 * The two agree to 4e-12: the low-rank form's error in pi_rs is 4 sum_ij c_ir c_is c_jr c_js E_ij,
 * at most 4 max|E| (sum_i |c_ir c_is|) (sum_j |c_jr c_js|) <= 4 CAUCHY_TOLERANCE, each sum being at
 * most 1 by Cauchy-Schwarz (a row of the orthogonal coefficient matrix is a unit vector).
 */
#pragma once

#include <Eigen/Dense>

#include <optional>

namespace pimol {

// The largest entry left out of K's low-rank form, its rounding included: pi_rs is then within
// 4 times this (4e-12) of the sum.
inline constexpr double CAUCHY_TOLERANCE = 1e-12;

// Orbitals side by side: their coefficients, one column an orbital (N rows), and their energies x.
struct OrbitalColumns {
    Eigen::MatrixXd coefficients;
    Eigen::VectorXd energies;
};

// K = u v^T + E: the vectors u_k (O rows) and v_k (V rows), one column a term.
struct CauchyFactors {
    Eigen::MatrixXd occupied;
    Eigen::MatrixXd empty;
};

// pi (N x N, symmetric) by whichever route costs less.
Eigen::MatrixXd polarizabilityMatrix(const OrbitalColumns& occupied, const OrbitalColumns& empty);

// The sum, term by term in symmetric rank updates.
Eigen::MatrixXd summedPolarizabilities(const OrbitalColumns& occupied, const OrbitalColumns& empty);

// K's low-rank form for these occupied and empty energies, or nothing when it would take as many
// terms as make it cost as much as the sum: a small system, or a gap so small (below some 7e-4)
// that the rounding of K's largest entries, of the order of eps / gap, keeps the error bound
// above CAUCHY_TOLERANCE.
std::optional<CauchyFactors> cauchyFactors(const Eigen::VectorXd& occupied, const Eigen::VectorXd& empty);

// pi from K's low-rank form.
Eigen::MatrixXd lowRankPolarizabilities(const OrbitalColumns& occupied, const OrbitalColumns& empty,
                                        const CauchyFactors& factors);

}  // namespace pimol
