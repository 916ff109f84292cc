/*
 * The blossom method of weighted_matching.h. Vertices are 0 to V - 1; a
 * blossom is numbered V to 2V - 1 (at most V / 2 exist at once, a number is
 * reused when one is expanded). Each edge k has two endpoints, 2k (its
 * first vertex) and 2k + 1 (its second), so that p ^ 1 is the other end of
 * endpoint p and p / 2 its edge.
 *
 * The method runs in stages; each stage grows alternating trees from every
 * unmatched vertex (labels S at even depth, T at odd), over edges of zero
 * slack (slack = u_i + u_j - 2 w_ij, with the duals kept doubled so that
 * every number stays an integer: u starts at max w, and the slack of an
 * edge between two S blossoms is always even). An S-S edge closes a blossom
 * (an odd cycle, shrunk to one S vertex) or an augmenting path (which ends
 * the stage); when no tight edge is left, the duals change by the largest
 * delta that keeps them feasible:
 *   1: the smallest u of an S vertex (then no augmenting path is left at all),
 *   2: the least slack of an edge from an S vertex to a free one,
 *   3: half the least slack of an edge between two S blossoms,
 *   4: the smallest z of a T blossom (which is then expanded).
 * Each stage adds one matched edge or ends the method, and takes O(V^2).
 */
#include "pimol/engine/weighted_matching.h"

#include <algorithm>
#include <cassert>
#include <cstddef>

namespace pimol {

namespace {

constexpr int NONE = -1;

enum Label : int { FREE = 0, OUTER = 1, INNER = 2, BREADCRUMB = 4 };

class BlossomMatching {
public:
    BlossomMatching(int vertices, const std::vector<WeightedEdge>& edges)
        : n_(vertices), edges_(edges), endpoint_(2 * edges.size()), neighbourEnds_(vertices),
          mate_(vertices, NONE), label_(2 * vertices, FREE), labelEnd_(2 * vertices, NONE),
          inBlossom_(vertices), blossomParent_(2 * vertices, NONE), blossomChildren_(2 * vertices),
          blossomBase_(2 * vertices, NONE), blossomEnds_(2 * vertices), bestEdge_(2 * vertices, NONE),
          blossomBestEdges_(2 * vertices), hasBestEdges_(2 * vertices, false), dual_(2 * vertices, 0),
          allowed_(edges.size(), false) {
        std::int64_t maxWeight = 0;
        for (std::size_t k = 0; k < edges.size(); ++k) {
            endpoint_[2 * k] = edges[k].first;
            endpoint_[2 * k + 1] = edges[k].second;
            neighbourEnds_[edges[k].first].push_back(static_cast<int>(2 * k + 1));
            neighbourEnds_[edges[k].second].push_back(static_cast<int>(2 * k));
            maxWeight = std::max(maxWeight, edges[k].weight);
        }
        for (int v = 0; v < n_; ++v) {
            inBlossom_[v] = v;
            blossomBase_[v] = v;
            dual_[v] = maxWeight;
        }
        for (int b = 2 * n_ - 1; b >= n_; --b) unusedBlossoms_.push_back(b);
    }

    std::vector<int> solve() {
        for (int stage = 0; stage < n_; ++stage)
            if (!runStage()) break;
        std::vector<int> partner(n_, NONE);
        for (int v = 0; v < n_; ++v)
            if (mate_[v] != NONE) partner[v] = endpoint_[mate_[v]];
        return partner;
    }

private:
    std::int64_t slack(int k) const {
        return dual_[edges_[k].first] + dual_[edges_[k].second] - 2 * edges_[k].weight;
    }

    // Entry i of a blossom's cyclic list, i taken modulo its length (i may be negative).
    static int& cyclic(std::vector<int>& list, int i) {
        int size = static_cast<int>(list.size());
        return list[static_cast<std::size_t>(((i % size) + size) % size)];
    }

    // The walk from the child at `position` of a blossom's cyclic list of `size` children to its
    // base (entry 0) by the side of even length: forward, round the end of the list, from an odd
    // position, backward from an even one. `endTrick` picks the end of each listed edge that
    // faces the walk: ends[j - endTrick] ^ endTrick is the edge's end towards the base.
    struct BlossomWalk {
        int j;         // the position, counted so that the walk stops at 0
        int step;      // +1 forward, -1 backward
        int endTrick;  // 0 forward, 1 backward
    };
    static BlossomWalk walkToBase(int position, int size) {
        if (position & 1) return {position - size, 1, 0};
        return {position, -1, 1};
    }

