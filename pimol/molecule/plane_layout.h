/*
 * A molecule laid out in the plane: its own 2D coordinates when it has them
 * (a MOL file's), else RDKit's layout with the fewest crossing bonds, and a
 * polyhedral cage as its Schlegel diagram. Every use of a molecule's
 * geometry (its pictures, the magnetic field's values of its aromaticity)
 * starts from this one layout, so that they agree.
 */
#pragma once

#include <GraphMol/RWMol.h>

namespace pimol {

// `molecule` with a 2D conformer; throws Refusal for one of more than MAX_DRAWN_ATOMS atoms
// (layout_bound.h), before any layout.
RDKit::RWMol laidOutInThePlane(const RDKit::ROMol& molecule);

}  // namespace pimol
