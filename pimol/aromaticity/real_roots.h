/*
 * Every root of a polynomial whose roots are all real, such as a matching
 * polynomial, in its own working precision Real: Laguerre's method with
 * Maehly's implicit deflation.
 *
 * For a polynomial of degree n with real roots only, Laguerre's iteration
 *     G = p'/p,  H = G^2 - p''/p,  x <- x - n / (G + sign(G) sqrt((n - 1)(n H - G^2)))
 * converges from any real start to a root beside it, cubically where the
 * root is simple, linearly where it is multiple; started left of every root
 * it climbs monotonically to the smallest. The roots found so far are
 * divided out implicitly, which keeps the polynomial as given (no
 * coefficient is ever rounded by a deflation): with roots r_j found, p is
 * replaced by p / prod (x - r_j), that is
 *     G <- G - sum 1/(x - r_j),  H <- H - sum 1/(x - r_j)^2,  n <- n - found.
 * The first search starts left of every root; each after it just left of
 * the root found last, which is left of every root still to find and next
 * to the next one (a sixth of the steps of starting afar, for the 400 roots
 * of a ring). Not on the found root or right of it: a root found to within
 * e is divided out as a pole e from the root itself, which a start within
 * some e of the two would find again; from START_MARGIN away, far more than
 * any e, the two cancel. So the roots come in ascending order, a multiple
 * root as often as its multiplicity.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace pimol {

namespace roots_detail {

// p(x), p'(x) and p''(x) by Horner's rule; coefficients constant term first.
template <class Real>
void evaluate(const std::vector<Real>& coefficients, const Real& x, Real& p, Real& first, Real& second) {
    p = coefficients.back();
    first = 0;
    second = 0;
    for (std::size_t i = coefficients.size() - 1; i-- > 0;) {
        second = second * x + first;
        first = first * x + p;
        p = p * x + coefficients[i];
    }
    second *= 2;
}

}  // namespace roots_detail

// The iteration stops once a step is below `tolerance`, or below FLOOR_STEP stops shrinking (the
// working precision's floor at a multiple root; a longer step that grows is on its way from
// afar), or after this many steps.
inline constexpr int MAX_LAGUERRE_STEPS = 400;
inline constexpr double FLOOR_STEP = 1e-6;

// How far left of the root found last, in |beta|, the next search starts: far more than the
// error of any root found, far less than the spacing of a ring's 400 roots (1e-4 at its edges).
inline constexpr double START_MARGIN = 1e-8;

// The roots of the polynomial with `coefficients` (constant term first, leading one non-zero),
// ascending; `below` lies left of every root. Each is found to `tolerance` where the working
// precision allows it.
template <class Real>
std::vector<Real> realRoots(const std::vector<Real>& coefficients, const Real& below, const Real& tolerance) {
    using std::abs;
    using std::sqrt;
    int degree = static_cast<int>(coefficients.size()) - 1;
    std::vector<Real> roots;
    Real p, first, second;
    while (static_cast<int>(roots.size()) < degree) {
        Real n = degree - static_cast<int>(roots.size());
        Real x = roots.empty() ? below : roots.back() - START_MARGIN;
        Real lastStep = -1;
        for (int step = 0; step < MAX_LAGUERRE_STEPS; ++step) {
            roots_detail::evaluate(coefficients, x, p, first, second);
            if (p == 0) break;
            Real g = first / p;
            Real h = g * g - second / p;
            // Landing on a root found before is finding it once more (a multiple root).
            if (std::find(roots.begin(), roots.end(), x) != roots.end()) break;
            for (const Real& root : roots) {
                Real inverse = 1 / (x - root);
                g -= inverse;
                h -= inverse * inverse;
            }
            // Rounding can make the radicand slightly negative next to a multiple root.
            Real radicand = (n - 1) * (n * h - g * g);
            Real denominator = g + (g < 0 ? -1 : 1) * sqrt(radicand > 0 ? radicand : Real(0));
            Real change = n / denominator;
            x -= change;
            if (abs(change) <= tolerance || (abs(change) < FLOOR_STEP && lastStep >= 0 && abs(change) >= lastStep)) break;
            lastStep = abs(change);
        }
        roots.push_back(x);
    }
    return roots;
}

}  // namespace pimol
