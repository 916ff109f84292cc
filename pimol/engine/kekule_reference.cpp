/*
 * The localised reference E_ref of kekule_reference.h, found exactly.
 *
 * === The uniform case ===
 * When every atom has the same h_0 and every bond the same |k| = k_0 (every
 * hydrocarbon), a structure of m double bonds has the levels -h_0 - k_0 (m
 * of them), -h_0 (n - 2m) and -h_0 + k_0 (m), and N electrons give
 *     E(m) = -h_0 N - k_0 min(N, 2m) + k_0 max(0, N - 2(n - m)),
 * which never rises with m (where both terms move, they cancel): a maximum
 * matching (Boost.Graph's, Edmonds' method) is the most stable structure for
 * every N, as many double bonds as the graph takes.
 *
 * === The general case ===
 * For a Fermi level mu, let f(x) = 2 min(x - mu, 0) for a level x and
 *     g_M(mu) = N mu + sum of f(x) over the levels of structure M.
 * The aufbau energy of M is E(M) = max over mu of g_M(mu) (at mu between
 * M's N-th and (N+1)-th electron, g_M sums exactly the filled levels; it is
 * concave in mu and no larger elsewhere). So for every mu,
 *     h(mu) = min over M of g_M(mu) <= E_ref,
 * and h(mu) is a maximum-weight matching: g_M(mu) = N mu + sum over the
 * atoms of f(-h_r) - sum over M's bonds of
 *     W_rs(mu) = f(-h_r) + f(-h_s) - f(bonding) - f(antibonding) >= 0
 * (weighted_matching.h). h is concave and piecewise linear with its corners
 * at the levels, so its maximum D lies at a level mu*, where its slope from
 * the right, N less the electrons the best structures hold below or at mu*,
 * first turns negative or zero. A structure M of the best ones at mu* that
 * holds N electrons, some below and some at mu*, has E(M) = g_M(mu*) = D:
 * no structure is lower, and M is the answer. The best ones at mu* holding
 * the most and the fewest electrons there are found by the same matching
 * with the weights' ties broken by those counts.
 *
 * Where neither does (an open shell or ion with heteroatoms: for the vinyloxy
 * radical C=C[O], D = -3.618 but the best structure, C=O with the third
 * electron on CH2, is -1 - sqrt(5) = -3.236), the structures are searched:
 * one atom at a time is left single or double-bonded to each neighbour, each
 * branch bounded below by D of the atoms still open (their levels with those
 * of the decided ones) and closed as soon as that bound is reached or beaten.
 *
 * Weights go to the matching as integers, 2^-30 |beta| apart at most (so two
 * structures whose energies differ by less than about 1e-9 |beta| a double
 * bond may be taken as equal), then times 2^16 for the ties' counts.
 */
#include "pimol/engine/kekule_reference.h"

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/max_cardinality_matching.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "pimol/engine/weighted_matching.h"

