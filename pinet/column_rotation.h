/*
 * The loops of the element updates, written once for both instruction sets:
 * each source that includes this header instantiates them with its own `Isa`
 * (a struct of the arithmetic of one step of four pairs), compiled for that
 * instruction set. Everything here has internal linkage, so that no function
 * compiled for AVX2 can stand in for one the SSE2 build needs.
 */
#pragma once

#include <emmintrin.h>

#include "pinet/rotation_arithmetic.h"

// The four pairs x[0..3], y[0..3] in the extended type (rotation_sse2.cpp).
void rotateStepInExtended(float* x, float* y, Rotation rotation);

namespace {

constexpr int LANES = DoubleArithmetic::LANES;

// p[0], p[stride], p[2 stride], p[3 stride] = the four floats.
[[gnu::always_inline]] inline void scatter(float* p, int stride, __m128 floats) {
    _mm_store_ss(p, floats);
    _mm_store_ss(p + stride, _mm_shuffle_ps(floats, floats, 1));
    _mm_store_ss(p + 2 * stride, _mm_shuffle_ps(floats, floats, 2));
    _mm_store_ss(p + 3 * stride, _mm_shuffle_ps(floats, floats, 3));
}

// Isa::Coefficients holds c and s; Isa::step(x, y, coefficients, newX, newY) gives the four
// new x and y and returns false when a double among them cannot decide its float.
template <typename Isa>
struct ColumnLoops {
    [[gnu::always_inline]] static void step(float* x, float* y, const typename Isa::Coefficients& coefficients,
                                            Rotation rotation, __m128& newX, __m128& newY) {
        if (!Isa::step(x, y, coefficients, newX, newY)) [[unlikely]] {
            rotateStepInExtended(x, y, rotation);
            newX = _mm_loadu_ps(x);
            newY = _mm_loadu_ps(y);
        }
    }

    static void rotate(const ColumnPair& columns, Rotation rotation) {
        float* const x = columns.x;
        float* const y = columns.y;
        const int count = columns.count;
        const typename Isa::Coefficients coefficients(rotation);
        for (int k = 0; k < count; k += LANES) {
            __m128 newX, newY;
            step(x + k, y + k, coefficients, rotation, newX, newY);
            _mm_storeu_ps(x + k, newX);
            _mm_storeu_ps(y + k, newY);
        }
    }

    static void rotateMirrored(const MirroredColumnPair& pair, Rotation rotation) {
        float* const x = pair.columns.x;
        float* const y = pair.columns.y;
        float* const xMirror = pair.xMirror;
        float* const yMirror = pair.yMirror;
        const int count = pair.columns.count;
        const __m128i zeroA = _mm_set1_epi32(pair.zeroRowA);
        const __m128i zeroB = _mm_set1_epi32(pair.zeroRowB);
        const typename Isa::Coefficients coefficients(rotation);
        int k = pair.firstRow / LANES * LANES % count;
        for (int done = 0; done < pair.steps; ++done, k = k + LANES < count ? k + LANES : 0) {
            __m128 newX, newY;
            step(x + k, y + k, coefficients, rotation, newX, newY);
            const __m128i rows = _mm_add_epi32(_mm_set1_epi32(k), _mm_setr_epi32(0, 1, 2, 3));
            const __m128 zeroed =
                _mm_castsi128_ps(_mm_or_si128(_mm_cmpeq_epi32(rows, zeroA), _mm_cmpeq_epi32(rows, zeroB)));
            newX = _mm_andnot_ps(zeroed, newX);
            newY = _mm_andnot_ps(zeroed, newY);
            _mm_storeu_ps(x + k, newX);
            _mm_storeu_ps(y + k, newY);
            scatter(xMirror + k * MAX_ORBITALS, MAX_ORBITALS, newX);
            scatter(yMirror + k * MAX_ORBITALS, MAX_ORBITALS, newY);
        }
    }
};

}  // namespace
