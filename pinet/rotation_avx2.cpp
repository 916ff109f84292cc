/*
 * The element updates of a rotation in doubles with AVX2: four doubles to a
 * register, four pairs to a step, the same operations on the same values as
 * rotation_sse2.cpp and so the same bits. This source alone is compiled for
 * AVX2; its kernels run only where the processor reports it.
 */
#include <immintrin.h>

#include "pinet/column_rotation.h"

namespace {

using namespace double_rotation;

// The unsigned test |bits| - LEAST_NORMAL >= OVERFLOW - LEAST_NORMAL on a whole double, made a
// signed comparison by offsetting both sides by 2^63.
constexpr std::uint64_t LEAST_NORMAL = std::uint64_t(HIGH_WORD_OF_LEAST_NORMAL) << 32;
constexpr std::uint64_t NORMAL_SPAN = std::uint64_t(HIGH_WORD_OF_OVERFLOW - HIGH_WORD_OF_LEAST_NORMAL) << 32;
constexpr long long OFFSET_64 = static_cast<long long>(0x8000000000000000u - LEAST_NORMAL);
constexpr long long LAST_INSIDE_64 = static_cast<long long>(0x8000000000000000u + NORMAL_SPAN - 1);
constexpr long long MAGNITUDE_64 = 0x7FFFFFFFFFFFFFFF;

// All ones in a lane whose double is a float midpoint or a non-zero magnitude outside
// [2^-126, 2^128).
__m256i undecided(__m256d value) {
    const __m256i bits = _mm256_castpd_si256(value);
    const __m256i midpoint = _mm256_cmpeq_epi64(_mm256_and_si256(bits, _mm256_set1_epi64x(BELOW_FLOAT_BITS)),
                                                _mm256_set1_epi64x(AT_MIDPOINT));
    const __m256i magnitude = _mm256_and_si256(bits, _mm256_set1_epi64x(MAGNITUDE_64));
    const __m256i beyond = _mm256_cmpgt_epi64(_mm256_add_epi64(magnitude, _mm256_set1_epi64x(OFFSET_64)),
                                              _mm256_set1_epi64x(LAST_INSIDE_64));
    const __m256i zero = _mm256_cmpeq_epi64(magnitude, _mm256_setzero_si256());
    return _mm256_or_si256(midpoint, _mm256_andnot_si256(zero, beyond));
}


struct Avx2 {
    struct Coefficients {
        __m256d c;
        __m256d s;
        explicit Coefficients(Rotation rotation) : c(_mm256_set1_pd(rotation.c)), s(_mm256_set1_pd(rotation.s)) {}
    };

    [[gnu::always_inline]] static bool step(const float* x, const float* y, const Coefficients& k, __m128& newX,
                                            __m128& newY) {
        const __m256d xs = _mm256_cvtps_pd(_mm_loadu_ps(x));
        const __m256d ys = _mm256_cvtps_pd(_mm_loadu_ps(y));
        const __m256d updatedX = _mm256_sub_pd(_mm256_mul_pd(k.c, xs), _mm256_mul_pd(k.s, ys));
        const __m256d updatedY = _mm256_add_pd(_mm256_mul_pd(k.s, xs), _mm256_mul_pd(k.c, ys));
        newX = _mm256_cvtpd_ps(updatedX);
        newY = _mm256_cvtpd_ps(updatedY);
        const __m256i lanes = _mm256_or_si256(undecided(updatedX), undecided(updatedY));
        return _mm256_testz_si256(lanes, lanes);
    }
};

}  // namespace

constinit const ColumnKernels AVX2_KERNELS = {ColumnLoops<Avx2>::rotate, ColumnLoops<Avx2>::rotateMirrored};
