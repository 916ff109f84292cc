/*
 * The cyclic Jacobi diagonaliser of the topology program: all eigenvalues and
 * eigenvectors of the current compound's symmetric matrix M of order N.
 *
 * M is spread over two arrays: its diagonal M(i, i) is eigenvalues(i), and its
 * off-diagonal element M(i, j) = M(j, i) is huckelMatrix(max(i, j), min(i, j)),
 * in the strictly lower triangle. The parent compound lives in the upper
 * triangle and diagonal of huckelMatrix; nothing in this file reads or writes
 * there, so every compound pass can start again from it.
 *
 * The sweeps work on a private copy that holds M's off-diagonal elements in
 * both triangles, so that every element a rotation changes lies in two
 * columns, and the eigenvectors beside it; both are copied back at the end.
 * Rotating a column is then one straight loop over whole registers, which
 * writes each new value to its mirror in row i or j as well. The diagonal of
 * the copy and the rows and columns beyond N hold zeros, which rotations keep
 * as they are (double_sweep.h).
 *
 * An element whose square a float cannot hold (above about 1.8E19) ends the
 * run instead: its rotation would have the angle 0, its tangent being a finite
 * number over an infinite one, and the element would be zeroed unrotated.
 * Rotations keep the couplings' sum of squares, so only such an element (or a
 * coupling that rotations make infinite or NaN, whose square is no finite
 * float either) can break them; the diagonal values cannot overflow.
 *
 * Precision: every named quantity and every array element is a float. Each
 * formula is evaluated in the x87 extended type, left to right as written, and
 * rounded to float once, when it is stored; the angle, the pivot and the
 * element updates are carried in doubles wherever that provably gives the
 * same floats
 * (rotation_arithmetic.h); the sweeps are built for SSE2 and for AVX2
 * (double_sweep.h), and the processor's own is chosen at the first call.
 * jacobi_extended.cpp keeps the extended-only form as the reference these
 * results are checked against bit for bit.
 */
#include <cstring>

#include "pinet/jacobi.h"
#include "pinet/rotation_arithmetic.h"
#include "pinet/stages.h"

namespace pinet {

using namespace console;

namespace {

float* matrixColumn(WorkingCopy& copy, int column) { return copy.matrix + (column - 1) * MAX_ORBITALS; }
float* vectorColumn(WorkingCopy& copy, int column) { return copy.vectors + (column - 1) * MAX_ORBITALS; }

void copyIn(int order, const OrbitalMatrix& huckelMatrix, const OrbitalMatrix& eigenvectors, bool preset,
            WorkingCopy& copy) {
    std::memset(&copy, 0, sizeof copy);
    for (int i = 1; i <= order; ++i) {
        for (int j = i + 1; j <= order; ++j)
            matrixColumn(copy, i)[j - 1] = matrixColumn(copy, j)[i - 1] = huckelMatrix(j, i);
        for (int row = 1; row <= order; ++row)
            vectorColumn(copy, i)[row - 1] = preset ? eigenvectors(row, i) : row == i ? 1.0f : 0.0f;
    }
}

void copyOut(int order, WorkingCopy& copy, OrbitalMatrix& huckelMatrix, OrbitalMatrix& eigenvectors) {
    for (int i = 1; i <= order; ++i) {
        for (int j = i + 1; j <= order; ++j) huckelMatrix(j, i) = matrixColumn(copy, i)[j - 1];
        for (int row = 1; row <= order; ++row) eigenvectors(row, i) = vectorColumn(copy, i)[row - 1];
    }
}

// The build that checks whole dialogues against the reference defines
// PINET_EXTENDED_DIAGONALISER and diagonalises with the reference instead.
#ifdef PINET_EXTENDED_DIAGONALISER
constexpr bool REFERENCE_BUILD = true;
#else
constexpr bool REFERENCE_BUILD = false;
#endif

}  // namespace

// Diagonalises M in place: on return eigenvalues(k) and column k of eigenvectors are an
// eigenpair, unsorted, and every strictly lower element has a square not above the threshold.
// With eigenvectorsPreset 0 the eigenvectors start from the unit matrix; otherwise the
// rotations are accumulated onto what they hold. Sweeps go on until one rotates nothing.
void jacobiDiagonalise(const std::int32_t& orbitalCount, OrbitalMatrix& huckelMatrix,
                       OrbitalVector& eigenvalues, OrbitalMatrix& eigenvectors,
                       const std::int32_t& eigenvectorsPreset, const float& rotationThreshold) {
    if (REFERENCE_BUILD)
        return jacobiDiagonaliseInExtended(orbitalCount, huckelMatrix, eigenvalues, eigenvectors, eigenvectorsPreset,
                                           rotationThreshold);
    static const DoubleForm& form = processorHasAvx2() ? AVX2_FORM : SSE2_FORM;
    jacobiDiagonaliseInDoubles(form, orbitalCount, huckelMatrix, eigenvalues, eigenvectors, eigenvectorsPreset,
                               rotationThreshold);
}

void jacobiDiagonaliseInDoubles(const DoubleForm& form, const std::int32_t& orbitalCount,
                                OrbitalMatrix& huckelMatrix, OrbitalVector& eigenvalues, OrbitalMatrix& eigenvectors,
                                const std::int32_t& eigenvectorsPreset, const float& rotationThreshold) {
    static WorkingCopy copy;
    copyIn(orbitalCount, huckelMatrix, eigenvectors, eigenvectorsPreset != 0, copy);
    form.diagonalise(orbitalCount, copy, eigenvalues.element, rotationThreshold);
    copyOut(orbitalCount, copy, huckelMatrix, eigenvectors);
}

}  // namespace pinet