namespace pimol {

namespace {

constexpr int ELECTRONS_PER_LEVEL = 2;
// Levels and energies closer than this (in |beta|) are one.
constexpr double LEVEL_TOLERANCE = 1e-9;

// The levels of the two-atom problem [[-h_r, -k], [-k, -h_s]].
struct PairLevels {
    double bonding = 0;
    double antibonding = 0;
};

PairLevels pairLevels(double hr, double hs, double k) {
    double centre = -(hr + hs) / 2;
    double half = std::sqrt((hr - hs) * (hr - hs) / 4 + k * k);
    return {centre - half, centre + half};
}

// The energy of `electrons` in these levels, two to a level, lowest first.
double aufbauEnergy(std::vector<double> levels, int electrons) {
    std::sort(levels.begin(), levels.end());
    double energy = 0.0;
    for (double level : levels) {
        int held = std::min(electrons, ELECTRONS_PER_LEVEL);
        if (held == 0) break;
        energy += held * level;
        electrons -= held;
    }
    return energy;
}

// The levels of a structure: its double bonds' two each, and the other atoms' own.
double structureEnergy(const PiSystem& system, const std::vector<std::pair<int, int>>& doubleBonds,
                       const std::vector<double>& bondK) {
    std::vector<bool> paired(system.atoms.size(), false);
    std::vector<double> levels;
    for (std::size_t i = 0; i < doubleBonds.size(); ++i) {
        auto [r, s] = doubleBonds[i];
        PairLevels pair = pairLevels(system.atoms[r - 1].h, system.atoms[s - 1].h, bondK[i]);
        levels.push_back(pair.bonding);
        levels.push_back(pair.antibonding);
        paired[r - 1] = paired[s - 1] = true;
    }
    for (const PiAtom& atom : system.atoms)
        if (!paired[atom.number - 1]) levels.push_back(-atom.h);
    return aufbauEnergy(levels, system.electrons);
}

bool isUniform(const PiSystem& system) {
    for (const PiAtom& atom : system.atoms)
        if (atom.h != system.atoms.front().h) return false;
    for (const PiBond& bond : system.bonds)
        if (std::abs(bond.k) != std::abs(system.bonds.front().k)) return false;
    return true;
}

ReferenceEnergy uniformReference(const PiSystem& system) {
    using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS>;
    Graph graph(system.atoms.size());
    for (const PiBond& bond : system.bonds) boost::add_edge(bond.first - 1, bond.second - 1, graph);
    std::vector<boost::graph_traits<Graph>::vertex_descriptor> mate(system.atoms.size());
    boost::edmonds_maximum_cardinality_matching(graph, mate.data());
    ReferenceEnergy reference;
    std::vector<double> k;
    for (std::size_t r = 0; r < mate.size(); ++r)
        if (mate[r] != boost::graph_traits<Graph>::null_vertex() && r < mate[r]) {
            reference.doubleBonds.push_back({static_cast<int>(r + 1), static_cast<int>(mate[r] + 1)});
            k.push_back(system.bonds.empty() ? 1.0 : system.bonds.front().k);
        }
    reference.energy = structureEnergy(system, reference.doubleBonds, k);
    return reference;
}

// === The general case: the matching's bound, and the search where it does not decide ===

class ReferenceSearch {
public:
    ReferenceSearch(const PiSystem& system, double workBound)
        : system_(system), workBound_(workBound), decided_(system.atoms.size(), false), atomBonds_(system.atoms.size()) {
        double lowest = 0.0, highest = 0.0;
        auto span = [&](double x) {
            lowest = std::min(lowest, x);
            highest = std::max(highest, x);
        };
        for (const PiAtom& atom : system.atoms) span(-atom.h);
        for (std::size_t b = 0; b < system.bonds.size(); ++b) {
            const PiBond& bond = system.bonds[b];
            levels_.push_back(pairLevels(system.atoms[bond.first - 1].h, system.atoms[bond.second - 1].h, bond.k));
            span(levels_.back().bonding);
            span(levels_.back().antibonding);
            atomBonds_[bond.first - 1].push_back(static_cast<int>(b));
            atomBonds_[bond.second - 1].push_back(static_cast<int>(b));
        }
        // W_rs(mu) <= 4 (highest - lowest) for every mu among the levels; the scale keeps each
        // weight, times TIE_SCALE, below 2^58.
        double weightBound = 4 * (highest - lowest) + 1;
        while (scale_ > 1 && weightBound * scale_ * TIE_SCALE > std::ldexp(1.0, 58)) scale_ /= 2;
    }

    ReferenceEnergy lowest() {
        search();
        ReferenceEnergy reference;
        if (outOfWork()) {
            reference.reason =
                "the most stable Kekule structure was not decided within the search's bound of some seconds: "
                "an open shell or ion with heteroatoms and many centres its electrons may move between";
            return reference;
        }
        reference.energy = best_;
        for (int b : bestBonds_) reference.doubleBonds.push_back({system_.bonds[b].first, system_.bonds[b].second});
        std::sort(reference.doubleBonds.begin(), reference.doubleBonds.end());
        return reference;
    }

private:
    static constexpr double TIE_SCALE = 65536;
    static constexpr double MATCHING_SETUP_WORK = 1000;  // see MAX_REFERENCE_SEARCH_WORK  // more than the counts' sum over any matching, 2 N

    // A structure of the atoms still open, at one Fermi level: its double bonds, its g and its
    // electrons below (or at) the level.
    struct Evaluation {
        std::vector<int> bonds;
        double g = 0;
        int below = 0;
        int belowOrAt = 0;
    };

    enum class Ties { mostElectrons, fewestElectrons };

    bool isOpen(int b) const {
        return !decided_[system_.bonds[b].first - 1] && !decided_[system_.bonds[b].second - 1];
    }

    static double fill(double level, double mu) { return ELECTRONS_PER_LEVEL * std::min(level - mu, 0.0); }
    static int at(double level, double mu) { return level <= mu + LEVEL_TOLERANCE ? ELECTRONS_PER_LEVEL : 0; }
    static int under(double level, double mu) { return level < mu - LEVEL_TOLERANCE ? ELECTRONS_PER_LEVEL : 0; }

