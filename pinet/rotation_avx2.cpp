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

// The unsigned test |bits| - LEAST_NORMAL >= OVERFLOW - LEAST_NORMAL on a whole double, made a
// signed comparison by offsetting both sides by 2^63.
// The tests on a double's bits, with as few constants as possible (the registers are
// needed for the data): shifted left by 35 the bits below a float's last bit are 1 0...0
// exactly at a float midpoint; shifted left by 1 they are twice the magnitude, which lies in
// [2^-126, 2^128) when 2 |bits| - TWICE_LEAST_NORMAL is below TWICE_NORMAL_SPAN, unsigned,
// tested as a signed comparison with both sides offset by 2^63.
constexpr std::uint64_t SIGN_BIT = 0x8000000000000000u;
constexpr std::uint64_t TWICE_LEAST_NORMAL = std::uint64_t(HIGH_WORD_OF_LEAST_NORMAL) << 33;
constexpr std::uint64_t TWICE_NORMAL_SPAN = std::uint64_t(HIGH_WORD_OF_OVERFLOW - HIGH_WORD_OF_LEAST_NORMAL) << 33;
constexpr long long OFFSET = static_cast<long long>(SIGN_BIT - TWICE_LEAST_NORMAL);
constexpr long long LAST_INSIDE = static_cast<long long>(SIGN_BIT + TWICE_NORMAL_SPAN - 1);
constexpr int BELOW_FLOAT_SHIFT = 35;  // 64 - 29

// The constants in registers set once per loop. The compiler would rather build them anew
// at every step than keep them; hidden from it, they stay, or come back with one load.
__m256i setOnce(long long value) {
    __m256i lanes = _mm256_set1_epi64x(value);
    asm("" : "+x"(lanes));
    return lanes;
}

struct Avx2 {
    struct Coefficients {
        __m256d c;
        __m256d s;
        __m256i signBit = setOnce(static_cast<long long>(SIGN_BIT));
        __m256i offset = setOnce(OFFSET);
        __m256i lastInside = setOnce(LAST_INSIDE);
        explicit Coefficients(Rotation rotation) : c(_mm256_set1_pd(rotation.c)), s(_mm256_set1_pd(rotation.s)) {}

        // All ones in a lane whose double the float rounding cannot take on trust: a float
        // midpoint, or a non-zero magnitude outside [2^-126, 2^128).
        __m256i undecided(__m256d value) const {
            const __m256i bits = _mm256_castpd_si256(value);
            const __m256i midpoint = _mm256_cmpeq_epi64(_mm256_slli_epi64(bits, BELOW_FLOAT_SHIFT), signBit);
            const __m256i twiceMagnitude = _mm256_slli_epi64(bits, 1);
            const __m256i beyond = _mm256_cmpgt_epi64(_mm256_add_epi64(twiceMagnitude, offset), lastInside);
            const __m256i zero = _mm256_cmpeq_epi64(twiceMagnitude, _mm256_setzero_si256());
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
        const __m256i lanes = _mm256_or_si256(k.undecided(updatedX), k.undecided(updatedY));
        return _mm256_testz_si256(lanes, lanes);
    }
};

}  // namespace

constinit const DoubleForm AVX2_FORM = formFor<Avx2>();

}  // namespace pinet
