/*
 * The narrow-frontier order by Boost.Graph's Cuthill-McKee ordering, tried
 * from every start atom; see frontier_order.h.
 */
#include "pimol/aromaticity/frontier_order.h"

#include <boost/graph/connected_components.hpp>
#include <boost/graph/cuthill_mckee_ordering.hpp>

#include <algorithm>

#include "pimol/aromaticity/neighbour_graph.h"

namespace pimol {

namespace {

using Graph = NeighbourGraph;

// The reverse Cuthill-McKee order of the connected part that holds `start`.
std::vector<int> reverseCuthillMcKee(const Graph& graph, int start) {
    std::vector<boost::default_color_type> colours(boost::num_vertices(graph));
    std::vector<Graph::vertex_descriptor> order;
    boost::cuthill_mckee_ordering(graph, static_cast<Graph::vertex_descriptor>(start), std::back_inserter(order),
                                  boost::make_iterator_property_map(colours.begin(), boost::get(boost::vertex_index, graph)),
                                  boost::make_out_degree_map(graph));
    return std::vector<int>(order.rbegin(), order.rend());
}

// The narrowest reverse Cuthill-McKee order of one connected part, `members` its atoms.
std::vector<int> narrowestOrderOfPart(const Graph& graph, const Neighbours& neighbours, const std::vector<int>& members) {
    std::vector<int> best;
    int bestWidth = 0;
    for (int start : members) {
        std::vector<int> order = reverseCuthillMcKee(graph, start);
        int width = frontierWidth(neighbours, order);
        if (best.empty() || width < bestWidth) {
            best = std::move(order);
            bestWidth = width;
        }
    }
    return best;
}

}  // namespace

Neighbours neighboursOf(const PiSystem& system) {
    Neighbours neighbours(system.atoms.size());
    for (const PiBond& bond : system.bonds) {
        neighbours[bond.first - 1].push_back(bond.second - 1);
        neighbours[bond.second - 1].push_back(bond.first - 1);
    }
    return neighbours;
}

// An atom taken in at step p stays on the frontier to the step of its last neighbour; the width
// is the largest count of such spans over one step, summed from their ends.
int frontierWidth(const Neighbours& neighbours, const std::vector<int>& order) {
    std::vector<int> position(neighbours.size(), -1);
    for (int step = 0; step < static_cast<int>(order.size()); ++step) position[order[step]] = step;
    std::vector<int> change(order.size() + 1, 0);
    for (int v : order) {
        int last = position[v];
        for (int u : neighbours[v]) last = std::max(last, position[u]);
        ++change[position[v]];
        --change[last + 1];
    }
    int width = 0, onFrontier = 0;
    for (int step = 0; step < static_cast<int>(order.size()); ++step) width = std::max(width, onFrontier += change[step]);
    return width;
}

FrontierOrder narrowFrontierOrder(const Neighbours& neighbours) {
    Graph graph = graphOf(neighbours);
    std::vector<int> part(neighbours.size());
    int parts = neighbours.empty() ? 0 : boost::connected_components(graph, part.data());
    std::vector<std::vector<int>> members(parts);
    for (int v = 0; v < static_cast<int>(neighbours.size()); ++v) members[part[v]].push_back(v);
    FrontierOrder result;
    for (const std::vector<int>& atoms : members) {
        std::vector<int> order = narrowestOrderOfPart(graph, neighbours, atoms);
        result.atoms.insert(result.atoms.end(), order.begin(), order.end());
    }
    result.width = frontierWidth(neighbours, result.atoms);
    return result;
}

}  // namespace pimol
