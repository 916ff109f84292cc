/*
 * The circuits of a pi graph: its simple cycles, each once, for the circuit
 * resonance energies. They are enumerated by Boost.Graph's Hawick-James
 * search, whose time grows with the number of circuits it reports, so that a
 * bound on their number bounds the time too.
 *
 * A circuit's atoms are given in ring order from its lowest-numbered atom;
 * where the atoms' places in the plane are known, in the clockwise sense (x
 * to the right, y up), which is the sense of benzene's diatropic ring current
 * with the magnetic field pointing at the viewer.
 */
#pragma once

#include <optional>
#include <vector>

#include "pimol/aromaticity/frontier_order.h"

namespace pimol {

// Benzene has 1 circuit, naphthalene 3, coronene 94, a parallelogram of 5 x 3 benzene rings 9038;
// C60 and circumcoronene have far more. Past this many the circuits are not enumerated, and the
// values that add over them are not given.
inline constexpr int MAX_CIRCUITS = 20000;

// A place in the plane, in units of the typical bond length.
struct PlanePoint {
    double x = 0;
    double y = 0;
};

struct Circuit {
    std::vector<int> atoms;  // 0-based, in ring order
};

// The number of independent circuits, bonds - atoms + connected parts: 0 for a chain or a tree,
// which has no circuit at all, 1 for a ring.
int cycleRank(const Neighbours& neighbours);

// Every circuit of the graph, or nullopt when it has more than MAX_CIRCUITS.
std::optional<std::vector<Circuit>> enumerateCircuits(const Neighbours& neighbours);

// The area enclosed by the polygon of `atoms` in ring order, by the shoelace formula
// S = 1/2 sum (x_i y_{i+1} - x_{i+1} y_i): positive counterclockwise, negative clockwise.
double signedArea(const std::vector<int>& atoms, const std::vector<PlanePoint>& places);

// `circuit` turned, where its area is positive, so that it runs clockwise from the same atom.
Circuit clockwise(Circuit circuit, const std::vector<PlanePoint>& places);

}  // namespace pimol
