/*
 * One orbital drawn on the molecule: the skeleton of pi bonds, and at each
 * atom a circle whose area follows the square of the atom's coefficient and
 * whose colour gives its sign (blue positive, orange negative), with the
 * orbital's number and energy above.
 *
 * Geometry a reader can rely on: each circle is a <circle class="lobe
 * positive|negative"> with data-atom the atom's number (an atom whose
 * printed coefficient is zero has none), centred on the atom, of radius
 * LOBE_RADIUS_AT_ONE times the coefficient's magnitude.
 */
#pragma once

#include <string>
#include <string_view>

#include "pimol/pictures/depiction.h"
#include "pimol/transcript/transcript.h"

namespace pimol {

// The radius of a coefficient of magnitude 1, in pixels; bonds are drawn
// BOND_PIXELS long, so neighbouring circles of the usual sizes do not meet.
constexpr double ORBITAL_BOND_PIXELS = 60;
constexpr double LOBE_RADIUS_AT_ONE = 0.8 * ORBITAL_BOND_PIXELS;

// `caption` names the orbital's role, e.g. "HOMO", or is empty.
std::string orbitalSvg(const Depiction& depiction, const Orbital& orbital, std::string_view caption);

}  // namespace pimol
