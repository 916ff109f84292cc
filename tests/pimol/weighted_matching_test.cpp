// The maximum-weight matching against every matching enumerated, on random
// graphs of up to eleven vertices whose weights tie often (all equal, a few
// values) or seldom, and on the graph of equal weights that Boost's
// implementation crashes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "pimol/engine/weighted_matching.h"

namespace {

using pimol::WeightedEdge;

// Tries both choices for each edge in turn, leaving it out and then taking it if both ends are
// free. The empty matching counts, so the result is never below 0.
std::int64_t enumeratedBest(int vertices, const std::vector<WeightedEdge>& edges) {
    std::int64_t best = 0;
    std::vector<bool> used(static_cast<std::size_t>(vertices), false);
    std::function<void(std::size_t, std::int64_t)> extend = [&](std::size_t next, std::int64_t weight) {
        if (next == edges.size()) {
            best = std::max(best, weight);
            return;
        }
        extend(next + 1, weight);
        const WeightedEdge& edge = edges[next];
        // Returning here loses nothing, since the branch without this edge has already been
        // explored above.
        if (used[edge.first] || used[edge.second]) return;
        used[edge.first] = used[edge.second] = true;
        extend(next + 1, weight + edge.weight);
        // All recursion levels share one array, so the ends must be freed again before the caller
        // tries its other choices.
        used[edge.first] = used[edge.second] = false;
    };
    extend(0, 0);
    return best;
}

// The matching's weight; fails the test when it is not a matching of the graph's edges.
std::int64_t weightOf(const std::vector<int>& mate, const std::vector<WeightedEdge>& edges) {
    std::int64_t weight = 0;
    int matchedEnds = 0;
    for (std::size_t v = 0; v < mate.size(); ++v)
        if (mate[v] >= 0) {
            // Partners must name each other; the edge loop below relies on this when it looks at
            // one end only.
            EXPECT_EQ(mate[static_cast<std::size_t>(mate[v])], static_cast<int>(v));
            ++matchedEnds;
        }
    int matchedEdges = 0;
    for (const WeightedEdge& edge : edges)
        if (mate[edge.first] == edge.second) {
            weight += edge.weight;
            ++matchedEdges;
        }
    // Each matched edge accounts for two ends. With mates {1, 0} and no edge 0-1, this compares 0
    // with 2 and fails. A pair listed twice in the edges would also fail.
    EXPECT_EQ(2 * matchedEdges, matchedEnds) << "a vertex is matched along no edge of the graph";
    return weight;
}

TEST(PimolWeightedMatching, EqualsTheBestOfEveryMatchingOnRandomGraphs) {
    std::mt19937 random(29);
    const int weightRanges[] = {1, 3, 20, 100000};
    for (int trial = 0; trial < 4000; ++trial) {
        int vertices = 1 + static_cast<int>(random() % 11);
        // An edge is kept with a chance between 1/2 and 1/5.
        int sparseness = 2 + static_cast<int>(random() % 4);
        int range = weightRanges[trial % 4];
        std::vector<WeightedEdge> edges;
        for (int i = 0; i < vertices; ++i)
            for (int j = i + 1; j < vertices; ++j)
                if (random() % sparseness == 0) edges.push_back({i, j, 1 + static_cast<std::int64_t>(random() % range)});
        // Shuffling the edges and swapping their ends keeps the matching from relying on sorted
        // input with the lower vertex first.
        std::shuffle(edges.begin(), edges.end(), random);
        for (WeightedEdge& edge : edges)
            if (random() % 2) std::swap(edge.first, edge.second);
        std::vector<int> mate = pimol::maximumWeightMatching(vertices, edges);
        // Weights are compared, not mates, because several matchings can tie for the best.
        ASSERT_EQ(weightOf(mate, edges), enumeratedBest(vertices, edges)) << "trial " << trial;
    }
}

TEST(PimolWeightedMatching, TakesTheGraphOfEqualWeightsBoostCrashesOn) {
    const std::pair<int, int> bonds[] = {{0, 5}, {1, 9}, {2, 3}, {2, 8}, {2, 9}, {3, 4}, {3, 8}, {4, 7},
                                         {4, 9}, {5, 6}, {5, 8}, {5, 9}, {6, 7}, {6, 8}, {8, 9}};
    std::vector<WeightedEdge> edges;
    for (auto [first, second] : bonds) edges.push_back({first, second, 1});
    // Five is a perfect matching of the ten vertices, for example 0-5, 1-9, 2-3, 4-7 and 6-8.
    EXPECT_EQ(weightOf(pimol::maximumWeightMatching(10, edges), edges), 5);
}

TEST(PimolWeightedMatching, LeavesAGraphWithoutEdgesUnmatched) {
    // An unmatched vertex holds -1, which weightOf skips.
    EXPECT_EQ(pimol::maximumWeightMatching(3, {}), (std::vector<int>{-1, -1, -1}));
    EXPECT_TRUE(pimol::maximumWeightMatching(0, {}).empty());
}

}  // namespace
