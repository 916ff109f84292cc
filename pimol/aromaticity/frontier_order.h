/*
 * An order of a pi graph's atoms that keeps its frontier narrow, for the
 * dynamic programme of the matching polynomial (matching_polynomial.h).
 *
 * Taking the atoms in an order, an atom is on the frontier from the step it is
 * taken in to the step its last neighbour is; the frontier's width is the
 * most atoms on it at once, and the programme's cost grows as 2 to that
 * width. A good order is one that sweeps the graph like a front: the reverse
 * Cuthill-McKee order of a breadth-first search, from the start atom that
 * gives the narrowest frontier. Benzene and the linear acenes keep three atoms
 * on their frontier, circumcoronene 7, C60 11.
 */
#pragma once

#include <vector>

#include "pimol/molecule/pi_system.h"

namespace pimol {

// The atoms' neighbours, 0-based: neighbours[v] lists every u bonded to v.
using Neighbours = std::vector<std::vector<int>>;
Neighbours neighboursOf(const PiSystem& system);

struct FrontierOrder {
    std::vector<int> atoms;  // 0-based, in the order they are taken in
    int width = 0;           // the most atoms on the frontier at once
};

// The widest frontier of `order` (every atom once).
int frontierWidth(const Neighbours& neighbours, const std::vector<int>& order);

// The narrowest of the reverse Cuthill-McKee orders from every start atom, each connected
// part of the graph ordered on its own and the parts one after another.
FrontierOrder narrowFrontierOrder(const Neighbours& neighbours);

}  // namespace pimol
