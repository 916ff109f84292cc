/*
 * A matching of greatest total weight in a general graph, exactly: Edmonds'
 * primal-dual blossom method, in the O(V^3) form Galil describes
 * ("Efficient algorithms for finding maximum matching in graphs", Computing
 * Surveys 18, 1986). The weights are integers, so that every comparison of
 * the method is exact.
 *
 * Why it is exact: the method keeps a dual solution, u_v >= 0 for each vertex
 * and z_B >= 0 for each odd set B (a blossom), that covers every edge,
 * u_i + u_j + sum of z_B over the blossoms holding both i and j >= w_ij, and
 * it stops only when complementary slackness holds: each matched edge is
 * covered with equality, each vertex left unmatched has u_v = 0, and each
 * blossom with z_B > 0 is matched within but for one vertex. The matching's
 * weight then equals the dual's value, sum u_v + sum z_B (|B| - 1) / 2, which
 * bounds every matching's weight from above (the linear programme of
 * Edmonds' matching polytope); so no matching weighs more.
 *
 * Boost.Graph's maximum_weighted_matching of the Boost that Debian ships
 * (1.74) crashes on a ten-vertex graph of equal weights and returns lighter
 * matchings on others, so the method is written out here.
 */
#pragma once

#include <cstdint>
#include <vector>

namespace pimol {

struct WeightedEdge {
    int first = 0;  // vertices, 0 to V - 1, first != second
    int second = 0;
    std::int64_t weight = 0;  // edges of weight 0 or less never add to a matching's weight
};

// A matching of greatest total weight: for each vertex its partner, or -1 when it is unmatched.
// Weights up to 2^60 / V keep every dual sum within 64 bits.
std::vector<int> maximumWeightMatching(int vertices, const std::vector<WeightedEdge>& edges);

}  // namespace pimol