    void leaves(int b, std::vector<int>& out) const {
        if (b < n_) {
            out.push_back(b);
            return;
        }
        for (int child : blossomChildren_[b]) leaves(child, out);
    }

    std::vector<int> leaves(int b) const {
        std::vector<int> out;
        leaves(b, out);
        return out;
    }

    // Labels the top blossom of vertex w with t, reached through endpoint p; a T blossom's
    // mate, the base's partner, becomes S in turn.
    void assignLabel(int w, int t, int p) {
        int b = inBlossom_[w];
        assert(label_[w] == FREE && label_[b] == FREE);
        label_[w] = label_[b] = t;
        labelEnd_[w] = labelEnd_[b] = p;
        bestEdge_[w] = bestEdge_[b] = NONE;
        if (t == OUTER) {
            leaves(b, queue_);
        } else {
            int base = blossomBase_[b];
            assert(mate_[base] != NONE);
            assignLabel(endpoint_[mate_[base]], OUTER, mate_[base] ^ 1);
        }
    }

    // Walks up the trees of v and w together: the base of the blossom their edge closes, or
    // NONE when they lie in different trees (the edge completes an augmenting path).
    int scanBlossom(int v, int w) {
        std::vector<int> path;
        int base = NONE;
        while (v != NONE || w != NONE) {
            int b = inBlossom_[v];
            if (label_[b] & BREADCRUMB) {
                base = blossomBase_[b];
                break;
            }
            assert(label_[b] == OUTER);
            path.push_back(b);
            label_[b] = OUTER | BREADCRUMB;
            if (labelEnd_[b] == NONE) {
                v = NONE;  // the root of its tree
            } else {
                v = endpoint_[labelEnd_[b]];
                b = inBlossom_[v];
                assert(label_[b] == INNER);
                v = endpoint_[labelEnd_[b]];
            }
            if (w != NONE) std::swap(v, w);
        }
        for (int b : path) label_[b] = OUTER;
        return base;
    }

    // Shrinks the odd cycle that edge k closes, through the blossoms up to `base`, into a new
    // S blossom, and finds its least-slack edges to the other S blossoms.
    void addBlossom(int base, int k) {
        int v = edges_[k].first;
        int w = edges_[k].second;
        int bb = inBlossom_[base];
        int bv = inBlossom_[v];
        int bw = inBlossom_[w];
        int b = unusedBlossoms_.back();
        unusedBlossoms_.pop_back();
        blossomBase_[b] = base;
        blossomParent_[b] = NONE;
        blossomParent_[bb] = b;
        std::vector<int>& path = blossomChildren_[b];
        std::vector<int>& ends = blossomEnds_[b];
        path.clear();
        ends.clear();
        while (bv != bb) {
            blossomParent_[bv] = b;
            path.push_back(bv);
            ends.push_back(labelEnd_[bv]);
            v = endpoint_[labelEnd_[bv]];
            bv = inBlossom_[v];
        }
        path.push_back(bb);
        std::reverse(path.begin(), path.end());
        std::reverse(ends.begin(), ends.end());
        ends.push_back(2 * k);
        while (bw != bb) {
            blossomParent_[bw] = b;
            path.push_back(bw);
            ends.push_back(labelEnd_[bw] ^ 1);
            w = endpoint_[labelEnd_[bw]];
            bw = inBlossom_[w];
        }
        label_[b] = OUTER;
        labelEnd_[b] = labelEnd_[bb];
        dual_[b] = 0;
        for (int leaf : leaves(b)) {
            if (label_[inBlossom_[leaf]] == INNER) queue_.push_back(leaf);
            inBlossom_[leaf] = b;
        }
        std::vector<int> bestTo(2 * n_, NONE);
        for (int child : path) {
            std::vector<int> candidates;
            if (hasBestEdges_[child]) {
                candidates = blossomBestEdges_[child];
            } else {
                for (int leaf : leaves(child))
                    for (int p : neighbourEnds_[leaf]) candidates.push_back(p / 2);
            }
            for (int edge : candidates) {
                int i = edges_[edge].first;
                int j = edges_[edge].second;
                if (inBlossom_[j] == b) std::swap(i, j);
                int bj = inBlossom_[j];
                if (bj != b && label_[bj] == OUTER && (bestTo[bj] == NONE || slack(edge) < slack(bestTo[bj])))
                    bestTo[bj] = edge;
            }
            blossomBestEdges_[child].clear();
            hasBestEdges_[child] = false;
            bestEdge_[child] = NONE;
        }
        blossomBestEdges_[b].clear();
        for (int edge : bestTo)
            if (edge != NONE) blossomBestEdges_[b].push_back(edge);
        hasBestEdges_[b] = true;
        bestEdge_[b] = NONE;
        for (int edge : blossomBestEdges_[b])
            if (bestEdge_[b] == NONE || slack(edge) < slack(bestEdge_[b])) bestEdge_[b] = edge;
    }

