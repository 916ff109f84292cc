/*
 * The diagonaliser's double form built for AVX2: the element updates four
 * doubles to a register, four pairs to a step, the same operations on the
 * same values as rotation_sse2.cpp and so the same bits. This source alone is
 * compiled for AVX2, and jacobi.cpp runs it only where the processor reports
 * AVX2; everything in it has internal linkage (double_sweep.h).
 */
#include <immintrin.h>

#include "pinet/double_sweep.h"

namespace pinet {

namespace {

// The constants in registers set once per loop. The compiler would rather build them anew
// at every step than keep them; hidden from it, they stay, or come back with one load.
__m256i setOnce(int value) {
    __m256i lanes = _mm256_set1_epi32(value);
    asm("" : "+x"(lanes));
    return lanes;
}

// The low and the high words of the eight doubles of two registers, eight to a register (in
// an order of their own: only whether any of them fails a test matters).
__m256i lowWords(__m256d first, __m256d second) {
    return _mm256_castps_si256(_mm256_shuffle_ps(_mm256_castpd_ps(first), _mm256_castpd_ps(second), 0x88));
}

__m256i highWords(__m256d first, __m256d second) {
    return _mm256_castps_si256(_mm256_shuffle_ps(_mm256_castpd_ps(first), _mm256_castpd_ps(second), 0xDD));
}

struct Avx2 {
    struct Coefficients {
        __m256d c;
        __m256d s;
        __m256i signBit = setOnce(static_cast<int>(WORD_SIGN_BIT));
        __m256i offset = setOnce(WORD_OFFSET);
        __m256i lastInside = setOnce(WORD_LAST_INSIDE);
        explicit Coefficients(Rotation rotation) : c(_mm256_set1_pd(rotation.c)), s(_mm256_set1_pd(rotation.s)) {}

        // All ones in a lane whose double the float rounding cannot take on trust: a float
        // midpoint (its low word), or a non-zero magnitude outside [2^-126, 2^128) (its high
        // word), the words of eight doubles tested at once (double_sweep.h).
        __m256i undecided(__m256i lows, __m256i highs) const {
            const __m256i midpoint = _mm256_cmpeq_epi32(_mm256_slli_epi32(lows, LOW_WORD_BELOW_FLOAT_SHIFT), signBit);
            const __m256i twiceMagnitude = _mm256_slli_epi32(highs, 1);
            const __m256i beyond = _mm256_cmpgt_epi32(_mm256_add_epi32(twiceMagnitude, offset), lastInside);
            const __m256i zero = _mm256_cmpeq_epi32(twiceMagnitude, _mm256_setzero_si256());
            return _mm256_or_si256(midpoint, _mm256_andnot_si256(zero, beyond));
        }
    };

    [[gnu::always_inline]] static bool step(const float* x, const float* y, const Coefficients& k, __m128& newX,
                                            __m128& newY) {
        const __m256d xs = _mm256_cvtps_pd(_mm_loadu_ps(x));
        const __m256d ys = _mm256_cvtps_pd(_mm_loadu_ps(y));
        const __m256d updatedX = _mm256_sub_pd(_mm256_mul_pd(k.c, xs), _mm256_mul_pd(k.s, ys));
        const __m256d updatedY = _mm256_add_pd(_mm256_mul_pd(k.s, xs), _mm256_mul_pd(k.c, ys));
        newX = _mm256_cvtpd_ps(updatedX);
        newY = _mm256_cvtpd_ps(updatedY);
        const __m256i lanes = k.undecided(lowWords(updatedX, updatedY), highWords(updatedX, updatedY));
        return _mm256_testz_si256(lanes, lanes);
    }
};

}  // namespace

constinit const DoubleForm AVX2_FORM = formFor<Avx2>();

}  // namespace pinet
