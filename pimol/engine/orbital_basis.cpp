/*
 * The echelon basis of each level, built from plane (Givens) rotations of the
 * level's columns; see orbital_basis.h for the rule. Rotations keep the
 * columns orthonormal and their span the level's.
 */
#include "pimol/engine/orbital_basis.h"

#include <cmath>

namespace pimol {

namespace {

// Rotates columns p and q so that row `atom` of column q becomes 0 and that of column p
// becomes r = hypot(a_p, a_q) >= 0:
//   col_p' =  c col_p + s col_q,   col_q' = -s col_p + c col_q,   c = a_p / r, s = a_q / r.
void rotateInto(Eigen::MatrixXd& coefficients, int atom, int p, int q) {
    double r = std::hypot(coefficients(atom, p), coefficients(atom, q));
    if (r == 0.0) return;
    double c = coefficients(atom, p) / r;
    double s = coefficients(atom, q) / r;
    Eigen::VectorXd columnP = coefficients.col(p);
    coefficients.col(p) = c * columnP + s * coefficients.col(q);
    coefficients.col(q) = -s * columnP + c * coefficients.col(q);
}

// The coefficients of `atom` in columns from to end - 1, as one length.
double lengthAt(const Eigen::MatrixXd& coefficients, int atom, int from, int end) {
    return coefficients.row(atom).segment(from, end - from).norm();
}

void echelonLevel(Eigen::MatrixXd& coefficients, const EnergyLevel& level) {
    int end = level.first + level.size;
    int pivotColumn = level.first;
    for (int atom = 0; atom < coefficients.rows() && pivotColumn < end; ++atom) {
        if (lengthAt(coefficients, atom, pivotColumn, end) <= PIVOT_THRESHOLD) continue;
        for (int other = pivotColumn + 1; other < end; ++other) rotateInto(coefficients, atom, pivotColumn, other);
        // With a single column left no rotation ran: its sign alone makes the pivot positive.
        if (coefficients(atom, pivotColumn) < 0.0) coefficients.col(pivotColumn) *= -1.0;
        ++pivotColumn;
    }
}

}  // namespace

void chooseEchelonBasis(Eigen::MatrixXd& coefficients, const std::vector<EnergyLevel>& levels) {
    for (const EnergyLevel& level : levels) echelonLevel(coefficients, level);
}

}  // namespace pimol