    // Undoes blossom b into its children; during a stage (not at its end) a T blossom's
    // children on the even path from its entry to its base are relabelled T and S.
    void expandBlossom(int b, bool endOfStage) {
        for (int child : blossomChildren_[b]) {
            blossomParent_[child] = NONE;
            if (child < n_) {
                inBlossom_[child] = child;
            } else if (endOfStage && dual_[child] == 0) {
                expandBlossom(child, endOfStage);
            } else {
                for (int leaf : leaves(child)) inBlossom_[leaf] = child;
            }
        }
        if (!endOfStage && label_[b] == INNER) relabelExpandedChildren(b);
        label_[b] = labelEnd_[b] = NONE;
        blossomChildren_[b].clear();
        blossomEnds_[b].clear();
        blossomBase_[b] = NONE;
        blossomBestEdges_[b].clear();
        hasBestEdges_[b] = false;
        bestEdge_[b] = NONE;
        unusedBlossoms_.push_back(b);
    }

    void relabelExpandedChildren(int b) {
        std::vector<int>& children = blossomChildren_[b];
        std::vector<int>& ends = blossomEnds_[b];
        int entryChild = inBlossom_[endpoint_[labelEnd_[b] ^ 1]];
        int entry = static_cast<int>(std::find(children.begin(), children.end(), entryChild) - children.begin());
        auto [j, step, endTrick] = walkToBase(entry, static_cast<int>(children.size()));
        int p = labelEnd_[b];
        while (j != 0) {
            label_[endpoint_[p ^ 1]] = FREE;
            label_[endpoint_[cyclic(ends, j - endTrick) ^ endTrick ^ 1]] = FREE;
            assignLabel(endpoint_[p ^ 1], INNER, p);
            allowed_[cyclic(ends, j - endTrick) / 2] = true;
            j += step;
            p = cyclic(ends, j - endTrick) ^ endTrick;
            allowed_[p / 2] = true;
            j += step;
        }
        int bv = cyclic(children, j);
        label_[endpoint_[p ^ 1]] = label_[bv] = INNER;
        labelEnd_[endpoint_[p ^ 1]] = labelEnd_[bv] = p;
        bestEdge_[bv] = NONE;
        j += step;
        while (cyclic(children, j) != entryChild) {
            bv = cyclic(children, j);
            if (label_[bv] == OUTER) {
                j += step;
                continue;
            }
            int labelled = NONE;
            for (int leaf : leaves(bv))
                if (label_[leaf] != FREE) {
                    labelled = leaf;
                    break;
                }
            if (labelled != NONE) {
                assert(label_[labelled] == INNER && inBlossom_[labelled] == bv);
                label_[labelled] = FREE;
                label_[endpoint_[mate_[blossomBase_[bv]]]] = FREE;
                assignLabel(labelled, INNER, labelEnd_[labelled]);
            }
            j += step;
        }
    }

