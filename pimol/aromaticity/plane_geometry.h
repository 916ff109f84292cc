/*
 * Where the pi atoms lie in the plane for the magnetic field's values: the
 * positions of a laid-out molecule graph, in units of its typical bond (the
 * median of its pi bonds' lengths), y up. calc and screen lay the molecule out
 * as its pictures are laid out (molecule/plane_layout.h); the page takes
 * RDKit.js's layout, whose JSON gives the coordinates to four decimals, so
 * that the page's currents, areas and susceptibility can differ from calc's
 * from the fifth decimal on. A cage both lay out from its graph alone, on its
 * topological places (molecule/schlegel_diagram.h).
 */
#pragma once

#include "pimol/aromaticity/aromaticity.h"
#include "pimol/molecule/molecule_graph.h"
#include "pimol/molecule/pi_system.h"

namespace pimol {

// The places of `system`'s atoms, perceived on `graph`; without positions in the graph, none, and
// the reason.
PlaneGeometry planeGeometry(const MoleculeGraph& graph, const PiSystem& system);

// The places of `system`'s atoms at `positions` (one per atom of the molecule), in units of
// `bond` (a cage's parallel view, whose bonds are seen shortened, in those of its bond in space).
PlaneGeometry planeGeometry(const std::vector<Position>& positions, double bond, const PiSystem& system);

// The places of a cage's `system`'s atoms on its parallel view (schlegel_diagram.h), RDKit's
// bond length its bond in space, for its susceptibility with the field along the axis it is
// seen by; its currents left out, and why.
PlaneGeometry cageGeometry(const std::vector<Position>& parallelView, const PiSystem& system);

// Whether `laidOut` is a cage (schlegel_diagram.h's hasCage) left in the plane with bonds or
// atoms clashing, because its places make no Schlegel diagram: the field's values on such a
// tangle would mean nothing.
bool isTangledCage(const MoleculeGraph& laidOut);

// No places for a tangled cage, and why.
PlaneGeometry tangledCageGeometry();

}  // namespace pimol
