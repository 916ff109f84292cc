/*
 * The arithmetic of one Jacobi rotation, in two forms that give the same bits:
 * `ExtendedArithmetic` carries every formula in the x87 extended type and is
 * the reference (jacobi_extended.cpp diagonalises with it); the double form
 * (double_sweep.h) carries them in doubles and hands every case the double
 * cannot decide to the extended type. The program's diagonaliser (jacobi.cpp)
 * runs the double form's sweeps, built once for SSE2 and once for AVX2.
 *
 * The reference: each formula is evaluated in the extended type, left to right
 * as written, and rounded to float once, when it is stored.
 *
 * Why the doubles give the same floats. Write round_p for rounding to nearest
 * (ties to even) to a p-bit significand; floats have p = 24, doubles 53, the
 * extended type 64. Rounding is monotone, and every midpoint between two
 * adjacent floats (25 significant bits) is itself a double. So a double D and
 * an extended X that both lie within the same gap between two float midpoints
 * round to the same float. Each quantity below is shown to satisfy that, or is
 * handed to the extended type.
 *
 * - q = a*a, d = Dj - Di and t = g*a / r are single operations on floats (g*a
 *   is exact: g is 2 or -2, |a| below 2^64). Rounding a single operation to
 *   2p + 2 bits and then to p bits gives the correctly rounded result, so the
 *   extended type gives the float operation's own result, and float arithmetic
 *   is used for them. The exact square a*a compared with the sweep maximum is
 *   exact in a double (48 bits).
 *
 * - The element updates x' = c x - s y and y' = s x + c y: both products of two
 *   floats are exact in a double (48 bits), and so is the exact value v of the
 *   whole expression a multiple of 2^-298, so that a non-zero v never rounds
 *   to a double subnormal or to zero. The double gives D = round_53(v) and the
 *   extended type X = round_64(v). If v lies strictly between two midpoints,
 *   so do D and X (monotony, midpoints being doubles), and both round to the
 *   float v rounds to. If v is a midpoint m, then D = m. If X is a midpoint m
 *   but v is not, v lies within half an extended ulp of m, which is closer
 *   than half a double ulp (m has 25 bits, not a power of two), so D = m. So
 *   D and X round alike unless D is a midpoint. In the normal float range D is
 *   a midpoint exactly when the 29 bits of its significand below the float's
 *   last bit are 1 0...0. Below 2^-126 float midpoints are spaced otherwise, and
 *   from 2^128 on lies the overflow; a D there (but not zero, which is exact)
 *   or a midpoint D is redone in the extended type.
 *
 * - r = d + sqrt(d*d + 4q), c = 1/sqrt(t*t + 1) and s = c t (c unrounded):
 *   d*d, 4q and t*t are exact in a double, every term is positive, so each of
 *   the three or four roundings adds a relative error of at most u = 2^-53
 *   (half of it for the error a square root inherits): r and c are within
 *   2.5u, s within 3.5u of their exact values, that is within 3.5 double ulps
 *   (a value below 2^(e+1) has the ulp 2^(e-52)); the extended results are
 *   within 3.5 * 2^-64 relative, a thousandth of a double ulp. A double at
 *   more than MIDPOINT_MARGIN = 8 double ulps from every float midpoint, in
 *   the normal float range, therefore lies in the same gap as the extended
 *   result, and rounds as it does. Otherwise the whole rotation is computed
 *   in the extended type.
 *
 * - The pivot's new diagonal elements, c^2 Dj + s^2 Di + 2 s c a and the other:
 *   c^2, s^2 and s c are exact in a double; the three products with Dj, Di
 *   and a and the two sums each add at most u times a term or a partial sum,
 *   so the double lies within 3u T of the exact value, T being the sum of the
 *   three terms' magnitudes, and the extended result within 3 * 2^-64 T. The
 *   double is taken when both ends of [D - 8u T, D + 8u T], rounded once more,
 *   round to the same float (the same bits): every number between them, the
 *   extended result among them, then rounds to it; this holds below 2^-126 as
 *   well, float midpoints there being doubles too. Otherwise both elements are
 *   computed in the extended type.
 *
 * The element updates run four pairs at a time, in SSE2 registers of two
 * doubles or, where the processor has AVX2, in registers of four. Both are
 * IEEE double arithmetic with the same operations in the same order, so the
 * results are the same on every x86-64 processor (rotation_sse2.cpp,
 * rotation_avx2.cpp).
 */
#pragma once

#include <cmath>

#include "console/extended.h"
#include "pinet/storage.h"

