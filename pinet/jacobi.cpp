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
 * An element whose square a float cannot hold (above about 1.8E19) ends the
 * run instead: its rotation would have the angle 0, its tangent being a finite
 * number over an infinite one, and the element would be zeroed unrotated.
 * Rotations keep the couplings' sum of squares, so only such an element (or a
 * coupling that rotations make infinite or NaN, whose square is no finite
 * float either) can break them; the diagonal values cannot overflow.
 *
 * Precision: every named quantity and every array element is a float. Each
 * formula is evaluated in the x87 extended type, left to right as written, and
 * rounded to float once, when it is stored.
 */
#include <cmath>

#include "console/records.h"
#include "pinet/stages.h"

namespace pinet {

using namespace console;

namespace {

using Extended = long double;

constexpr std::string_view BEYOND_RANGE = "diagonalisation stopped: values beyond the single-precision range";

// The stored element that couples atoms k and l (k != l), always in the strictly lower triangle.
float& coupling(OrbitalMatrix& huckelMatrix, int k, int l) {
    return k > l ? huckelMatrix(k, l) : huckelMatrix(l, k);
}

void setUnitMatrix(int order, OrbitalMatrix& matrix) {
    for (int column = 1; column <= order; ++column) {
        for (int row = 1; row <= order; ++row) matrix(row, column) = 0.0f;
        matrix(column, column) = 1.0f;
    }
}

struct Rotation {
    float c;  // cosine
    float s;  // sine
};

// The plane rotation that annihilates M(i, j), from Di = M(i, i), Dj = M(j, j), a = M(i, j)
// and the stored square q = a*a:
//   d = |Dj - Di|, g = 2 with the sign of Dj - Di (2 when they are equal)
//   r = d + sqrt(d*d + 4*q)
//   t = g*a / r          the tangent, the root of smaller magnitude of a t^2 + (Dj - Di) t - a = 0
//   c = 1 / sqrt(t*t + 1), s = c*t
Rotation rotationFor(float di, float dj, float a, float q) {
    float d = static_cast<float>(Extended(dj) - di);
    float g = 2.0f;
    if (d < 0.0f) {
        g = -2.0f;
        d = -d;
    }
    // The square root and both additions stay extended; only r is rounded.
    float r = static_cast<float>(Extended(d) + std::sqrt(Extended(d) * d + Extended(4.0f) * q));
    float t = static_cast<float>(Extended(g) * a / r);
    Extended cosine = Extended(1.0f) / std::sqrt(Extended(t) * t + Extended(1.0f));
    // s is formed from the cosine before the cosine itself is rounded.
    return {static_cast<float>(cosine), static_cast<float>(cosine * t)};
}

// Columns i and j of the eigenvectors: x' = c x - s y, y' = s x + c y, both from the old x, y.
void rotateEigenvectors(int order, OrbitalMatrix& eigenvectors, int i, int j, Rotation rotation) {
    for (int k = 1; k <= order; ++k) {
        float x = eigenvectors(k, i);
        float y = eigenvectors(k, j);
        eigenvectors(k, i) = static_cast<float>(Extended(rotation.c) * x - Extended(rotation.s) * y);
        eigenvectors(k, j) = static_cast<float>(Extended(rotation.s) * x + Extended(rotation.c) * y);
    }
}

// The couplings of every other atom k with i and j: P' = c P - s Q, Q' = s P + c Q.
void rotateCouplings(int order, OrbitalMatrix& huckelMatrix, int i, int j, Rotation rotation) {
    for (int k = 1; k <= order; ++k) {
        if (k == i || k == j) continue;
        float& withI = coupling(huckelMatrix, k, i);
        float& withJ = coupling(huckelMatrix, k, j);
        float p = withI;
        float q = withJ;
        withI = static_cast<float>(Extended(rotation.c) * p - Extended(rotation.s) * q);
        withJ = static_cast<float>(Extended(rotation.s) * p + Extended(rotation.c) * q);
    }
}

// The rotated pivot, from the copies Di, Dj, a taken before the rotation:
//   M(j, j) = c^2 Dj + s^2 Di + 2 s c a
//   M(i, i) = c^2 Di + s^2 Dj - 2 s c a
//   M(i, j) = 0 exactly
// with c^2 = c*c and s^2 = s*s of the stored c and s, and 2 s c a formed as ((s*c)*a)*2.
void rotatePivot(OrbitalMatrix& huckelMatrix, OrbitalVector& eigenvalues, int i, int j, float di,
                 float dj, float a, Rotation rotation) {
    Extended cc = Extended(rotation.c) * rotation.c;
    Extended ss = Extended(rotation.s) * rotation.s;
    Extended twoSca = Extended(rotation.s) * rotation.c * a * 2.0f;
    eigenvalues(j) = static_cast<float>(cc * dj + ss * di + twoSca);
    eigenvalues(i) = static_cast<float>(cc * di + ss * dj - twoSca);
    huckelMatrix(j, i) = 0.0f;
}

// One sweep over the pairs (1,2), (1,3), (2,3), (1,4), ...; every pair whose square exceeds
// the threshold is rotated at once, so later pairs see the rotated matrix. Returns the largest
// square met, rotated or not. Every sweep visits every element, and the last one rotates
// nothing, so no element beyond the float range reaches the results.
float sweep(int order, OrbitalMatrix& huckelMatrix, OrbitalVector& eigenvalues,
            OrbitalMatrix& eigenvectors, float rotationThreshold) {
    float sweepMaximum = 0.0f;
    for (int j = 2; j <= order; ++j) {
        for (int i = 1; i < j; ++i) {
            float dj = eigenvalues(j);
            float di = eigenvalues(i);
            float a = huckelMatrix(j, i);
            // The maximum test compares the exact square; the square kept, and tested
            // against the threshold, is the rounded one.
            Extended square = Extended(a) * a;
            float q = static_cast<float>(square);
            if (!std::isfinite(q)) abandonRun(BEYOND_RANGE);
            if (square > sweepMaximum) sweepMaximum = q;
            if (!(q > rotationThreshold)) continue;
            Rotation rotation = rotationFor(di, dj, a, q);
            rotateEigenvectors(order, eigenvectors, i, j, rotation);
            rotateCouplings(order, huckelMatrix, i, j, rotation);
            rotatePivot(huckelMatrix, eigenvalues, i, j, di, dj, a, rotation);
        }
    }
    return sweepMaximum;
}

}  // namespace

// Diagonalises M in place: on return eigenvalues(k) and column k of eigenvectors are an
// eigenpair, unsorted, and every strictly lower element has a square not above the threshold.
// With eigenvectorsPreset 0 the eigenvectors start from the unit matrix; otherwise the
// rotations are accumulated onto what they hold. Sweeps go on until one rotates nothing.
void jacobiDiagonalise(const std::int32_t& orbitalCount, OrbitalMatrix& huckelMatrix,
                       OrbitalVector& eigenvalues, OrbitalMatrix& eigenvectors,
                       const std::int32_t& eigenvectorsPreset, const float& rotationThreshold) {
    if (eigenvectorsPreset == 0) setUnitMatrix(orbitalCount, eigenvectors);
    float sweepMaximum;
    do {
        sweepMaximum = sweep(orbitalCount, huckelMatrix, eigenvalues, eigenvectors, rotationThreshold);
    } while (sweepMaximum > rotationThreshold);
}

}  // namespace pinet
