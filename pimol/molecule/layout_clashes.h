/*
 * Whether a layout in the plane can be read: two bonds that cross, an atom
 * lying on a bond not its own, or two bonds of an atom folded together at a
 * sharp angle (a porphyrin's pyrroles turned into the macrocycle, as RDKit's
 * Depictor lays it out, their N labels on the bonds beside them) each make
 * one clash. A layout with none draws every bond and atom apart.
 */
#pragma once

#include "pimol/molecule/molecule_graph.h"

namespace pimol {

// An atom nearer than this many typical (median) bonds to a bond not its own lies on it:
// in a drawn ring or chain the nearest such bond is 0.87 of a bond away or more.
inline constexpr double CLASHING_DISTANCE = 0.5;

// Two bonds of an atom meet at this angle or more, in degrees: a three-membered
// ring's 60 degrees, four bonds' 90; RDKit folds a porphyrin's pyrroles in at 44.
inline constexpr double SHARPEST_ANGLE = 50;

struct LayoutClashes {
    int crossings = 0;     // pairs of bonds that cross
    int atomsOnBonds = 0;  // atoms within CLASHING_DISTANCE of a bond not their own
    int sharpAngles = 0;   // pairs of neighbouring bonds of an atom meeting at less than SHARPEST_ANGLE

    int total() const { return crossings + atomsOnBonds + sharpAngles; }
    // Whether every bond and atom is drawn apart, its angles as they may be (a
    // Schlegel diagram's outline meets the bonds inwards at 45 degrees).
    bool apart() const { return crossings + atomsOnBonds == 0; }
};

// The clashes of `graph`'s layout (its positions, which it must have).
LayoutClashes layoutClashes(const MoleculeGraph& graph);

}  // namespace pimol
