/*
 * Computing the aromaticity of a pi system by Hueckel theory
 * (results/aromaticity_values.h holds what comes of it): the topological
 * resonance energies (topological_resonance.h), the circuits and their
 * resonance energies (circuits.h, circuit_resonance.h) and London's
 * susceptibility and bond currents (london_response.h).
 *
 * The energies fill both sides of each difference with the molecule's
 * electrons by pimol's occupation rule. The magnetic values (the circuits, the
 * MRE, the magnetic bond resonance energies, the susceptibility and the
 * currents) are derivatives in which each level keeps its electrons; they are
 * given for closed shells and for radicals whose singly filled orbital is
 * alone at its energy, and not where a degenerate level is partly filled
 * (cyclobutadiene's triplet): there the field splits the level at first
 * order, and the derivative says nothing of the molecule.
 *
 * A value that cannot be given is absent, and `undefined` says why under its
 * JSON name: such a level, a pi system past a size or circuit bound, one
 * with no places in the plane for the values of the magnetic field, or a
 * cage's currents (laid_out_geometry.cpp).
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pimol/aromaticity/circuits.h"
#include "pimol/engine/huckel.h"
#include "pimol/results/aromaticity_values.h"
#include "pimol/molecule/pi_system.h"

namespace pimol {

// The circuits are enumerated, and their energies computed, one diagonalisation of order N^3
// each, for pi systems of at most this many atoms: 20000 circuits take some 7 s at this size.
inline constexpr int MAX_CIRCUIT_PI_ATOMS = 60;

// The places of the pi atoms in the plane, in units of the typical bond, y up; or, where there
// are none, why.
struct PlaneGeometry {
    std::optional<std::vector<PlanePoint>> places;
    std::string reason;
    // Why the currents are left out where the places are known (a cage's, seen along an axis:
    // the susceptibility holds for a field along it), or empty.
    std::string currentsReason = {};
};

// The aromaticity of `result`, computed from `system`, its atoms at `geometry`'s places.
Aromaticity computeAromaticity(const PiSystem& system, const CompoundResult& result, const PlaneGeometry& geometry);

}  // namespace pimol
