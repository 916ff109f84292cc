/*
 * The roots of a pi system's matching polynomial (matching_polynomial.h), the
 * reference spectrum of its topological resonance energy, in double
 * precision and in the convention of huckel.h (x in E = alpha + x |beta|,
 * negative bonding), ascending like the orbital energies.
 *
 * The coefficients and the roots are worked out in a precision chosen by the
 * size of the pi system: the coefficients grow as some 3.5^N, and the roots
 * need the cancellation among terms of that size resolved well below 1e-12.
 * Each precision of REFERENCE_PRECISIONS serves pi systems up to its
 * `maxAtoms`, with digits to spare that the tests check against closed
 * forms at that size; a larger pi system, or one whose narrowest frontier
 * makes the programme outgrow its bounds, has no reference spectrum.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pimol/molecule/pi_system.h"

namespace pimol {

// The programme holds 2^w polynomials of up to N + 1 coefficients at a frontier of w atoms, and
// takes some N^2 2^w steps in the working precision: it is run with at most this many
// coefficients at once (64 to 128 MB as the precision grows; C60 needs 125,000) ...
inline constexpr double MAX_REFERENCE_TABLE = 1 << 20;
// ... and at most this many steps, some 5 s in 100 digits (C60 needs 7.4 million, 0.1 s).
inline constexpr double MAX_REFERENCE_STEPS = 1 << 28;

// A working precision and the largest pi system it serves.
struct ReferencePrecision {
    int maxAtoms = 0;
    unsigned digits = 0;  // decimal digits
};
inline constexpr ReferencePrecision REFERENCE_PRECISIONS[] = {{64, 50}, {160, 100}, {400, 200}};
inline constexpr int MAX_REFERENCE_PI_ATOMS = REFERENCE_PRECISIONS[std::size(REFERENCE_PRECISIONS) - 1].maxAtoms;

struct ReferenceSpectrum {
    std::vector<double> roots;  // ascending; empty when there is none
    std::string reason;         // why there is none
    int frontierWidth = 0;      // of the order the programme took
};

// The reference spectrum of `system`, in the precision its size calls for.
ReferenceSpectrum referenceSpectrum(const PiSystem& system);

// The same in a precision of `digits` (one of REFERENCE_PRECISIONS'), whatever the size: for the
// tests that check each precision against the next.
ReferenceSpectrum referenceSpectrumIn(const PiSystem& system, unsigned digits);

}  // namespace pimol
