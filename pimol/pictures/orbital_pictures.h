/*
 * One orbital drawn on the molecule: RDKit's numbered drawing of it with a
 * highlight circle at each atom whose area follows the square of the atom's
 * coefficient and whose colour gives its sign (blue positive, orange
 * negative), and the orbital's number, role and energy above. All the
 * orbitals of a compound are drawn in one frame, one size at one scale.
 *
 * Geometry a reader can rely on: each lobe is RDKit's <ellipse
 * class='atom-K'> for the RDKit atom K of a pi atom, centred on the atom, of
 * radius LOBE_RADIUS_AT_ONE typical bonds times the coefficient's magnitude,
 * filled in POSITIVE_LOBE or NEGATIVE_LOBE; an atom whose coefficient is zero
 * has none.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pimol/pictures/depiction.h"
#include "pimol/pictures/picture_input.h"

namespace pimol {

// The radius of a coefficient of magnitude 1, in typical bonds: neighbouring
// circles of the usual sizes do not meet.
constexpr double LOBE_RADIUS_AT_ONE = 0.8;

// RDKit writes a colour's channels as their 255ths, cut down: each is given
// half a step over its value.
constexpr double channel(unsigned value) { return (value + 0.5) / 255; }
constexpr Colour POSITIVE_LOBE{channel(0x2b), channel(0x6c), channel(0xb0), 0.6};
constexpr Colour NEGATIVE_LOBE{channel(0xe0), channel(0x7b), channel(0x24), 0.6};

// What the orbital pictures of one compound share, so that they come out of
// one size at one scale whatever their titles: room round the atoms for the
// largest lobe of any of them, and a width for the widest line of any title.
struct OrbitalFrame {
    double margin = 0;        // typical bonds free round the atoms
    double minimumWidth = 0;  // pixels
};

// The frame of `orbitals`, `roles[k]` naming orbital k's place ("HOMO") or empty.
OrbitalFrame orbitalFrame(const std::vector<PictureOrbital>& orbitals, const std::vector<std::string>& roles);

// `role` names the orbital's place, e.g. "HOMO", or is empty; the title takes
// two lines, the orbital and its role, then its energy.
std::string orbitalSvg(const Depiction& depiction, const PictureOrbital& orbital, std::string_view role, const OrbitalFrame& frame);

// "E = α − 1.0000 |β|": an orbital energy x as what it means.
std::string energyText(double x);

}  // namespace pimol
