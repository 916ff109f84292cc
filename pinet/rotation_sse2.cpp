/*
 * The diagonaliser's double form built for SSE2, which every x86-64 processor
 * has: the element updates two doubles to a register, four pairs to a step. Each new
 * element is round_float(round_double(c x - s y)) (or s x + c y), the two
 * products exact; a step with a double that is a float midpoint or lies
 * outside the normal float range is redone in the extended type (the proof is
 * at the top of rotation_arithmetic.h). rotation_avx2.cpp does the same with
 * four doubles to a register: the same IEEE operations on the same values,
 * so the same bits. The sweeps themselves are double_sweep.h's.
 */
#include <emmintrin.h>

#include "pinet/double_sweep.h"

namespace pinet {

namespace {

// The constants in registers set once per loop. The compiler would rather build them anew
// at every step than keep them; hidden from it, they stay, or come back with one load.
__m128i setOnce(int value) {
    __m128i lanes = _mm_set1_epi32(value);
    asm("" : "+x"(lanes));
    return lanes;
}

struct Updated {
    __m128d x;  // c x - s y of two pairs
    __m128d y;  // s x + c y of two pairs
};

Updated update(__m128d x, __m128d y, __m128d c, __m128d s) {
    return {_mm_sub_pd(_mm_mul_pd(c, x), _mm_mul_pd(s, y)), _mm_add_pd(_mm_mul_pd(s, x), _mm_mul_pd(c, y))};
}

// The low and the high words of four doubles, in one register each.
__m128i lowWords(__m128d first, __m128d second) {
    return _mm_castps_si128(_mm_shuffle_ps(_mm_castpd_ps(first), _mm_castpd_ps(second), 0x88));
}

__m128i highWords(__m128d first, __m128d second) {
    return _mm_castps_si128(_mm_shuffle_ps(_mm_castpd_ps(first), _mm_castpd_ps(second), 0xDD));
}

struct Sse2 {
    struct Coefficients {
        __m128d c;
        __m128d s;
        __m128i signBit = setOnce(static_cast<int>(WORD_SIGN_BIT));
        __m128i offset = setOnce(WORD_OFFSET);
        __m128i lastInside = setOnce(WORD_LAST_INSIDE);
        explicit Coefficients(Rotation rotation) : c(_mm_set1_pd(rotation.c)), s(_mm_set1_pd(rotation.s)) {}

        // All ones in a lane whose low word makes its double a float midpoint.
        __m128i midpoint(__m128i words) const {
            return _mm_cmpeq_epi32(_mm_slli_epi32(words, LOW_WORD_BELOW_FLOAT_SHIFT), signBit);
        }

        // All ones in a lane whose high word puts a non-zero double outside [2^-126, 2^128).
        __m128i outside(__m128i words) const {
            const __m128i twiceMagnitude = _mm_slli_epi32(words, 1);
            const __m128i beyond = _mm_cmpgt_epi32(_mm_add_epi32(twiceMagnitude, offset), lastInside);
            return _mm_andnot_si128(_mm_cmpeq_epi32(twiceMagnitude, _mm_setzero_si128()), beyond);
        }
    };

    [[gnu::always_inline]] static bool step(const float* x, const float* y, const Coefficients& k, __m128& newX,
                                            __m128& newY) {
        const __m128 xs = _mm_loadu_ps(x);
        const __m128 ys = _mm_loadu_ps(y);
        const Updated low = update(_mm_cvtps_pd(xs), _mm_cvtps_pd(ys), k.c, k.s);
        const Updated high = update(_mm_cvtps_pd(_mm_movehl_ps(xs, xs)), _mm_cvtps_pd(_mm_movehl_ps(ys, ys)), k.c, k.s);
        newX = _mm_movelh_ps(_mm_cvtpd_ps(low.x), _mm_cvtpd_ps(high.x));
        newY = _mm_movelh_ps(_mm_cvtpd_ps(low.y), _mm_cvtpd_ps(high.y));
        const __m128i lanes = _mm_or_si128(
            _mm_or_si128(k.midpoint(lowWords(low.x, high.x)), k.midpoint(lowWords(low.y, high.y))),
            _mm_or_si128(k.outside(highWords(low.x, high.x)), k.outside(highWords(low.y, high.y))));
        return _mm_movemask_epi8(lanes) == 0;
    }
};

}  // namespace

constinit const DoubleForm SSE2_FORM = formFor<Sse2>();

bool processorHasAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

}  // namespace pinet
