/*
 * Circuits by Boost.Graph's Hawick-James search on the pi graph; see
 * circuits.h. The search takes the graph as directed: each bond is a circuit
 * of two atoms to it and each ring is found once each way, so only rings of
 * three atoms or more are kept, and of those the sense in which the second
 * atom is lower than the last.
 */
#include "pimol/aromaticity/circuits.h"

#include <boost/graph/connected_components.hpp>
#include <boost/graph/hawick_circuits.hpp>

#include <algorithm>

#include "pimol/aromaticity/neighbour_graph.h"

namespace pimol {

namespace {

using Graph = NeighbourGraph;

struct TooManyCircuits {};

// Keeps each ring once; stops the search by throwing once there are more than the bound.
struct CircuitCollector {
    std::vector<Circuit>* circuits;

    template <typename Path>
    void cycle(const Path& path, const Graph&) const {
        if (path.size() < 3 || path[1] > path.back()) return;
        if (static_cast<int>(circuits->size()) == MAX_CIRCUITS) throw TooManyCircuits{};
        circuits->push_back({std::vector<int>(path.begin(), path.end())});
    }
};

}  // namespace

int cycleRank(const Neighbours& neighbours) {
    if (neighbours.empty()) return 0;
    Graph graph = graphOf(neighbours);
    std::vector<int> part(neighbours.size());
    int parts = boost::connected_components(graph, part.data());
    return static_cast<int>(boost::num_edges(graph)) - static_cast<int>(neighbours.size()) + parts;
}

std::optional<std::vector<Circuit>> enumerateCircuits(const Neighbours& neighbours) {
    Graph graph = graphOf(neighbours);
    std::vector<Circuit> circuits;
    try {
        boost::hawick_circuits(graph, CircuitCollector{&circuits});
    } catch (const TooManyCircuits&) {
        return std::nullopt;
    }
    return circuits;
}

double signedArea(const std::vector<int>& atoms, const std::vector<PlanePoint>& places) {
    double twice = 0.0;
    for (std::size_t i = 0; i < atoms.size(); ++i) {
        const PlanePoint& a = places[atoms[i]];
        const PlanePoint& b = places[atoms[(i + 1) % atoms.size()]];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

Circuit clockwise(Circuit circuit, const std::vector<PlanePoint>& places) {
    if (signedArea(circuit.atoms, places) > 0) std::reverse(circuit.atoms.begin() + 1, circuit.atoms.end());
    return circuit;
}

}  // namespace pimol
