/*
 * The threshold Jacobi diagonaliser: plane rotations in cyclic sweeps over the
 * upper triangle of the N x N block of elementMatrix, each rotation taken only
 * for an element whose magnitude has reached the current level's threshold.
 * The threshold falls by the factor N from level to level; a level ends with a
 * sweep that rotates nothing, and the last level is the first whose threshold
 * is not above 1.0E-8 times the starting off-diagonal norm. Afterwards root i
 * is elementMatrix(i, i) and its coefficient vector is column i of
 * coefficientMatrix, unsorted.
 *
 * Invariant: after every rotation both triangles of the block of elementMatrix
 * are equal again, and coefficientMatrix is the product of the rotations so
 * far, applied to the unit matrix it starts as.
 *
 * Two things end the run instead of the iteration: an off-diagonal norm beyond
 * the float range, which would make every threshold infinite and leave the
 * matrix unrotated, and more than MAX_SWEEPS sweeps, which only rotations that
 * rounding leaves without effect reach (a coupling far below the difference of
 * its diagonal elements, say 1 against 2.0E38, whose sine rounds to zero or to
 * a subnormal too coarse to remove it). Once the norm is finite, rotations
 * keep the off-diagonal elements within it and no element can overflow.
 *
 * Precision: every stored quantity is a float. Each formula is carried in the
 * x87 extended type (Extended, 64-bit significand) and rounded once, when its
 * result is stored; a product of two floats is exact there. The formulas are
 * evaluated left to right as written, a square x^2 as x * x.
 */
#include <cmath>

#include "console/extended.h"
#include "console/message_text.h"
#include "console/records.h"
#include "piroot/stages.h"