namespace pinet {

struct Rotation {
    float c;  // cosine
    float s;  // sine
};

// Pairs (x[k * xStride], y[k * yStride]) for k from 0 to count - 1.
struct ElementPairs {
    float* x;
    int xStride;
    float* y;
    int yStride;
    int count;
};

struct RotatedDiagonal {
    float i;  // the new M(i, i)
    float j;  // the new M(j, j)
};

/* === The reference: the extended type === */

struct ExtendedArithmetic {
    // The rotation that annihilates a = M(i, j), from Di = M(i, i), Dj = M(j, j) and the
    // stored square q = a*a:
    //   d = |Dj - Di|, g = 2 with the sign of Dj - Di (2 when they are equal)
    //   r = d + sqrt(d*d + 4*q)
    //   t = g*a / r          the tangent, the root of smaller magnitude of a t^2 + (Dj - Di) t - a = 0
    //   c = 1 / sqrt(t*t + 1), s = c*t
    static Rotation rotationFor(float di, float dj, float a, float q) {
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

    // x' = c x - s y and y' = s x + c y for every pair, both from the old x and y.
    static void rotateElements(const ElementPairs& pairs, Rotation rotation) {
        for (int k = 0; k < pairs.count; ++k) {
            float& x = pairs.x[k * pairs.xStride];
            float& y = pairs.y[k * pairs.yStride];
            const float oldX = x;
            const float oldY = y;
            x = static_cast<float>(Extended(rotation.c) * oldX - Extended(rotation.s) * oldY);
            y = static_cast<float>(Extended(rotation.s) * oldX + Extended(rotation.c) * oldY);
        }
    }
};

// The pivot's new diagonal elements, from the copies Di, Dj, a taken before the rotation:
//   M(j, j) = c^2 Dj + s^2 Di + 2 s c a
//   M(i, i) = c^2 Di + s^2 Dj - 2 s c a
// with c^2 = c*c and s^2 = s*s of the stored c and s, and 2 s c a formed as ((s*c)*a)*2.
inline RotatedDiagonal rotatedDiagonal(float di, float dj, float a, Rotation rotation) {
    Extended cc = Extended(rotation.c) * rotation.c;
    Extended ss = Extended(rotation.s) * rotation.s;
    Extended twoSca = Extended(rotation.s) * rotation.c * a * 2.0f;
    return {static_cast<float>(cc * di + ss * dj - twoSca), static_cast<float>(cc * dj + ss * di + twoSca)};
}

/* === The double form, for SSE2 and for AVX2 === */

// Two columns of the working copy to rotate: x[k]' = c x[k] - s y[k] and y[k]' = s x[k] + c y[k]
// for k from 0 to count - 1, count a multiple of 4.
struct ColumnPair {
    float* x;
    float* y;
    int count;
};

// Two columns of couplings: as a ColumnPair, and each new x[k] is also written to
// xMirror[k * MAX_ORBITALS] and each new y[k] to yMirror[k * MAX_ORBITALS] (the same
// elements in the other triangle). Only `steps` steps of four rows are made, from row
// `firstRow` (a multiple of 4 below the count) on, going round.
struct MirroredColumnPair {
    ColumnPair columns;
    int firstRow;
    int steps;
    float* xMirror;
    float* yMirror;
};

// M's off-diagonal elements in both triangles (0 on the diagonal) and the eigenvectors,
// column by column as in OrbitalMatrix, so that a rotation changes two whole columns of
// each (and rows i and j of M, the mirrors of its columns).
struct WorkingCopy {
    alignas(16) float matrix[MAX_ORBITALS * MAX_ORBITALS];
    alignas(16) float vectors[MAX_ORBITALS * MAX_ORBITALS];
};

// The double form built for one instruction set: SSE2, two doubles to a register, which
// every x86-64 processor has, or AVX2, four to a register. Both make the same IEEE double
// operations on the same values, so they give the same bits; the rotation's parts are there
// for the tests, `diagonalise` for the program.
struct DoubleForm {
    Rotation (*rotationFor)(float di, float dj, float a, float q);
    // Whether a root, cosine or sine carried in a double decides its float (double_sweep.h).
    bool (*decidesFloat)(double value);
    RotatedDiagonal (*rotatedDiagonal)(float di, float dj, float a, Rotation rotation);
    void (*rotateColumns)(const ColumnPair& columns, Rotation rotation);
    void (*rotateMirrored)(const MirroredColumnPair& columns, Rotation rotation);
    // Sweeps over the working copy of order N until one rotates nothing (jacobi.cpp).
    void (*diagonalise)(int order, WorkingCopy& copy, float* eigenvalues, float rotationThreshold);
};
extern const DoubleForm SSE2_FORM;
extern const DoubleForm AVX2_FORM;

bool processorHasAvx2();

// The extended type's parts as functions of their own, so that the sources built for AVX2
// never carry a copy of them (jacobi_extended.cpp).
Rotation rotationInExtended(float di, float dj, float a, float q);
RotatedDiagonal rotatedDiagonalInExtended(float di, float dj, float a, Rotation rotation);
void rotateStepInExtended(float* x, float* y, Rotation rotation);  // four pairs
[[noreturn]] void stopBeyondFloatRange();

}  // namespace pinet
