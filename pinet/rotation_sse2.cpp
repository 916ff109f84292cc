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

// The unsigned test high - LEAST_NORMAL >= OVERFLOW - LEAST_NORMAL on a double's high word,
// made a signed comparison by offsetting both sides by 2^31.
constexpr std::uint32_t NORMAL_SPAN = HIGH_WORD_OF_OVERFLOW - HIGH_WORD_OF_LEAST_NORMAL;
constexpr int OFFSET_32 = static_cast<int>(0x80000000u - HIGH_WORD_OF_LEAST_NORMAL);
constexpr int LAST_INSIDE_32 = static_cast<int>(0x80000000u + NORMAL_SPAN - 1);

struct Updated {
    __m128d x;  // c x - s y of two pairs
    __m128d y;  // s x + c y of two pairs
};

Updated update(__m128d x, __m128d y, __m128d c, __m128d s) {
    return {_mm_sub_pd(_mm_mul_pd(c, x), _mm_mul_pd(s, y)), _mm_add_pd(_mm_mul_pd(s, x), _mm_mul_pd(c, y))};
}

// True when one of the eight doubles is a value the float rounding cannot take on trust: a
// float midpoint, or a non-zero magnitude outside [2^-126, 2^128). The low words of four
// doubles are gathered into one register for the midpoint test, their high words into
// another for the range test.
bool anyUndecided(const Updated& low, const Updated& high) {
    const auto lowWords = [](__m128d first, __m128d second) {
        return _mm_castps_si128(_mm_shuffle_ps(_mm_castpd_ps(first), _mm_castpd_ps(second), 0x88));
    };
    const auto highWords = [](__m128d first, __m128d second) {
        return _mm_castps_si128(_mm_shuffle_ps(_mm_castpd_ps(first), _mm_castpd_ps(second), 0xDD));
    };
    const auto midpoint = [](__m128i words) {
        return _mm_cmpeq_epi32(_mm_and_si128(words, _mm_set1_epi32(BELOW_FLOAT_BITS)), _mm_set1_epi32(AT_MIDPOINT));
    };
    // Zero, whose high word is 0, is exact.
    const auto outside = [](__m128i words) {
        const __m128i magnitude = _mm_and_si128(words, _mm_set1_epi32(HIGH_WORD_MAGNITUDE));
        const __m128i beyond =
            _mm_cmpgt_epi32(_mm_add_epi32(magnitude, _mm_set1_epi32(OFFSET_32)), _mm_set1_epi32(LAST_INSIDE_32));
        return _mm_andnot_si128(_mm_cmpeq_epi32(magnitude, _mm_setzero_si128()), beyond);
    };
    const __m128i lanes = _mm_or_si128(
        _mm_or_si128(midpoint(lowWords(low.x, high.x)), midpoint(lowWords(low.y, high.y))),
        _mm_or_si128(outside(highWords(low.x, high.x)), outside(highWords(low.y, high.y))));
    return _mm_movemask_epi8(lanes) != 0;
}

struct Sse2 {
    struct Coefficients {
        __m128d c;
        __m128d s;
        explicit Coefficients(Rotation rotation) : c(_mm_set1_pd(rotation.c)), s(_mm_set1_pd(rotation.s)) {}
    };

    [[gnu::always_inline]] static bool step(const float* x, const float* y, const Coefficients& k, __m128& newX,
                                            __m128& newY) {
        const __m128 xs = _mm_loadu_ps(x);
        const __m128 ys = _mm_loadu_ps(y);
        const Updated low = update(_mm_cvtps_pd(xs), _mm_cvtps_pd(ys), k.c, k.s);
        const Updated high = update(_mm_cvtps_pd(_mm_movehl_ps(xs, xs)), _mm_cvtps_pd(_mm_movehl_ps(ys, ys)), k.c, k.s);
        newX = _mm_movelh_ps(_mm_cvtpd_ps(low.x), _mm_cvtpd_ps(high.x));
        newY = _mm_movelh_ps(_mm_cvtpd_ps(low.y), _mm_cvtpd_ps(high.y));
        return !anyUndecided(low, high);
    }
};

}  // namespace

constinit const DoubleForm SSE2_FORM = formFor<Sse2>();

bool processorHasAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

}  // namespace pinet
