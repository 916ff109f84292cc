/*
 * The reference spectrum: the narrow-frontier order, the matching polynomial's
 * coefficients along it and their roots, all in the working precision the
 * system's size calls for; see reference_roots.h.
 */
#include "pimol/aromaticity/reference_roots.h"

#include <boost/multiprecision/cpp_bin_float.hpp>

#include <algorithm>
#include <cmath>

#include "pimol/aromaticity/frontier_order.h"
#include "pimol/aromaticity/matching_polynomial.h"
#include "pimol/aromaticity/real_roots.h"

namespace pimol {

namespace {

template <unsigned Digits>
using WorkingReal = boost::multiprecision::number<boost::multiprecision::cpp_bin_float<Digits>,
                                                  boost::multiprecision::et_off>;

// Every root lies within max_v (|h_v| + sum of v's k): Gershgorin's bound on any matrix of the
// graph's weights, its path tree's (whose characteristic polynomial alpha_G is) among them.
double rootBound(const PiSystem& system) {
    std::vector<double> radius(system.atoms.size(), 0.0);
    for (const PiAtom& atom : system.atoms) radius[atom.number - 1] = std::abs(atom.h);
    for (const PiBond& bond : system.bonds) {
        radius[bond.first - 1] += std::abs(bond.k);
        radius[bond.second - 1] += std::abs(bond.k);
    }
    return radius.empty() ? 0.0 : *std::max_element(radius.begin(), radius.end());
}

template <unsigned Digits>
std::vector<double> rootsIn(const PiSystem& system, const FrontierOrder& order) {
    using Real = WorkingReal<Digits>;
    std::vector<Real> coefficients = matchingPolynomial<Real>(system, order);
    // A quarter of the digits: a root of multiplicity three still reaches it.
    Real tolerance = boost::multiprecision::pow(Real(10), -static_cast<int>(Digits / 4));
    std::vector<Real> roots = realRoots(coefficients, Real(-rootBound(system) - 1), tolerance);
    std::vector<double> result;
    for (const Real& root : roots) result.push_back(static_cast<double>(root));
    return result;
}

std::vector<double> rootsInDigits(const PiSystem& system, const FrontierOrder& order, unsigned digits) {
    switch (digits) {
    case REFERENCE_PRECISIONS[0].digits: return rootsIn<REFERENCE_PRECISIONS[0].digits>(system, order);
    case REFERENCE_PRECISIONS[1].digits: return rootsIn<REFERENCE_PRECISIONS[1].digits>(system, order);
    default: return rootsIn<REFERENCE_PRECISIONS[2].digits>(system, order);
    }
}

}  // namespace

ReferenceSpectrum referenceSpectrumIn(const PiSystem& system, unsigned digits) {
    ReferenceSpectrum spectrum;
    FrontierOrder order = narrowFrontierOrder(neighboursOf(system));
    spectrum.frontierWidth = order.width;
    double atoms = static_cast<double>(system.atoms.size()), states = std::ldexp(1.0, order.width);
    if (states * (atoms + 1) > MAX_REFERENCE_TABLE || states * atoms * atoms > MAX_REFERENCE_STEPS) {
        spectrum.reason = "the narrowest frontier found holds " + std::to_string(order.width) +
                          " atoms, so that the matching polynomial's programme would outgrow its bounds (" +
                          std::to_string(static_cast<long>(MAX_REFERENCE_TABLE)) + " coefficients at once, " +
                          std::to_string(static_cast<long>(MAX_REFERENCE_STEPS)) + " steps)";
        return spectrum;
    }
    spectrum.roots = rootsInDigits(system, order, digits);
    return spectrum;
}

ReferenceSpectrum referenceSpectrum(const PiSystem& system) {
    int atoms = static_cast<int>(system.atoms.size());
    for (const ReferencePrecision& precision : REFERENCE_PRECISIONS)
        if (atoms <= precision.maxAtoms) return referenceSpectrumIn(system, precision.digits);
    ReferenceSpectrum spectrum;
    spectrum.reason = "the pi system has more than " + std::to_string(MAX_REFERENCE_PI_ATOMS) +
                      " atoms, beyond which the matching polynomial is not computed";
    return spectrum;
}

}  // namespace pimol
