/*
 * A reproducible basis for the orbitals of each level, whatever basis the
 * eigensolver returned or pinet printed; the engine's orbitals and the
 * pictures' are put in it by this one rule.
 *
 * Within a level of g orbitals any orthonormal basis of the same span is an
 * equally good answer, and which one a solver returns depends on rounding. So
 * each level is rotated into its echelon basis: going through the atoms in
 * order, the first atom with a coefficient in the level is the pivot of the
 * level's first orbital, which is the only orbital of the level with a
 * coefficient there, and that coefficient is positive; the next atom with a
 * coefficient in the remaining orbitals is the pivot of the second, and so
 * on. This basis is unique for the span. A level of one orbital thus has a
 * positive coefficient on its first atom with one. (The first orbital is the
 * level's part of its pivot's unit vector, P e_r normalised; each next one
 * the part of the next pivot's not yet spanned.)
 *
 * A coefficient of magnitude `clear` or less is not told from zero: no pivot
 * is taken there, and in a level of several orbitals the rotation leaves it
 * exactly zero, so that a node of the level is a node whatever rounding the
 * rotations mixed into it. How small that is comes of how the coefficients
 * are known (Decimals::clearCoefficient, pi_results.h).
 */
#pragma once

#include <span>
#include <vector>

#include "pimol/results/levels.h"

namespace pimol {

// One orbital's coefficients, one per pi atom, atom 1 first.
using CoefficientColumn = std::span<double>;

// Rotates the orbitals of one level, columns of one length, into the level's echelon basis.
void chooseEchelonBasis(std::span<const CoefficientColumn> level, double clear);

// Every degenerate level of `orbitals` (ascending energy) in its echelon basis, with the
// level tolerance and the clear-cut of `decimals`. A level of one orbital keeps its sign
// (the engine's is the echelon one already, and a transcript's is as pinet printed it); a
// level with an orbital that has no coefficients (the engine computed none for it) is left
// as it is. The engine's orbitals come out bit for bit as they went in.
void chooseDegenerateBasis(std::vector<OrbitalResult>& orbitals, const Decimals& decimals);

}  // namespace pimol