    double ownLevel(int atom) const { return -system_.atoms[atom].h; }

    double weight(int b, double mu) const {
        const PiBond& bond = system_.bonds[b];
        return fill(ownLevel(bond.first - 1), mu) + fill(ownLevel(bond.second - 1), mu) -
               fill(levels_[b].bonding, mu) - fill(levels_[b].antibonding, mu);
    }

    template <typename Count>
    int countChange(int b, double mu, Count count) const {
        const PiBond& bond = system_.bonds[b];
        return count(levels_[b].bonding, mu) + count(levels_[b].antibonding, mu) -
               count(ownLevel(bond.first - 1), mu) - count(ownLevel(bond.second - 1), mu);
    }

    // The best structure of the open atoms at `mu`, its ties broken towards the most or the
    // fewest electrons below the level.
    Evaluation evaluate(double mu, Ties ties) {
        std::vector<int> vertexOf(system_.atoms.size(), -1);
        int vertices = 0;
        for (std::size_t r = 0; r < system_.atoms.size(); ++r)
            if (!decided_[r]) vertexOf[r] = vertices++;
        std::vector<WeightedEdge> edges;
        std::vector<int> bondOf;
        for (std::size_t b = 0; b < system_.bonds.size(); ++b) {
            int bond = static_cast<int>(b);
            if (!isOpen(bond)) continue;
            std::int64_t tie = ties == Ties::mostElectrons ? countChange(bond, mu, at) : -countChange(bond, mu, under);
            std::int64_t scaled = std::llround(weight(bond, mu) * scale_) * static_cast<std::int64_t>(TIE_SCALE) + tie;
            edges.push_back({vertexOf[system_.bonds[b].first - 1], vertexOf[system_.bonds[b].second - 1], scaled});
            bondOf.push_back(bond);
        }
        work_ += static_cast<double>(vertices) * vertices + MATCHING_SETUP_WORK;
        std::vector<int> mate = maximumWeightMatching(vertices, edges);
        Evaluation evaluation;
        for (std::size_t e = 0; e < edges.size(); ++e)
            if (mate[edges[e].first] == edges[e].second) evaluation.bonds.push_back(bondOf[e]);
        evaluation.g = system_.electrons * mu;
        auto add = [&](double level) {
            evaluation.g += fill(level, mu);
            evaluation.below += under(level, mu);
            evaluation.belowOrAt += at(level, mu);
        };
        for (double level : fixedLevels_) add(level);
        std::vector<bool> paired(system_.atoms.size(), false);
        for (int b : evaluation.bonds) {
            add(levels_[b].bonding);
            add(levels_[b].antibonding);
            paired[system_.bonds[b].first - 1] = paired[system_.bonds[b].second - 1] = true;
        }
        for (std::size_t r = 0; r < system_.atoms.size(); ++r)
            if (!decided_[r] && !paired[r]) add(ownLevel(static_cast<int>(r)));
        return evaluation;
    }

    // Every level a structure of the open atoms, with the decided ones, can have.
    std::vector<double> candidateLevels() const {
        std::vector<double> levels = fixedLevels_;
        for (std::size_t r = 0; r < system_.atoms.size(); ++r)
            if (!decided_[r]) levels.push_back(ownLevel(static_cast<int>(r)));
        for (std::size_t b = 0; b < system_.bonds.size(); ++b)
            if (isOpen(static_cast<int>(b))) {
                levels.push_back(levels_[b].bonding);
                levels.push_back(levels_[b].antibonding);
            }
        std::sort(levels.begin(), levels.end());
        levels.erase(std::unique(levels.begin(), levels.end(),
                                 [](double a, double b) { return b - a <= LEVEL_TOLERANCE; }),
                     levels.end());
        return levels;
    }

    // The energy of a structure of the open atoms, with the decided ones.
    double energyOf(const std::vector<int>& openBonds) const {
        std::vector<std::pair<int, int>> pairs;
        std::vector<double> k;
        for (int b : decidedBonds_) {
            pairs.push_back({system_.bonds[b].first, system_.bonds[b].second});
            k.push_back(system_.bonds[b].k);
        }
        for (int b : openBonds) {
            pairs.push_back({system_.bonds[b].first, system_.bonds[b].second});
            k.push_back(system_.bonds[b].k);
        }
        return structureEnergy(system_, pairs, k);
    }

    void offer(const std::vector<int>& openBonds) {
        double energy = energyOf(openBonds);
        if (best_ && energy >= *best_ - LEVEL_TOLERANCE) return;
        best_ = energy;
        bestBonds_ = decidedBonds_;
        bestBonds_.insert(bestBonds_.end(), openBonds.begin(), openBonds.end());
    }

