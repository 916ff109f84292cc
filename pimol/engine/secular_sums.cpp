/*
 * The pass of secular_sums.h, in portable C++ and, on x86-64, with AVX-512
 * intrinsics where the processor has them (asked once, as the first pass runs).
 */
#include "pimol/engine/secular_sums.h"

#if defined(__x86_64__) && defined(__GNUC__)
#define PIMOL_AVX512_SUMS 1
#include <immintrin.h>
#endif

namespace pimol {

namespace {

// The sums over k from `from` to `to` - 1, in LANES running sums that the compiler may keep in
// one vector register each.
PoleSums quotientSums(const double* energies, const double* weights, std::ptrdiff_t from, std::ptrdiff_t to,
                      double origin, double tau) {
    constexpr int LANES = 4;
    double values[LANES] = {}, slopes[LANES] = {};
    std::ptrdiff_t k = from;
    for (; k + LANES <= to; k += LANES)
        for (int lane = 0; lane < LANES; ++lane) {
            double inverse = 1.0 / ((energies[k + lane] - origin) - tau);
            double term = weights[k + lane] * inverse;
            values[lane] += term;
            slopes[lane] += term * inverse;
        }
    for (; k < to; ++k) {
        double inverse = 1.0 / ((energies[k] - origin) - tau);
        double term = weights[k] * inverse;
        values[0] += term;
        slopes[0] += term * inverse;
    }
    return {(values[0] + values[1]) + (values[2] + values[3]), (slopes[0] + slopes[1]) + (slopes[2] + slopes[3])};
}

#ifdef PIMOL_AVX512_SUMS

// 1 / x to an ulp or two: the 14-bit reciprocal, each Newton step squaring its relative error
// (2^-14, 2^-28, then the rounding of the last step).
__attribute__((target("avx512f"))) inline __m512d reciprocal(__m512d x) {
    const __m512d one = _mm512_set1_pd(1.0);
    __m512d r = _mm512_maskz_rcp14_pd(0xFF, x);  // every lane (the unmasked form trips GCC 12's warnings)
    r = _mm512_fmadd_pd(r, _mm512_fnmadd_pd(x, r, one), r);
    return _mm512_fmadd_pd(r, _mm512_fnmadd_pd(x, r, one), r);
}

// One vector of eight terms added to the running sums; the lanes off `mask` add nothing.
__attribute__((target("avx512f"))) inline void addTerms(const double* energies, const double* weights, __mmask8 mask,
                                                      __m512d shift, __m512d point, __m512d& values, __m512d& slopes) {
    const __m512d one = _mm512_set1_pd(1.0);
    // A lane off the mask takes the distance 1 and the weight 0.
    __m512d distance = _mm512_mask_sub_pd(one, mask, _mm512_maskz_loadu_pd(mask, energies), shift);
    distance = _mm512_mask_sub_pd(one, mask, distance, point);
    __m512d inverse = reciprocal(distance);
    __m512d term = _mm512_mul_pd(_mm512_maskz_loadu_pd(mask, weights), inverse);
    values = _mm512_add_pd(values, term);
    slopes = _mm512_add_pd(slopes, _mm512_mul_pd(term, inverse));
}

// The sums over k from `from` to `to` - 1, sixteen terms a step in two sets of eight running
// sums (two chains of additions, which the processor overlaps), the last few under a mask.
__attribute__((target("avx512f"))) PoleSums vectorSums(const double* energies, const double* weights,
                                                      std::ptrdiff_t from, std::ptrdiff_t to, double origin,
                                                      double tau) {
    const __m512d shift = _mm512_set1_pd(origin), point = _mm512_set1_pd(tau);
    __m512d values[2] = {_mm512_setzero_pd(), _mm512_setzero_pd()}, slopes[2] = {values[0], values[1]};
    std::ptrdiff_t k = from;
    for (; k + 16 <= to; k += 16) {
        addTerms(energies + k, weights + k, 0xFF, shift, point, values[0], slopes[0]);
        addTerms(energies + k + 8, weights + k + 8, 0xFF, shift, point, values[1], slopes[1]);
    }
    for (int half = 0; k < to; k += 8, ++half) {
        std::ptrdiff_t left = to - k;
        __mmask8 mask = left >= 8 ? 0xFF : static_cast<__mmask8>((1u << left) - 1);
        addTerms(energies + k, weights + k, mask, shift, point, values[half], slopes[half]);
    }
    alignas(64) double lanes[2][8];
    _mm512_store_pd(lanes[0], _mm512_add_pd(values[0], values[1]));
    _mm512_store_pd(lanes[1], _mm512_add_pd(slopes[0], slopes[1]));
    PoleSums sums;
    for (int lane = 0; lane < 8; ++lane) {
        sums.value += lanes[0][lane];
        sums.slope += lanes[1][lane];
    }
    return sums;
}

bool hasAvx512() {
    static const bool has = (__builtin_cpu_init(), __builtin_cpu_supports("avx512f"));
    return has;
}

#endif

}  // namespace

SplitPoleSums quotientPoleSums(const double* energies, const double* weights, std::ptrdiff_t count,
                               std::ptrdiff_t split, double origin, double tau) {
    return {quotientSums(energies, weights, 0, split, origin, tau),
            quotientSums(energies, weights, split, count, origin, tau)};
}

SplitPoleSums poleSums(const double* energies, const double* weights, std::ptrdiff_t count, std::ptrdiff_t split,
                       double origin, double tau) {
#ifdef PIMOL_AVX512_SUMS
    if (hasAvx512())
        return {vectorSums(energies, weights, 0, split, origin, tau), vectorSums(energies, weights, split, count, origin, tau)};
#endif
    return quotientPoleSums(energies, weights, count, split, origin, tau);
}

}  // namespace pimol
