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
 * writes each new value to its mirror in row i or j as well. The diagonal of the copy and the
 * rows and columns beyond N hold zeros, which rotations keep as they are; the
 * diagonal's junk between the loop and the pivot is zeroed again at once.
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
 * rounded to float once, when it is stored; the angle and the element updates
 * are carried in doubles wherever that provably gives the same floats
 * (rotation_arithmetic.cpp). jacobi_extended.cpp keeps the extended-only form
 * as the reference these results are checked against bit for bit.
 */
#include <cmath>
#include <cstring>

#include "console/records.h"
#include "pinet/jacobi.h"
#include "pinet/rotation_arithmetic.h"
#include "pinet/stages.h"

namespace pinet {

using namespace console;

namespace {

constexpr int LANES = DoubleArithmetic::LANES;
static_assert(MAX_ORBITALS % LANES == 0, "a column is a whole number of registers");

// M's off-diagonal elements in both triangles (0 on the diagonal) and the eigenvectors,
// column by column as in OrbitalMatrix, aligned so that every column starts a register.
struct WorkingCopy {
    alignas(16) float matrix[MAX_ORBITALS * MAX_ORBITALS];
    alignas(16) float vectors[MAX_ORBITALS * MAX_ORBITALS];

    float* matrixColumn(int column) { return matrix + (column - 1) * MAX_ORBITALS; }
    float* vectorColumn(int column) { return vectors + (column - 1) * MAX_ORBITALS; }
};

void copyIn(int order, const OrbitalMatrix& huckelMatrix, const OrbitalMatrix& eigenvectors, bool preset,
            WorkingCopy& copy) {
    std::memset(&copy, 0, sizeof copy);
    for (int i = 1; i <= order; ++i) {
        for (int j = i + 1; j <= order; ++j)
            copy.matrixColumn(i)[j - 1] = copy.matrixColumn(j)[i - 1] = huckelMatrix(j, i);
        for (int row = 1; row <= order; ++row)
            copy.vectorColumn(i)[row - 1] = preset ? eigenvectors(row, i) : row == i ? 1.0f : 0.0f;
    }
}

void copyOut(int order, WorkingCopy& copy, OrbitalMatrix& huckelMatrix, OrbitalMatrix& eigenvectors) {
    for (int i = 1; i <= order; ++i) {
        for (int j = i + 1; j <= order; ++j) huckelMatrix(j, i) = copy.matrixColumn(i)[j - 1];
        for (int row = 1; row <= order; ++row) eigenvectors(row, i) = copy.vectorColumn(i)[row - 1];
    }
}

// The couplings of every other atom k with i and j: P' = c P - s Q, Q' = s P + c Q, with
// P = M(k, i) down column i and Q = M(k, j) down column j, each new value written to row i
// or row j as well. The loop also passes k = i and k = j, where it would mix the diagonal's
// zeros with a: those four elements come out 0, M(i, j) being 0 exactly once rotated. Only
// `steps` steps of four rows are made, from the one that holds row `first` (from 0) on.
void rotateCouplings(int rows, WorkingCopy& copy, int i, int j, Rotation rotation, int first, int steps) {
    DoubleArithmetic::rotateColumns(MirroredColumnPair{{copy.matrixColumn(i), copy.matrixColumn(j), rows}, first,
                                                       steps, copy.matrix + (i - 1), copy.matrix + (j - 1), i - 1,
                                                       j - 1},
                                    rotation);
}

// A rotation is made in two parts. The first, the pivot and the step of couplings that holds
// row i + 1 (from 0, row i), gives all that the next pair in the sweep reads: its diagonal
// elements and its element, M(i + 1, j), or M(1, j + 1), which only the rotation (1, 2)
// changes, in the same step. The rest, the other coupling steps and the eigenvectors, is
// done a few steps at a time between the stages of the next pair's angle, so that it fills
// the time the angle's square roots and divisions take; whatever is left is finished before
// anything else reads the copy.
class Unfinished {
public:
    Unfinished(int rows, WorkingCopy& copy) : rows(rows), copy(copy), vectorRow(rows) {}

