/*
 * The pi atoms' places from the graph's positions; see plane_geometry.h.
 */
#include "pimol/aromaticity/plane_geometry.h"

#include <algorithm>
#include <cmath>

#include "pimol/molecule/layout_clashes.h"
#include "pimol/molecule/schlegel_diagram.h"

namespace pimol {

namespace {

// The median length of the pi bonds; 1 for a pi system without bonds, or with bonds of no length.
double typicalLength(const std::vector<PlanePoint>& places, const PiSystem& system) {
    std::vector<double> lengths;
    for (const PiBond& bond : system.bonds) {
        const PlanePoint& a = places[bond.first - 1];
        const PlanePoint& b = places[bond.second - 1];
        lengths.push_back(std::hypot(a.x - b.x, a.y - b.y));
    }
    if (lengths.empty()) return 1.0;
    // Only the middle element needs its sorted place. With an even count this is the upper of the
    // two middle lengths: 1.2, 1.4, 1.5 and 1.6 give index 2, so 1.5.
    std::nth_element(lengths.begin(), lengths.begin() + lengths.size() / 2, lengths.end());
    double median = lengths[lengths.size() / 2];
    // The result becomes a divisor in planeGeometry, so a median near zero is replaced by 1.
    return median > 1e-6 ? median : 1.0;
}

}  // namespace

PlaneGeometry planeGeometry(const std::vector<Position>& positions, double bond, const PiSystem& system) {
    std::vector<PlanePoint> places;
    for (const PiAtom& atom : system.atoms) {
        // Positions are indexed by the molecule's atom, places by the order of system.atoms; at()
        // throws if an atom has no position.
        const Position& at = positions.at(atom.atomIndex);
        places.push_back({at.x / bond, at.y / bond});
    }
    PlaneGeometry geometry;
    geometry.places = std::move(places);
    return geometry;
}

PlaneGeometry cageGeometry(const std::vector<Position>& parallelView, const PiSystem& system) {
    PlaneGeometry geometry = planeGeometry(parallelView, RDKIT_BOND_LENGTH, system);
    geometry.currentsReason =
        "the molecule is a cage, drawn as its Schlegel diagram: its currents run round faces at every angle to the "
        "field, which no drawing in the plane shows as diatropic or paratropic";
    return geometry;
}

bool isTangledCage(const MoleculeGraph& laidOut) {
    // The size test comes first, so a graph without positions is no tangled cage and goes on to
    // planeGeometry, which gives its own reason. Clashes are searched for only in cages.
    return laidOut.positions.size() == laidOut.atoms.size() && hasCage(laidOut) && !layoutClashes(laidOut).apart();
}

PlaneGeometry tangledCageGeometry() {
    PlaneGeometry geometry;
    geometry.reason = "the molecule is a cage whose places in space make no Schlegel diagram: on its drawing, "
                      "with crossing bonds, the field's values would mean nothing";
    return geometry;
}

PlaneGeometry planeGeometry(const MoleculeGraph& graph, const PiSystem& system) {
    // This guards the unchecked indexing of graph.positions below.
    if (graph.positions.size() != graph.atoms.size()) {
        PlaneGeometry geometry;
        geometry.reason = "the molecule has no 2D coordinates";
        return geometry;
    }
    std::vector<PlanePoint> places;
    // These unscaled places serve only to measure the median bond. The call below starts again
    // from the graph's positions and divides by it: with a median of 1.5, an atom at (3, 1.5)
    // lands at (2, 1).
    for (const PiAtom& atom : system.atoms) places.push_back({graph.positions[atom.atomIndex].x, graph.positions[atom.atomIndex].y});
    return planeGeometry(graph.positions, typicalLength(places, system), system);
}

}  // namespace pimol