namespace piroot {

using namespace console;

namespace {

// The float nearest 1.0E-8; it decides the last level for some matrices.
constexpr float FINAL_THRESHOLD_FACTOR = 1.0E-8f;

// Far above what a convergent iteration needs: at most 29 sweeps were measured over orders 1
// to 20, from chains and rings to dense matrices with elements from 1.0E-18 to 1.0E18.
constexpr std::int32_t MAX_SWEEPS = 1000;
constexpr MessageText NO_CONVERGENCE = message(GIVEN_UP_START, "no convergence after ", MAX_SWEEPS, " sweeps");

constexpr MessageText BEYOND_RANGE = message(GIVEN_UP_START, "values beyond the single-precision range");

bool rotatedInSweep = false;  // set by every rotation, cleared at the start of every sweep
std::int32_t sweepsTaken = 0;  // sweeps of the current iteration, over all its levels

// The sum over i, j = 1..N, j != i, of a(i, j) * a(i, j): both triangles, so every
// off-diagonal pair counts twice. The running sum is rounded to a float after each addition.
float offDiagonalSquares() {
    float sum = 0.0f;
    for (std::int32_t i = 1; i <= dimension; ++i) {
        for (std::int32_t j = 1; j <= dimension; ++j) {
            if (j == i) continue;
            sum = static_cast<float>(Extended{sum} + Extended{elementMatrix(i, j)} * elementMatrix(i, j));
        }
    }
    return sum;
}

// (x, y) <- (x c - y s, x s + y c); both results come from the old x and y, each rounded
// once when stored.
void rotateTwo(float& x, float& y, Extended c, Extended s) {
    const Extended oldX = x;
    const Extended oldY = y;
    x = static_cast<float>(oldX * c - oldY * s);
    y = static_cast<float>(oldX * s + oldY * c);
}

// Rows p and q of elementMatrix outside the pivot, and columns p and q of coefficientMatrix.
void rotateRowsAndColumns(std::int32_t p, std::int32_t q, Extended c, Extended s) {
    for (std::int32_t i = 1; i <= dimension; ++i) {
        if (i != p && i != q) rotateTwo(elementMatrix(p, i), elementMatrix(q, i), c, s);
        rotateTwo(coefficientMatrix(i, p), coefficientMatrix(i, q), c, s);
    }
}

// The pivot, all three from the old a(p, p), a(q, q), a(p, q) and the stored c and s:
//   a(p, p) = a(p, p) c^2 + a(q, q) s^2 - 2 a(p, q) s c
//   a(q, q) = a(p, p) s^2 + a(q, q) c^2 + 2 a(p, q) s c
//   a(p, q) = (a(p, p) - a(q, q)) s c + a(p, q) (c^2 - s^2)
// stored in that order, then a(q, p) = a(p, q). The new a(p, q) is what the formula gives,
// so a rounding remainder stays there for a later sweep to meet.
void rotatePivot(std::int32_t p, std::int32_t q, Extended c, Extended s) {
    const Extended app = elementMatrix(p, p);
    const Extended aqq = elementMatrix(q, q);
    const Extended apq = elementMatrix(p, q);
    elementMatrix(p, p) = static_cast<float>(app * (c * c) + aqq * (s * s) - 2 * apq * s * c);
    elementMatrix(q, q) = static_cast<float>(app * (s * s) + aqq * (c * c) + 2 * apq * s * c);
    elementMatrix(p, q) = static_cast<float>((app - aqq) * s * c + apq * (c * c - s * s));
    elementMatrix(q, p) = elementMatrix(p, q);
}

// Copies the rotated rows p and q into columns p and q.
void restoreSymmetry(std::int32_t p, std::int32_t q) {
    for (std::int32_t i = 1; i <= dimension; ++i) {
        elementMatrix(i, p) = elementMatrix(p, i);
        elementMatrix(i, q) = elementMatrix(q, i);
    }
}

// One cyclic sweep at the current threshold: the pairs (1,2), (1,3), (2,3), (1,4), ...,
// column by column of the upper triangle. An element exactly 0.0 or below the threshold in
// magnitude is passed over; every pair sees the rotations made before it in the sweep.
void sweep() {
    rotatedInSweep = false;
    for (std::int32_t q = 2; q <= dimension; ++q) {
        for (std::int32_t p = 1; p < q; ++p) {
            const float a = elementMatrix(p, q);
            if (a == 0.0f || std::fabs(a) < threshold) continue;
            rotatePair(p, q);
        }
    }
}

// Sweeps at one threshold until a sweep rotates nothing.
void completeLevel() {
    do {
        if (++sweepsTaken > MAX_SWEEPS) abandonRun(NO_CONVERGENCE.view());
        sweep();
    } while (rotatedInSweep);
}

}  // namespace

// One rotation in the plane (p, q), 1 <= p < q <= N, that annihilates a(p, q):
//   lambda = -a(p, q),  mu = 0.5 (a(p, p) - a(q, q)),  sigma = +1 if mu >= 0 else -1
//   omega = sigma lambda / sqrt(lambda^2 + mu^2)
//   s = omega / sqrt(sqrt(1 - omega^2) 2 + 2),  c = sqrt(1 - s^2)
// omega and s are stored as floats, but the next formula divides or multiplies with the
// unrounded value where marked; lambda, mu, sigma, omega, s and c are each a float.
void rotatePair(std::int32_t p, std::int32_t q) {
    rotatedInSweep = true;
    const float lambda = -elementMatrix(p, q);
    const float mu = static_cast<float>(Extended{0.5} * (Extended{elementMatrix(p, p)} - elementMatrix(q, q)));
    const float sigma = mu >= 0.0f ? 1.0f : -1.0f;
    const Extended omegaUnrounded =
        Extended{sigma} * lambda / std::sqrt(Extended{lambda} * lambda + Extended{mu} * mu);
    const float omega = static_cast<float>(omegaUnrounded);
    // The unrounded omega on top; 1 - omega^2 from the stored omega.
    const Extended sUnrounded = omegaUnrounded / std::sqrt(std::sqrt(1 - Extended{omega} * omega) * 2 + 2);
    const float s = static_cast<float>(sUnrounded);
    // The unrounded s times the stored s.
    const float c = static_cast<float>(std::sqrt(1 - sUnrounded * s));
    rotateRowsAndColumns(p, q, c, s);
    rotatePivot(p, q, c, s);
    restoreSymmetry(p, q);
}

// Diagonalises the N x N block of elementMatrix in place, accumulating the rotations in
// coefficientMatrix (the unit matrix on entry). offDiagonalNorm is the square root of the
// float sum of squares; finalThreshold = offDiagonalNorm * 1.0E-8f, rounded once; each level
// starts with threshold = threshold / N, N held as a float. The levels go on while
// threshold - finalThreshold > 0. A norm beyond the float range would make every threshold
// infinite, so that nothing were rotated.
void thresholdJacobi() {
    const float order = static_cast<float>(dimension);
    sweepsTaken = 0;
    offDiagonalNorm = static_cast<float>(std::sqrt(Extended{offDiagonalSquares()}));
    if (!std::isfinite(offDiagonalNorm)) abandonRun(BEYOND_RANGE.view());
    finalThreshold = static_cast<float>(Extended{offDiagonalNorm} * FINAL_THRESHOLD_FACTOR);
    threshold = offDiagonalNorm;
    do {
        threshold = static_cast<float>(Extended{threshold} / order);
        completeLevel();
    } while (Extended{threshold} - finalThreshold > 0);
}

}  // namespace piroot