    void start(int i, int j, Rotation rotation) {
        finish();
        this->i = i;
        this->j = j;
        this->rotation = rotation;
        couplingSteps = rows / LANES - 1;
        vectorRow = 0;
    }

    // Up to STEPS_AT_A_TIME more steps of four rows.
    void advance() {
        int steps = STEPS_AT_A_TIME;
        if (couplingSteps > 0) {
            int now = couplingSteps < steps ? couplingSteps : steps;
            int first = i + LANES * (rows / LANES - couplingSteps);  // after the step of row i
            rotateCouplings(rows, copy, i, j, rotation, first, now);
            couplingSteps -= now;
            steps -= now;
        }
        if (steps > 0 && vectorRow < rows) {
            int now = rows - vectorRow < LANES * steps ? rows - vectorRow : LANES * steps;
            DoubleArithmetic::rotateColumns(
                ColumnPair{copy.vectorColumn(i) + vectorRow, copy.vectorColumn(j) + vectorRow, now}, rotation);
            vectorRow += now;
        }
    }

    void finish() {
        while (couplingSteps > 0 || vectorRow < rows) advance();
    }

private:
    static constexpr int STEPS_AT_A_TIME = 3;

    const int rows;
    WorkingCopy& copy;
    int i = 1;
    int j = 2;
    Rotation rotation{};
    int couplingSteps = 0;  // coupling steps left
    int vectorRow;          // the first eigenvector row left
};

// One sweep over the pairs (1,2), (1,3), (2,3), (1,4), ...; every pair whose square exceeds
// the threshold is rotated at once, so later pairs see the rotated matrix. Returns the largest
// square met, rotated or not. Every sweep visits every element, and the last one rotates
// nothing, so no element beyond the float range reaches the results.
float sweep(int order, WorkingCopy& copy, OrbitalVector& eigenvalues, float rotationThreshold) {
    const int rows = (order + LANES - 1) / LANES * LANES;
    float sweepMaximum = 0.0f;
    Unfinished last(rows, copy);
    for (int j = 2; j <= order; ++j) {
        for (int i = 1; i < j; ++i) {
            float dj = eigenvalues(j);
            float di = eigenvalues(i);
            float a = copy.matrixColumn(j)[i - 1];
            // The maximum test compares the exact square (exact in a double); the square
            // kept, and tested against the threshold, is the rounded one: one float product.
            double square = double(a) * a;
            float q = a * a;
            if (!std::isfinite(q)) abandonRun(BEYOND_FLOAT_RANGE);
            if (square > sweepMaximum) sweepMaximum = q;
            if (!(q > rotationThreshold)) {
                last.finish();
                continue;
            }
            Rotation rotation = DoubleArithmetic::rotationFor(di, dj, a, q, [&] { last.advance(); });
            RotatedDiagonal diagonal = DoubleArithmetic::rotatedDiagonal(di, dj, a, rotation);
            eigenvalues(i) = diagonal.i;
            eigenvalues(j) = diagonal.j;
            last.start(i, j, rotation);
            rotateCouplings(rows, copy, i, j, rotation, i, 1);
        }
    }
    last.finish();
    return sweepMaximum;
}

}  // namespace

// The build that checks whole dialogues against the reference defines
// PINET_EXTENDED_DIAGONALISER and diagonalises with the reference instead.
#ifdef PINET_EXTENDED_DIAGONALISER
constexpr bool REFERENCE_BUILD = true;
#else
constexpr bool REFERENCE_BUILD = false;
#endif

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
    static WorkingCopy copy;
    copyIn(orbitalCount, huckelMatrix, eigenvectors, eigenvectorsPreset != 0, copy);
    float sweepMaximum;
    do {
        sweepMaximum = sweep(orbitalCount, copy, eigenvalues, rotationThreshold);
    } while (sweepMaximum > rotationThreshold);
    copyOut(orbitalCount, copy, huckelMatrix, eigenvectors);
}

}  // namespace pinet
