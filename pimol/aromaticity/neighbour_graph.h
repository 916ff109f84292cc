/*
 * The pi graph as Boost.Graph's undirected adjacency list, for the searches in
 * this folder: vertex v is atom v of the neighbour lists, and each bond is one
 * edge, added once from its lower atom.
 */
#pragma once

#include <boost/graph/adjacency_list.hpp>

#include "pimol/aromaticity/frontier_order.h"

namespace pimol {

using NeighbourGraph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS>;

inline NeighbourGraph graphOf(const Neighbours& neighbours) {
    NeighbourGraph graph(neighbours.size());
    for (int v = 0; v < static_cast<int>(neighbours.size()); ++v)
        for (int u : neighbours[v])
            if (u > v) boost::add_edge(v, u, graph);
    return graph;
}

}  // namespace pimol
