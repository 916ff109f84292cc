/*
 * A molecule laid out in the plane: its own 2D coordinates when it has them
 * (a MOL file's), else RDKit's layout with the fewest crossing bonds, and a
 * polyhedral cage as its Schlegel diagram. Every use of a molecule's
 * geometry (its pictures, the magnetic field's values of its aromaticity)
 * starts from this one layout, so that they agree; a cage's field values from
 * its parallel view, for the Schlegel diagram's perspective swells the faces
 * near the outline (C60's susceptibility came out 566 times benzene's on it).
 */
#pragma once

#include <GraphMol/RWMol.h>

#include <optional>
#include <vector>

#include "pimol/molecule/molecule_graph.h"

namespace pimol {

// `molecule` with a 2D conformer; throws Refusal for one of more than MAX_DRAWN_ATOMS atoms
// (layout_bound.h), before any layout. A cage drawn as its Schlegel diagram has a second,
// PARALLEL_VIEW_CONFORMER, its parallel view (schlegel_diagram.h).
RDKit::RWMol laidOutInThePlane(const RDKit::ROMol& molecule);

inline constexpr unsigned PARALLEL_VIEW_CONFORMER = 1;

// The parallel view of a cage laid out by laidOutInThePlane, RDKit's bond length the median
// bond in space; none for a molecule laid out flat.
std::optional<std::vector<Position>> parallelView(const RDKit::ROMol& laidOut);

}  // namespace pimol
