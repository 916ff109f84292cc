/*
 * Where the pi atoms lie in the plane for the magnetic field's values: the
 * molecule's plane layout (molecule/plane_layout.h), the one its pictures are
 * drawn on, in units of its typical bond (the median of its pi bonds'
 * lengths), y up.
 */
#pragma once

#include <GraphMol/ROMol.h>

#include "pimol/aromaticity/aromaticity.h"
#include "pimol/molecule/pi_system.h"

namespace pimol {

// The places of `system`'s atoms, perceived on `molecule`; where it cannot be laid out, why.
PlaneGeometry planeGeometry(const RDKit::ROMol& molecule, const PiSystem& system);

}  // namespace pimol
