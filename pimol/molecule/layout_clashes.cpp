/*
 * Counting a layout's clashes; see layout_clashes.h. Every pair of bonds and
 * every atom against every bond: at the layout bound of 500 atoms some
 * quarter of a million tests, a millisecond.
 */
#include "pimol/molecule/layout_clashes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace pimol {

namespace {

double cross(const Position& o, const Position& a, const Position& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Whether segments ab and cd cross at a point inside both (they share no atom).
bool cross(const Position& a, const Position& b, const Position& c, const Position& d) {
    const double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// The distance from p to segment ab.
double distanceToSegment(const Position& p, const Position& a, const Position& b) {
    const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
    const double t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0;
    return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

double typicalLength(const MoleculeGraph& graph) {
    std::vector<double> lengths;
    for (const GraphBond& bond : graph.bonds) {
        const Position &a = graph.positions[bond.first], &b = graph.positions[bond.second];
        lengths.push_back(std::hypot(a.x - b.x, a.y - b.y));
    }
    if (lengths.empty()) return 0;
    std::nth_element(lengths.begin(), lengths.begin() + lengths.size() / 2, lengths.end());
    return lengths[lengths.size() / 2];
}

// The pairs of neighbouring bonds of `atom` that meet at less than SHARPEST_ANGLE.
int sharpAngles(const MoleculeGraph& graph, unsigned atom) {
    constexpr double PI = 3.14159265358979323846;
    std::vector<double> angles;
    for (unsigned bond : graph.atomBonds[atom]) {
        const Position &here = graph.positions[atom], &there = graph.positions[otherAtom(graph.bonds[bond], atom)];
        angles.push_back(std::atan2(there.y - here.y, there.x - here.x));
    }
    if (angles.size() < 2) return 0;
    std::sort(angles.begin(), angles.end());
    int sharp = 0;
    for (size_t k = 0; k < angles.size(); ++k) {
        const double next = k + 1 < angles.size() ? angles[k + 1] : angles[0] + 2 * PI;
        sharp += (next - angles[k]) * 180 / PI < SHARPEST_ANGLE;
    }
    return sharp;
}

}  // namespace

LayoutClashes layoutClashes(const MoleculeGraph& graph) {
    const std::vector<Position>& at = graph.positions;
    const double near = CLASHING_DISTANCE * typicalLength(graph);
    LayoutClashes clashes;
    for (size_t i = 0; i < graph.bonds.size(); ++i) {
        const GraphBond& one = graph.bonds[i];
        for (size_t j = i + 1; j < graph.bonds.size(); ++j) {
            const GraphBond& other = graph.bonds[j];
            const bool sharing = one.first == other.first || one.first == other.second || one.second == other.first ||
                                 one.second == other.second;
            if (!sharing && cross(at[one.first], at[one.second], at[other.first], at[other.second])) ++clashes.crossings;
        }
        for (unsigned atom = 0; atom < at.size(); ++atom)
            if (atom != one.first && atom != one.second && distanceToSegment(at[atom], at[one.first], at[one.second]) < near)
                ++clashes.atomsOnBonds;
    }
    for (unsigned atom = 0; atom < at.size(); ++atom) clashes.sharpAngles += sharpAngles(graph, atom);
    return clashes;
}

}  // namespace pimol
