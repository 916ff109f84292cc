// The plane layout: a layout's clashes counted on small ones made by hand; a
// cube's faces and Schlegel diagram from its corners; and the molecules RDKit's
// Depictor draws badly laid out without a clash: a porphyrin round, C60 and
// C70 as Schlegel diagrams with no two bonds crossing (every pair of bonds
// tested for an intersection).
#include <gtest/gtest.h>

#include <GraphMol/RWMol.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

#include "pimol/molecule/layout_clashes.h"
#include "pimol/molecule/molecule_input.h"
#include "pimol/molecule/plane_layout.h"
#include "pimol/molecule/rdkit_graph.h"
#include "pimol/molecule/schlegel_diagram.h"

namespace {

using pimol::MoleculeGraph;
using pimol::Position;

MoleculeGraph graphOf(const std::vector<Position>& positions, const std::vector<std::pair<unsigned, unsigned>>& bonds) {
    MoleculeGraph graph;
    for (size_t atom = 0; atom < positions.size(); ++atom) pimol::addAtom(graph, {});
    for (auto [a, b] : bonds) pimol::addBond(graph, {a, b, 1, false});
    graph.positions = positions;
    return graph;
}

// A regular hexagon of side 1.5, its atoms counterclockwise from the right.
std::vector<Position> hexagon() {
    std::vector<Position> corners;
    for (int k = 0; k < 6; ++k) corners.push_back({1.5 * std::cos(k * M_PI / 3), 1.5 * std::sin(k * M_PI / 3)});
    return corners;
}

const std::vector<std::pair<unsigned, unsigned>> RING = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 0}};

TEST(LayoutClashes, AreCrossingBondsAtomsOnBondsAndFoldedBonds) {
    // {crossings, atoms on bonds, sharp angles}
    auto counts = [](const MoleculeGraph& graph) {
        const pimol::LayoutClashes clashes = pimol::layoutClashes(graph);
        return std::array<int, 3>{clashes.crossings, clashes.atomsOnBonds, clashes.sharpAngles};
    };
    EXPECT_EQ(counts(graphOf(hexagon(), RING)), (std::array<int, 3>{0, 0, 0})) << "benzene";
    EXPECT_EQ(counts(graphOf({{0, 0}, {1.5, 1.5}, {3, 3}, {0, 3}, {3, 0}}, {{0, 1}, {1, 2}, {3, 4}})), (std::array<int, 3>{0, 1, 0}))
        << "a bond through the other chain's atom: that atom on it, no crossing at a shared point";
    EXPECT_EQ(counts(graphOf({{0, 0}, {3, 3}, {0, 3}, {3, 0}}, {{0, 1}, {2, 3}})), (std::array<int, 3>{1, 0, 0})) << "an X";
    // A chain folded back on itself at 30 degrees: one sharp angle, and each end near the other's bond.
    const double fold = 30 * M_PI / 180;
    const MoleculeGraph folded = graphOf({{1.5, 0}, {0, 0}, {1.5 * std::cos(fold), 1.5 * std::sin(fold)}}, {{0, 1}, {1, 2}});
    EXPECT_EQ(counts(folded), (std::array<int, 3>{0, 2, 1}));
    // A three-membered ring's 60 degrees is no clash.
    EXPECT_EQ(counts(graphOf({{0, 0}, {1.5, 0}, {0.75, 1.3}}, {{0, 1}, {1, 2}, {2, 0}})), (std::array<int, 3>{0, 0, 0}));
}

