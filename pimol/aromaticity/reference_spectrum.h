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
 * `maxAtoms`, with digits to spare that the tests check against the next
 * precision up; a larger pi system, or one whose narrowest frontier is wider
 * than MAX_REFERENCE_FRONTIER, has no reference spectrum.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pimol/molecule/pi_system.h"

namespace pimol {

// The programme holds 2^w polynomials of up to N + 1 coefficients at a frontier of w atoms: at
// this width 16384 of them, some 50 MB and a second for a 60-atom system.
inline constexpr int MAX_REFERENCE_FRONTIER = 14;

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