    // Per atom, the bond the structure double-bonds it in, or -1.
    std::vector<int> partners(const Evaluation& structure) const {
        std::vector<int> partner(system_.atoms.size(), -1);
        for (int b : structure.bonds) {
            partner[system_.bonds[b].first - 1] = b;
            partner[system_.bonds[b].second - 1] = b;
        }
        return partner;
    }

    // The atom to branch on: one that the two tie-broken structures pair differently, else the
    // first open atom with an open bond; -1 when none has one.
    int branchAtom(const std::vector<int>& most, const std::vector<int>& fewest) const {
        int first = -1;
        for (std::size_t r = 0; r < system_.atoms.size(); ++r) {
            if (decided_[r]) continue;
            bool hasOpenBond = std::any_of(atomBonds_[r].begin(), atomBonds_[r].end(), [&](int b) { return isOpen(b); });
            if (!hasOpenBond) continue;
            if (most[r] != fewest[r]) return static_cast<int>(r);
            if (first < 0) first = static_cast<int>(r);
        }
        return first;
    }

    bool outOfWork() const { return work_ > workBound_; }

    void search() {
        if (outOfWork()) return;
        std::vector<double> levels = candidateLevels();
        // The first level where h's slope from the right is no longer positive: its maximum.
        std::size_t low = 0, high = levels.size() - 1;
        while (low < high) {
            std::size_t middle = (low + high) / 2;
            if (system_.electrons - evaluate(levels[middle], Ties::mostElectrons).belowOrAt <= 0) high = middle;
            else low = middle + 1;
        }
        double mu = levels[low];
        Evaluation most = evaluate(mu, Ties::mostElectrons);
        Evaluation fewest = evaluate(mu, Ties::fewestElectrons);
        double bound = std::min(most.g, fewest.g);
        if (best_ && bound >= *best_ - LEVEL_TOLERANCE) return;
        offer(most.bonds);
        offer(fewest.bonds);
        if (*best_ <= bound + LEVEL_TOLERANCE) return;  // a structure reaches the bound: none is lower

        std::vector<int> partnerMost = partners(most);
        int atom = branchAtom(partnerMost, partners(fewest));
        if (atom < 0) return;  // every open atom is single: the structure is decided
        int preferred = partnerMost[atom];
        std::vector<int> choices;  // a bond index, or -1 for the atom left single
        choices.push_back(preferred);
        for (int b : atomBonds_[atom])
            if (isOpen(b) && b != preferred) choices.push_back(b);
        if (preferred != -1) choices.push_back(-1);
        for (int choice : choices) {
            if (outOfWork()) return;
            if (choice < 0) branchSingle(atom);
            else branchDouble(choice);
        }
    }

    void branchSingle(int atom) {
        decided_[atom] = true;
        fixedLevels_.push_back(ownLevel(atom));
        search();
        fixedLevels_.pop_back();
        decided_[atom] = false;
    }

    void branchDouble(int b) {
        int r = system_.bonds[b].first - 1;
        int s = system_.bonds[b].second - 1;
        decided_[r] = decided_[s] = true;
        fixedLevels_.push_back(levels_[b].bonding);
        fixedLevels_.push_back(levels_[b].antibonding);
        decidedBonds_.push_back(b);
        search();
        decidedBonds_.pop_back();
        fixedLevels_.resize(fixedLevels_.size() - 2);
        decided_[r] = decided_[s] = false;
    }

    const PiSystem& system_;
    double workBound_;
    std::vector<PairLevels> levels_;             // per bond, its two levels as a double bond
    std::vector<bool> decided_;                  // per atom: single or double-bonded in this branch
    std::vector<std::vector<int>> atomBonds_;    // per atom, its bonds' indices
    std::vector<double> fixedLevels_;            // the levels of the decided atoms
    std::vector<int> decidedBonds_;              // the double bonds decided in this branch
    double scale_ = std::ldexp(1.0, 30);         // integer weight units a |beta|
    double work_ = 0;                            // of the matchings so far
    std::optional<double> best_;                 // the lowest structure's energy so far
    std::vector<int> bestBonds_;                 // and its double bonds
};

}  // namespace

ReferenceEnergy localizedReferenceEnergy(const PiSystem& system, double searchWork) {
    if (isUniform(system)) return uniformReference(system);
    return ReferenceSearch(system, searchWork).lowest();
}

}  // namespace pimol