// The unit cube: its faces are the six squares, and its Schlegel diagram one square inside another.
TEST(SchlegelDiagram, OfACubeIsOneSquareInsideAnother) {
    std::vector<pimol::Place> corners;
    for (int k = 0; k < 8; ++k) corners.push_back({double(k & 1), double((k >> 1) & 1), double((k >> 2) & 1)});
    std::vector<std::pair<unsigned, unsigned>> edges;
    for (unsigned a = 0; a < 8; ++a)
        for (unsigned bit : {1u, 2u, 4u})
            if ((a & bit) == 0) edges.emplace_back(a, a | bit);
    const MoleculeGraph cube = graphOf(std::vector<Position>(8), edges);
    const std::vector<std::vector<unsigned>> faces = pimol::cageFaces(cube, corners);
    ASSERT_EQ(faces.size(), 6u);
    for (const std::vector<unsigned>& face : faces) EXPECT_EQ(face.size(), 4u);
    MoleculeGraph drawn = cube;
    drawn.positions = pimol::schlegelDiagram(cube, corners, faces);
    ASSERT_EQ(drawn.positions.size(), 8u);
    EXPECT_TRUE(pimol::layoutClashes(drawn).apart());
    // Four corners stand out at one distance from the middle and four in at a smaller one.
    Position middle{0, 0};
    for (const Position& p : drawn.positions) middle = {middle.x + p.x / 8, middle.y + p.y / 8};
    std::vector<double> distances;
    for (const Position& p : drawn.positions) distances.push_back(std::hypot(p.x - middle.x, p.y - middle.y));
    std::sort(distances.begin(), distances.end());
    EXPECT_NEAR(distances[0], distances[3], 1e-9);
    EXPECT_NEAR(distances[4], distances[7], 1e-9);
    EXPECT_GT(distances[4], 1.5 * distances[3]);
    // Seen along the same axis from far off, the far square stands behind the near one, an
    // edge in space RDKit's bond length: each corner is at 1.5 / sqrt(2) from the middle.
    const std::vector<Position> parallel = pimol::parallelView(cube, corners, faces);
    ASSERT_EQ(parallel.size(), 8u);
    for (const pimol::GraphBond& edge : cube.bonds) {
        const double seen = std::hypot(parallel[edge.first].x - parallel[edge.second].x, parallel[edge.first].y - parallel[edge.second].y);
        EXPECT_TRUE(std::abs(seen - pimol::RDKIT_BOND_LENGTH) < 1e-9 || seen < 1e-9) << seen;
    }
    for (const Position& p : parallel) EXPECT_NEAR(std::hypot(p.x, p.y), pimol::RDKIT_BOND_LENGTH / std::sqrt(2.0), 1e-9);
    // A ring of atoms is no polyhedron.
    std::vector<pimol::Place> flat;
    for (const Position& p : hexagon()) flat.push_back({p.x, p.y, 0});
    EXPECT_TRUE(pimol::cageFaces(graphOf(hexagon(), RING), flat).empty());
}

// The corners of the convex hull of `points` (Andrew's monotone chain), none on a side counted.
size_t hullCorners(std::vector<Position> points) {
    std::sort(points.begin(), points.end(), [](const Position& a, const Position& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    auto turn = [](const Position& o, const Position& a, const Position& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<Position> hull(2 * points.size());
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], points[i]) <= 1e-9) --k;
        hull[k++] = points[i];
    }
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && turn(hull[k - 2], hull[k - 1], points[i]) <= 1e-9) --k;
        hull[k++] = points[i];
    }
    return k - 1;
}

struct Crossing {
    size_t first, second;
};

