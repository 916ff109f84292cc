/*
 * The matching (acyclic) polynomial of a weighted pi graph by a dynamic
 * programme along a narrow-frontier order of its atoms (frontier_order.h),
 * in any working precision Real (a Boost.Multiprecision number, or long double
 * for small graphs and tests).
 *
 * Convention: that of huckel.h. The matrix M has m_v = -h_v on its diagonal
 * and m_uv = -k_uv for each bond; its orbital energies x are the roots of
 * det(x I - M). Its matching polynomial is
 *     alpha_G(x) = sum over the matchings K of G of (-1)^|K| prod_{uv in K} k_uv^2 prod_{v not in K} (x + h_v),
 * so that alpha_G = alpha_{G-e} - k_e^2 alpha_{G-u-v} for an edge e = uv and an
 * isolated atom v gives (x + h_v): the characteristic polynomial with every
 * circuit's term struck out. Its roots are real (Heilmann and Lieb).
 *
 * The programme: atoms are taken in one at a time. A state is the set of
 * frontier atoms already matched, and holds the polynomial summed over the
 * partial matchings that leave exactly that set matched; the atoms that have
 * left the frontier are in it as their factors (x + h_v). Taking in v, each
 * state either leaves v unmatched or matches it to one unmatched frontier
 * neighbour u, times -k_uv^2. Once all of an atom's neighbours are in, it
 * leaves: the state that has it unmatched is multiplied by (x + h_v) and added
 * to the state that has it matched, the two now one. The cost is of order
 * N 2^w N operations in Real, w the order's width.
 */
#pragma once

#include <cstddef>
#include <vector>

#include "pimol/aromaticity/frontier_order.h"
#include "pimol/molecule/pi_system.h"

namespace pimol {

namespace matching_detail {

// One atom's bonds as (neighbour, k^2), 0-based.
struct WeightedBond {
    int atom = 0;
    double kSquared = 0;
};

inline std::vector<std::vector<WeightedBond>> weightedBondsOf(const PiSystem& system) {
    std::vector<std::vector<WeightedBond>> bonds(system.atoms.size());
    for (const PiBond& bond : system.bonds) {
        bonds[bond.first - 1].push_back({bond.second - 1, bond.k * bond.k});
        bonds[bond.second - 1].push_back({bond.first - 1, bond.k * bond.k});
    }
    return bonds;
}

// The programme's table: 2^w states of `length` coefficients each, state s at s * length.
template <class Real>
struct StateTable {
    std::vector<int> frontier;  // the atom of each bit of a state, bit 0 first
    std::size_t length = 1;     // coefficients per state: the atoms left so far, plus one
    std::vector<Real> values;

    Real* state(std::size_t s) { return values.data() + s * length; }
};

// Takes in atom v: each state also once with v matched to each unmatched frontier neighbour.
template <class Real>
void takeIn(StateTable<Real>& table, int v, const std::vector<WeightedBond>& bonds) {
    std::size_t states = std::size_t{1} << table.frontier.size();
    std::size_t vBit = states;
    std::vector<Real> grown(2 * states * table.length);
    for (std::size_t s = 0; s < states; ++s) {
        const Real* from = table.state(s);
        std::copy(from, from + table.length, grown.begin() + s * table.length);
        for (const WeightedBond& bond : bonds) {
            for (std::size_t b = 0; b < table.frontier.size(); ++b) {
                std::size_t uBit = std::size_t{1} << b;
                if (table.frontier[b] != bond.atom || (s & uBit)) continue;
                Real* to = grown.data() + (s | uBit | vBit) * table.length;
                for (std::size_t i = 0; i < table.length; ++i) to[i] -= bond.kSquared * from[i];
            }
        }
    }
    table.values = std::move(grown);
    table.frontier.push_back(v);
}

// Lets the atom of bit b leave with its factor (x + h): new[s] = (x + h) old[s, b unmatched] + old[s, b matched].
template <class Real>
void letLeave(StateTable<Real>& table, std::size_t b, double h) {
    std::size_t states = std::size_t{1} << (table.frontier.size() - 1);
    std::size_t length = table.length + 1;
    std::vector<Real> merged(states * length);
    std::size_t low = (std::size_t{1} << b) - 1;
    for (std::size_t s = 0; s < states; ++s) {
        std::size_t unmatched = (s & low) | ((s & ~low) << 1);
        const Real* free = table.state(unmatched);
        const Real* matched = table.state(unmatched | (std::size_t{1} << b));
        Real* to = merged.data() + s * length;
        for (std::size_t i = 0; i < table.length; ++i) {
            to[i + 1] += free[i];  // x times the polynomial
            if (h != 0) to[i] += h * free[i];
            to[i] += matched[i];
        }
    }
    table.values = std::move(merged);
    table.length = length;
    table.frontier.erase(table.frontier.begin() + static_cast<std::ptrdiff_t>(b));
}

}  // namespace matching_detail

// The coefficients of alpha_G, constant term first (N + 1 of them), along `order`.
template <class Real>
std::vector<Real> matchingPolynomial(const PiSystem& system, const FrontierOrder& order) {
    using namespace matching_detail;
    std::vector<std::vector<WeightedBond>> bonds = weightedBondsOf(system);
    std::vector<int> position(system.atoms.size());
    for (std::size_t step = 0; step < order.atoms.size(); ++step) position[order.atoms[step]] = static_cast<int>(step);
    StateTable<Real> table;
    table.values.assign(1, Real(1));
    for (std::size_t step = 0; step < order.atoms.size(); ++step) {
        int v = order.atoms[step];
        std::vector<WeightedBond> earlier;
        for (const WeightedBond& bond : bonds[v])
            if (position[bond.atom] < static_cast<int>(step)) earlier.push_back(bond);
        takeIn(table, v, earlier);
        // Every frontier atom whose neighbours are all in now leaves, the last bit first.
        for (std::size_t b = table.frontier.size(); b-- > 0;) {
            int u = table.frontier[b];
            bool done = true;
            for (const WeightedBond& bond : bonds[u]) done = done && position[bond.atom] <= static_cast<int>(step);
            if (done) letLeave(table, b, system.atoms[u].h);
        }
    }
    return table.values;
}

}  // namespace pimol