    // Swaps matched and unmatched edges on the path inside blossom b from vertex v to its
    // base, and makes v the base.
    void augmentBlossom(int b, int v) {
        int t = v;
        while (blossomParent_[t] != b) t = blossomParent_[t];
        if (t >= n_) augmentBlossom(t, v);
        std::vector<int>& children = blossomChildren_[b];
        std::vector<int>& ends = blossomEnds_[b];
        int i = static_cast<int>(std::find(children.begin(), children.end(), t) - children.begin());
        auto [j, step, endTrick] = walkToBase(i, static_cast<int>(children.size()));
        while (j != 0) {
            j += step;
            t = cyclic(children, j);
            int p = cyclic(ends, j - endTrick) ^ endTrick;
            if (t >= n_) augmentBlossom(t, endpoint_[p]);
            j += step;
            t = cyclic(children, j);
            if (t >= n_) augmentBlossom(t, endpoint_[p ^ 1]);
            mate_[endpoint_[p]] = p ^ 1;
            mate_[endpoint_[p ^ 1]] = p;
        }
        std::rotate(children.begin(), children.begin() + i, children.end());
        std::rotate(ends.begin(), ends.begin() + i, ends.end());
        blossomBase_[b] = blossomBase_[children.front()];
        assert(blossomBase_[b] == v);
    }

    // Swaps matched and unmatched edges along the augmenting path through edge k.
    void augmentMatching(int k) {
        for (auto [s, p] : {std::pair{edges_[k].first, 2 * k + 1}, std::pair{edges_[k].second, 2 * k}}) {
            for (;;) {
                int bs = inBlossom_[s];
                assert(label_[bs] == OUTER && labelEnd_[bs] == mate_[blossomBase_[bs]]);
                if (bs >= n_) augmentBlossom(bs, s);
                mate_[s] = p;
                if (labelEnd_[bs] == NONE) break;  // the root of the tree
                int t = endpoint_[labelEnd_[bs]];
                int bt = inBlossom_[t];
                assert(label_[bt] == INNER);
                s = endpoint_[labelEnd_[bt]];
                int j = endpoint_[labelEnd_[bt] ^ 1];
                assert(blossomBase_[bt] == t);
                if (bt >= n_) augmentBlossom(bt, j);
                mate_[j] = labelEnd_[bt];
                p = labelEnd_[bt] ^ 1;
            }
        }
    }

    // Grows the trees along tight edges from the queued S vertices; true once it augmented.
    bool scanQueue() {
        while (!queue_.empty()) {
            int v = queue_.back();
            queue_.pop_back();
            assert(label_[inBlossom_[v]] == OUTER);
            for (int p : neighbourEnds_[v]) {
                int k = p / 2;
                int w = endpoint_[p];
                if (inBlossom_[v] == inBlossom_[w]) continue;
                std::int64_t kSlack = 0;
                if (!allowed_[k]) {
                    kSlack = slack(k);
                    if (kSlack <= 0) allowed_[k] = true;
                }
                if (allowed_[k]) {
                    if (label_[inBlossom_[w]] == FREE) {
                        assignLabel(w, INNER, p ^ 1);
                    } else if (label_[inBlossom_[w]] == OUTER) {
                        int base = scanBlossom(v, w);
                        if (base != NONE) {
                            addBlossom(base, k);
                        } else {
                            augmentMatching(k);
                            return true;
                        }
                    } else if (label_[w] == FREE) {
                        assert(label_[inBlossom_[w]] == INNER);
                        label_[w] = INNER;
                        labelEnd_[w] = p ^ 1;
                    }
                } else if (label_[inBlossom_[w]] == OUTER) {
                    int b = inBlossom_[v];
                    if (bestEdge_[b] == NONE || kSlack < slack(bestEdge_[b])) bestEdge_[b] = k;
                } else if (label_[w] == FREE) {
                    if (bestEdge_[w] == NONE || kSlack < slack(bestEdge_[w])) bestEdge_[w] = k;
                }
            }
        }
        return false;
    }

    // One stage: false when no augmenting path is left, and the matching is of greatest weight.
    bool runStage() {
        std::fill(label_.begin(), label_.end(), FREE);
        std::fill(bestEdge_.begin(), bestEdge_.end(), NONE);
        for (int b = n_; b < 2 * n_; ++b) {
            blossomBestEdges_[b].clear();
            hasBestEdges_[b] = false;
        }
        std::fill(allowed_.begin(), allowed_.end(), false);
        queue_.clear();
        for (int v = 0; v < n_; ++v)
            if (mate_[v] == NONE && label_[inBlossom_[v]] == FREE) assignLabel(v, OUTER, NONE);
        bool augmented = false;
        for (;;) {
            if (scanQueue()) {
                augmented = true;
                break;
            }
            if (!changeDuals()) break;
        }
        if (augmented)
            for (int b = n_; b < 2 * n_; ++b)
                if (blossomParent_[b] == NONE && blossomBase_[b] != NONE && label_[b] == OUTER && dual_[b] == 0)
                    expandBlossom(b, true);
        return augmented;
    }

