/*
 * The pi atoms' places on the layout the pictures are drawn on, for calc and
 * screen: the molecule laid out in the plane by RDKit (molecule/plane_layout.h)
 * and read as a graph (plane_geometry.h).
 */
#pragma once

#include <GraphMol/ROMol.h>

#include "pimol/aromaticity/plane_geometry.h"

namespace pimol {

// The places of `system`'s atoms, perceived on `molecule`; where it cannot be laid out, why.
PlaneGeometry laidOutGeometry(const RDKit::ROMol& molecule, const PiSystem& system);

}  // namespace pimol
