/*
 * A reproducible basis for the orbitals of each level, whatever basis the
 * eigensolver returned.
 *
 * Within a level of g orbitals any orthonormal basis of the same span is an
 * equally good answer, and which one a solver returns depends on rounding. So
 * each level is rotated into its echelon basis: going through the atoms in
 * order, the first atom with a coefficient in the level (of magnitude above
 * PIVOT_THRESHOLD) is the pivot of the level's first orbital, which is the only
 * orbital of the level with a coefficient there, and that coefficient is
 * positive; the next atom with a coefficient in the remaining orbitals is the
 * pivot of the second, and so on. This basis is unique for the span. A level
 * of one orbital thus has a positive coefficient on its first atom with one.
 */
#pragma once

#include <Eigen/Dense>

#include <vector>

#include "pimol/engine/occupation.h"

namespace pimol {

// A coefficient of this magnitude or less counts as zero when a pivot is sought.
inline constexpr double PIVOT_THRESHOLD = 1e-8;

// Rotates the columns of `coefficients` (one orbital a column, one atom a row) within each
// level into the level's echelon basis.
void chooseEchelonBasis(Eigen::MatrixXd& coefficients, const std::vector<EnergyLevel>& levels);

}  // namespace pimol
