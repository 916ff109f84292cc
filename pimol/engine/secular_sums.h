/*
 * The one pass over the poles that every estimate of a residual's root
 * takes (residual_levels.cpp): the secular function's terms and their
 * slopes, summed apart for the poles below a split and those above it. It is
 * where the localisation energies spend their time, some four passes a root,
 * so it has a form of its own for the vector units that have an approximate
 * reciprocal (AVX-512), chosen as the program runs.
 */
#pragma once

#include <cstddef>

namespace pimol {

struct PoleSums {
    double value = 0;  // sum_k w_k / (d_k - tau)
    double slope = 0;  // sum_k w_k / (d_k - tau)^2, its derivative in tau
};

struct SplitPoleSums {
    PoleSums below;  // over k < split
    PoleSums above;  // over k >= split
};

// The sums over k from 0 to `count` - 1, with d_k = p_k - origin: the poles p_k are `energies`,
// w_k `weights`, and tau is the point's distance from `origin`. Each term's 1 / (d_k - tau) is the
// quotient, or with AVX-512 the approximate reciprocal refined by two Newton steps,
// r <- r + r (1 - (d_k - tau) r) with fused multiply-adds, within an ulp or two of it.
// No d_k - tau may be zero.
SplitPoleSums poleSums(const double* energies, const double* weights, std::ptrdiff_t count, std::ptrdiff_t split,
                       double origin, double tau);

// The same by the quotient alone, whatever the machine (for tests of the other form).
SplitPoleSums quotientPoleSums(const double* energies, const double* weights, std::ptrdiff_t count,
                               std::ptrdiff_t split, double origin, double tau);

}  // namespace pimol