    // Changes the duals by the largest feasible delta and acts on what became tight; false
    // when delta 1 applied, which leaves no augmenting path.
    bool changeDuals() {
        int type = 1;
        std::int64_t delta = *std::min_element(dual_.begin(), dual_.begin() + n_);
        int deltaEdge = NONE;
        int deltaBlossom = NONE;
        for (int v = 0; v < n_; ++v)
            if (label_[inBlossom_[v]] == FREE && bestEdge_[v] != NONE && slack(bestEdge_[v]) < delta) {
                delta = slack(bestEdge_[v]);
                type = 2;
                deltaEdge = bestEdge_[v];
            }
        for (int b = 0; b < 2 * n_; ++b)
            if (blossomParent_[b] == NONE && label_[b] == OUTER && bestEdge_[b] != NONE) {
                std::int64_t kSlack = slack(bestEdge_[b]);
                assert(kSlack % 2 == 0);
                if (kSlack / 2 < delta) {
                    delta = kSlack / 2;
                    type = 3;
                    deltaEdge = bestEdge_[b];
                }
            }
        for (int b = n_; b < 2 * n_; ++b)
            if (blossomBase_[b] != NONE && blossomParent_[b] == NONE && label_[b] == INNER && dual_[b] < delta) {
                delta = dual_[b];
                type = 4;
                deltaBlossom = b;
            }
        for (int v = 0; v < n_; ++v) {
            if (label_[inBlossom_[v]] == OUTER) dual_[v] -= delta;
            else if (label_[inBlossom_[v]] == INNER) dual_[v] += delta;
        }
        for (int b = n_; b < 2 * n_; ++b)
            if (blossomBase_[b] != NONE && blossomParent_[b] == NONE) {
                if (label_[b] == OUTER) dual_[b] += delta;
                else if (label_[b] == INNER) dual_[b] -= delta;
            }
        switch (type) {
            case 1:
                return false;
            case 2: {
                allowed_[deltaEdge] = true;
                int i = edges_[deltaEdge].first;
                if (label_[inBlossom_[i]] == FREE) i = edges_[deltaEdge].second;
                queue_.push_back(i);
                return true;
            }
            case 3:
                allowed_[deltaEdge] = true;
                queue_.push_back(edges_[deltaEdge].first);
                return true;
            default:
                expandBlossom(deltaBlossom, false);
                return true;
        }
    }

    int n_;
    const std::vector<WeightedEdge>& edges_;
    std::vector<int> endpoint_;                    // the vertex of each endpoint
    std::vector<std::vector<int>> neighbourEnds_;  // per vertex, the far endpoints of its edges
    std::vector<int> mate_;                        // per vertex, the far endpoint of its matched edge
    std::vector<int> label_;                       // per vertex and top blossom: FREE, OUTER (S), INNER (T)
    std::vector<int> labelEnd_;                    // the endpoint through which the label came
    std::vector<int> inBlossom_;                   // per vertex, its top-level blossom (itself if none)
    std::vector<int> blossomParent_;               // the blossom holding this one, NONE at the top
    std::vector<std::vector<int>> blossomChildren_;  // the sub-blossoms round the cycle, base first
    std::vector<int> blossomBase_;                 // the base vertex; NONE for an unused number
    std::vector<std::vector<int>> blossomEnds_;    // endpoint i joins child i to child i + 1
    std::vector<int> bestEdge_;                    // least-slack edge to an S blossom elsewhere
    std::vector<std::vector<int>> blossomBestEdges_;  // an S blossom's least-slack edges, one per S blossom
    std::vector<bool> hasBestEdges_;
    std::vector<std::int64_t> dual_;               // u per vertex, z per blossom, doubled
    std::vector<bool> allowed_;                    // per edge, tight and usable
    std::vector<int> queue_;                       // S vertices still to scan
    std::vector<int> unusedBlossoms_;
};

}  // namespace

std::vector<int> maximumWeightMatching(int vertices, const std::vector<WeightedEdge>& edges) {
    if (vertices == 0 || edges.empty()) return std::vector<int>(static_cast<std::size_t>(vertices), NONE);
    return BlossomMatching(vertices, edges).solve();
}

}  // namespace pimol
