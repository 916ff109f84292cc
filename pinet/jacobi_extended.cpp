/*
 * The reference form of the topology program's cyclic Jacobi diagonaliser:
 * the sweeps of jacobi.cpp, worked on the shared storage itself, with every
 * formula evaluated in the x87 extended type, left to right as written, and
 * rounded to float once, when it is stored. The program's own diagonaliser
 * must give the same bits; the tests and benchmarks compare the two.
 *
 * M is spread over two arrays: its diagonal M(i, i) is eigenvalues(i), and its
 * off-diagonal element M(i, j) = M(j, i) is huckelMatrix(max(i, j), min(i, j)),
 * in the strictly lower triangle; nothing here reads or writes the parent's
 * upper triangle and diagonal.
 */
#include <cmath>

#include "console/extended.h"
#include "console/records.h"
#include "pinet/jacobi.h"
#include "pinet/rotation_arithmetic.h"

namespace pinet {

using namespace console;

namespace {

// Where element (row, column) lives; a pointer one past the last column is allowed.
float* at(OrbitalMatrix& matrix, int row, int column) {
    return matrix.element + (column - 1) * MAX_ORBITALS + (row - 1);
}

void setUnitMatrix(int order, OrbitalMatrix& matrix) {
    for (int column = 1; column <= order; ++column) {
        for (int row = 1; row <= order; ++row) matrix(row, column) = 0.0f;
        matrix(column, column) = 1.0f;
    }
}

// The couplings of every other atom k with i and j: P' = c P - s Q, Q' = s P + c Q, where P
// couples k with i and Q couples k with j, each stored in the strictly lower triangle:
//   k < i:      P = huckelMatrix(i, k), Q = huckelMatrix(j, k)   along rows i and j
//   i < k < j:  P = huckelMatrix(k, i), Q = huckelMatrix(j, k)   down column i, along row j
//   k > j:      P = huckelMatrix(k, i), Q = huckelMatrix(k, j)   down columns i and j
void rotateCouplings(int order, OrbitalMatrix& huckelMatrix, int i, int j, Rotation rotation) {
    constexpr int ROW = MAX_ORBITALS;  // the step from one column to the next
    ExtendedArithmetic::rotateElements({at(huckelMatrix, i, 1), ROW, at(huckelMatrix, j, 1), ROW, i - 1}, rotation);
    ExtendedArithmetic::rotateElements({at(huckelMatrix, i + 1, i), 1, at(huckelMatrix, j, i + 1), ROW, j - i - 1},
                                       rotation);
    ExtendedArithmetic::rotateElements({at(huckelMatrix, j + 1, i), 1, at(huckelMatrix, j + 1, j), 1, order - j},
                                       rotation);
}

float sweep(int order, OrbitalMatrix& huckelMatrix, OrbitalVector& eigenvalues,
            OrbitalMatrix& eigenvectors, float rotationThreshold) {
    float sweepMaximum = 0.0f;
    for (int j = 2; j <= order; ++j) {
        for (int i = 1; i < j; ++i) {
            float dj = eigenvalues(j);
            float di = eigenvalues(i);
            float a = huckelMatrix(j, i);
            Extended square = Extended(a) * a;
            float q = static_cast<float>(square);
            if (!std::isfinite(q)) abandonRun(BEYOND_FLOAT_RANGE.view());
            if (square > sweepMaximum) sweepMaximum = q;
            if (!(q > rotationThreshold)) continue;
            Rotation rotation = ExtendedArithmetic::rotationFor(di, dj, a, q);
            ExtendedArithmetic::rotateElements({at(eigenvectors, 1, i), 1, at(eigenvectors, 1, j), 1, order}, rotation);
            rotateCouplings(order, huckelMatrix, i, j, rotation);
            RotatedDiagonal diagonal = rotatedDiagonal(di, dj, a, rotation);
            eigenvalues(i) = diagonal.i;
            eigenvalues(j) = diagonal.j;
            huckelMatrix(j, i) = 0.0f;
        }
    }
    return sweepMaximum;
}

}  // namespace

Rotation rotationInExtended(float di, float dj, float a, float q) {
    return ExtendedArithmetic::rotationFor(di, dj, a, q);
}

RotatedDiagonal rotatedDiagonalInExtended(float di, float dj, float a, Rotation rotation) {
    return rotatedDiagonal(di, dj, a, rotation);
}

void rotateStepInExtended(float* x, float* y, Rotation rotation) {
    ExtendedArithmetic::rotateElements({x, 1, y, 1, 4}, rotation);
}

void stopBeyondFloatRange() { abandonRun(BEYOND_FLOAT_RANGE.view()); }

void jacobiDiagonaliseInExtended(const std::int32_t& orbitalCount, OrbitalMatrix& huckelMatrix,
                                 OrbitalVector& eigenvalues, OrbitalMatrix& eigenvectors,
                                 const std::int32_t& eigenvectorsPreset, const float& rotationThreshold) {
    if (eigenvectorsPreset == 0) setUnitMatrix(orbitalCount, eigenvectors);
    float sweepMaximum;
    do {
        sweepMaximum = sweep(orbitalCount, huckelMatrix, eigenvalues, eigenvectors, rotationThreshold);
    } while (sweepMaximum > rotationThreshold);
}

}  // namespace pinet