// Every pair of bonds sharing no atom whose segments meet.
std::vector<Crossing> crossingBonds(const MoleculeGraph& graph) {
    auto side = [](const Position& o, const Position& a, const Position& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<Crossing> crossings;
    for (size_t i = 0; i < graph.bonds.size(); ++i)
        for (size_t j = i + 1; j < graph.bonds.size(); ++j) {
            const pimol::GraphBond &p = graph.bonds[i], &q = graph.bonds[j];
            if (p.first == q.first || p.first == q.second || p.second == q.first || p.second == q.second) continue;
            const Position &a = graph.positions[p.first], &b = graph.positions[p.second];
            const Position &c = graph.positions[q.first], &d = graph.positions[q.second];
            if (side(c, d, a) * side(c, d, b) <= 0 && side(a, b, c) * side(a, b, d) <= 0) crossings.push_back({i, j});
        }
    return crossings;
}

const char* const C60 = "c12c3c4c5c1c1c6c7c2c2c8c3c3c9c4c4c%10c5c5c1c1c6c6c%11c7c2c2c7c8c3c3c8c9c4c4c9c%10c5c5c1c1c6c6"
                        "c%11c2c2c7c3c3c8c4c4c9c5c1c1c6c2c3c41";
const char* const C70 = "c12c3c4c5c1c1c6c7c2c2c8c3c3c9c4c4c%10c5c5c1c1c6c6c%11c%12c%13c%14c%15c%16c%17c%14c%14c%18c%13c%"
                        "11c1c1c5c%10c5c(c%14c%10c%17c%11c%13c%16c%14c%16c%15c%12c%12c%16c(c2c7c%126)c2c8c3c(c%13c%142)c2c9"
                        "c4c5c%10c%112)c%181";

TEST(PlaneLayout, DrawsCagesAsSchlegelDiagramsAndMacrocyclesRoundWithoutAClash) {
    const struct {
        const char* name;
        const char* smiles;
        size_t outline;  // atoms on the drawing's outline, for a cage
    } cases[] = {{"C60", C60, 6}, {"C70", C70, 6}, {"porphine", "c1cc2cc3ccc(cc4ccc(cc5ccc(cc1n2)[nH]5)n4)[nH]3", 0},
                 {"naphthalene", "c1ccc2ccccc2c1", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const pimol::Molecule molecule = pimol::readSmiles(c.smiles);
        const MoleculeGraph laidOut = pimol::layoutGraph(pimol::laidOutInThePlane(*molecule.graph));
        EXPECT_EQ(crossingBonds(laidOut).size(), 0u);
        if (c.outline == 0) {
            EXPECT_EQ(pimol::layoutClashes(laidOut).total(), 0);
            continue;
        }
        EXPECT_TRUE(pimol::layoutClashes(laidOut).apart()) << "its outline's corners are sharp, and nothing else";
        // The largest face is the outline: the drawing's convex hull.
        EXPECT_EQ(hullCorners(laidOut.positions), c.outline);
    }
}

// The faces of a drawing in the plane, each bond walked once each way, leaving each atom by the
// bond next clockwise from the one it came by: the outer face with them.
std::map<size_t, int> drawnFaceSizes(const MoleculeGraph& graph) {
    const std::vector<Position>& at = graph.positions;
    std::vector<std::vector<unsigned>> around(at.size());
    for (const pimol::GraphBond& bond : graph.bonds) {
        around[bond.first].push_back(bond.second);
        around[bond.second].push_back(bond.first);
    }
    for (unsigned v = 0; v < around.size(); ++v)
        std::sort(around[v].begin(), around[v].end(), [&](unsigned a, unsigned b) {
            return std::atan2(at[a].y - at[v].y, at[a].x - at[v].x) < std::atan2(at[b].y - at[v].y, at[b].x - at[v].x);
        });
    std::map<std::pair<unsigned, unsigned>, bool> walked;
    std::map<size_t, int> sizes;
    for (const pimol::GraphBond& bond : graph.bonds)
        for (auto [from, to] : {std::pair(bond.first, bond.second), std::pair(bond.second, bond.first)}) {
            size_t length = 0;
            for (unsigned u = from, v = to; !walked[{u, v}]; ++length) {
                walked[{u, v}] = true;
                const std::vector<unsigned>& round = around[v];
                const size_t back = std::find(round.begin(), round.end(), u) - round.begin();
                u = std::exchange(v, round[(back + round.size() - 1) % round.size()]);
            }
            if (length > 0) ++sizes[length];
        }
    return sizes;
}

// Drawn without a crossing, the cage's bonds bound its faces in the plane, its largest face
// the outline: C60's 12 pentagons and 20 hexagons, C70's 12 and 25.
TEST(PlaneLayout, DrawsEveryFaceOfC60AndC70) {
    for (auto [smiles, hexagons] : {std::pair(C60, 20), std::pair(C70, 25)}) {
        const pimol::Molecule molecule = pimol::readSmiles(smiles);
        const MoleculeGraph laidOut = pimol::layoutGraph(pimol::laidOutInThePlane(*molecule.graph));
        EXPECT_EQ(drawnFaceSizes(laidOut), (std::map<size_t, int>{{5, 12}, {6, hexagons}})) << smiles;
    }
}

// From the graph alone (what the page has): C60's topological places, bonds evened, are the
// truncated icosahedron, every bond of one length and every atom on one sphere; C70's make its
// polyhedron too, and a substituent stands off the cage.
TEST(SchlegelDiagram, TopologicalPlacesGiveAFullerenesShape) {
    for (auto [smiles, faces] : {std::pair(C60, 32u), std::pair(C70, 37u)}) {
        SCOPED_TRACE(smiles);
        const MoleculeGraph graph = pimol::layoutGraph(*pimol::readSmiles(smiles).graph);
        const std::vector<pimol::Place> places = pimol::topologicalPlaces(graph);
        EXPECT_EQ(pimol::cageFaces(graph, places).size(), faces);
        EXPECT_TRUE(pimol::cageViews(graph, places));
        if (smiles != C60) continue;
        auto distance = [](const pimol::Place& a, const pimol::Place& b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); };
        const double bond = distance(places[graph.bonds[0].first], places[graph.bonds[0].second]);
        for (const pimol::GraphBond& b : graph.bonds) EXPECT_NEAR(distance(places[b.first], places[b.second]) / bond, 1, 1e-6);
        const pimol::Place centre;
        const double radius = distance(places[0], centre);
        for (const pimol::Place& place : places) EXPECT_NEAR(distance(place, centre) / radius, 1, 1e-6);
        // A methyl on the cage stands a bond outwards of the atom it hangs off, the cage still a polyhedron.
        std::string methyl = C60;
        methyl.replace(0, 5, "C12(C)C3");
        const MoleculeGraph substituted = pimol::layoutGraph(*pimol::readSmiles(methyl).graph);
        const std::vector<pimol::Place> around = pimol::topologicalPlaces(substituted);
        EXPECT_EQ(pimol::cageFaces(substituted, around).size(), faces);
        ASSERT_EQ(substituted.atomBonds[1].size(), 1u) << "the methyl";
        auto fromCentre = [](const pimol::Place& at) { return std::hypot(at.x, at.y, at.z); };
        EXPECT_NEAR(fromCentre(around[1]) - fromCentre(around[0]), distance(around[0], around[1]), 1e-9);
    }
}

}  // namespace
