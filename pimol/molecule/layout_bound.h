/*
 * The largest molecule pimol lays out and draws. RDKit's 2D layout of a whole
 * molecule takes time and memory that grow far faster than the molecule (a
 * benzene ring on a saturated tail of 1,000 carbons: 2.8 s; of 2,000: 25 s;
 * of 40,000: past 24 GB), and a pi system holds at most a few dozen atoms, so
 * a molecule past this bound is mostly a saturated tail: it is refused before
 * any layout, with its size and the bound, rather than left to exhaust the
 * machine. At the bound the layout and drawing take about 0.4 s.
 */
#pragma once

#include <string>

#include "pimol/common/refusal.h"

namespace pimol {

inline constexpr unsigned MAX_DRAWN_ATOMS = 500;

// Throws Refusal when a molecule has more than MAX_DRAWN_ATOMS `atoms` (its hydrogens left out).
inline void refuseOversizedDrawing(unsigned atoms) {
    if (atoms > MAX_DRAWN_ATOMS)
        throw Refusal("", "a molecule of " + std::to_string(atoms) + " atoms is too large to draw: " +
                      "pimol lays out and draws molecules of at most " + std::to_string(MAX_DRAWN_ATOMS) + " atoms");
}

}  // namespace pimol
