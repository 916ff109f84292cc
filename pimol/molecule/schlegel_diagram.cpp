/*
 * The faces of a cage and its Schlegel diagram; see schlegel_diagram.h.
 *
 * Faces: at each atom v of the cage, its bonds are sorted by angle round the
 * outward line n_v = p_v - c (c the cage's centre), counterclockwise as seen
 * from outside; a face is traced by going along a bond u -> v and leaving v
 * by the bond that follows v-u in that order, until the first bond comes
 * round again. Every bond is traced once each way, so each lies on two faces.
 *
 * The eye: a face's plane is its atoms' centroid f and its normal m by
 * Newell's sum over its edges, pointed away from c. The eye E = f + t m sees
 * face G from outside while it stays below G's plane, (E - g).m_G < 0, that
 * is t < (g - f).m_G / (m.m_G) for every G leaning the same way (m.m_G > 0);
 * t is EYE_HEIGHT of the least such bound. Each atom p is then projected from
 * E onto the plane of the face: q = E + t / ((E - p).m) (p - E), read in an
 * orthonormal frame e1, e2 of that plane with e1 x e2 = m towards the eye.
 */
#include "pimol/molecule/schlegel_diagram.h"

#include <Eigen/Eigenvalues>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "pimol/molecule/layout_clashes.h"

namespace pimol {

namespace {

struct Vector {
    double x = 0, y = 0, z = 0;
};

Vector operator-(Vector a, Vector b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vector operator+(Vector a, Vector b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vector operator*(double s, Vector a) { return {s * a.x, s * a.y, s * a.z}; }
double dot(Vector a, Vector b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vector cross(Vector a, Vector b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double length(Vector a) { return std::sqrt(dot(a, a)); }
Vector unit(Vector a) { return (1 / length(a)) * a; }
Vector of(const Place& p) { return {p.x, p.y, p.z}; }

// The atoms of the cage: what is left when atoms of one bond are taken off, and again.
std::vector<bool> cageAtoms(const MoleculeGraph& graph) {
    std::vector<int> bonds(graph.atoms.size());
    for (size_t atom = 0; atom < bonds.size(); ++atom) bonds[atom] = static_cast<int>(graph.atomBonds[atom].size());
    std::vector<bool> inCage(graph.atoms.size(), true);
    for (bool removed = true; removed;) {
        removed = false;
        for (unsigned atom = 0; atom < inCage.size(); ++atom) {
            if (!inCage[atom] || bonds[atom] > 1) continue;
            inCage[atom] = false;
            removed = true;
            for (unsigned bond : graph.atomBonds[atom])
                if (inCage[otherAtom(graph.bonds[bond], atom)]) --bonds[otherAtom(graph.bonds[bond], atom)];
        }
    }
    return inCage;
}

Vector centreOf(const std::vector<Place>& places, const std::vector<bool>& inCage) {
    Vector sum;
    int count = 0;
    for (size_t atom = 0; atom < places.size(); ++atom)
        if (inCage[atom]) {
            sum = sum + of(places[atom]);
            ++count;
        }
    return count > 0 ? (1.0 / count) * sum : sum;
}

// Each cage atom's cage neighbours, counterclockwise round its outward line.
std::vector<std::vector<unsigned>> neighbourOrder(const MoleculeGraph& graph, const std::vector<Place>& places,
                                                  const std::vector<bool>& inCage, Vector centre) {
    std::vector<std::vector<unsigned>> order(graph.atoms.size());
    for (unsigned atom = 0; atom < order.size(); ++atom) {
        if (!inCage[atom]) continue;
        const Vector here = of(places[atom]), out = unit(here - centre);
        // Any direction across `out` starts the angles.
        const Vector across = std::abs(out.z) < 0.9 ? Vector{0, 0, 1} : Vector{1, 0, 0};
        const Vector e1 = unit(cross(out, across)), e2 = cross(out, e1);
        std::vector<std::pair<double, unsigned>> around;
        for (unsigned bond : graph.atomBonds[atom]) {
            const unsigned other = otherAtom(graph.bonds[bond], atom);
            if (!inCage[other]) continue;
            const Vector towards = of(places[other]) - here;
            around.emplace_back(std::atan2(dot(towards, e2), dot(towards, e1)), other);
        }
        std::sort(around.begin(), around.end());
        for (const auto& [angle, other] : around) order[atom].push_back(other);
    }
    return order;
}

struct Plane {
    Vector centre, normal;
};

// The face's centroid and its outward normal by Newell's sum.
Plane planeOf(const std::vector<unsigned>& face, const std::vector<Place>& places, Vector cageCentre) {
    Vector centroid, normal;
    for (size_t k = 0; k < face.size(); ++k) {
        const Vector a = of(places[face[k]]), b = of(places[face[(k + 1) % face.size()]]);
        centroid = centroid + a;
        normal = normal + Vector{(a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y)};
    }
    centroid = (1.0 / double(face.size())) * centroid;
    normal = unit(normal);
    if (dot(centroid - cageCentre, normal) < 0) normal = -1.0 * normal;
    return {centroid, normal};
}

double medianBond(const MoleculeGraph& graph, const std::vector<Position>& positions) {
    std::vector<double> lengths;
    for (const GraphBond& bond : graph.bonds)
        lengths.push_back(std::hypot(positions[bond.first].x - positions[bond.second].x,
                                     positions[bond.first].y - positions[bond.second].y));
    std::nth_element(lengths.begin(), lengths.begin() + lengths.size() / 2, lengths.end());
    return lengths[lengths.size() / 2];
}

}  // namespace

bool hasCage(const MoleculeGraph& graph) {
    const std::vector<bool> inCage = cageAtoms(graph);
    int atoms = 0;
    for (unsigned atom = 0; atom < inCage.size(); ++atom) {
        if (!inCage[atom]) continue;
        ++atoms;
        int cageBonds = 0;
        for (unsigned bond : graph.atomBonds[atom]) cageBonds += inCage[otherAtom(graph.bonds[bond], atom)];
        if (cageBonds < 3) return false;  // a ring or a chain in the cage: no polyhedron
    }
    return atoms >= 4;
}

std::vector<std::vector<unsigned>> cageFaces(const MoleculeGraph& graph, const std::vector<Place>& places) {
    if (!hasCage(graph)) return {};
    const std::vector<bool> inCage = cageAtoms(graph);
    int atoms = 0, bonds = 0;
    for (unsigned atom = 0; atom < inCage.size(); ++atom) {
        if (!inCage[atom]) continue;
        ++atoms;
        for (unsigned bond : graph.atomBonds[atom]) bonds += inCage[otherAtom(graph.bonds[bond], atom)];
    }
    bonds /= 2;
    const std::vector<std::vector<unsigned>> order = neighbourOrder(graph, places, inCage, centreOf(places, inCage));
    std::set<std::pair<unsigned, unsigned>> traced;
    std::vector<std::vector<unsigned>> faces;
    for (const GraphBond& bond : graph.bonds) {
        if (!inCage[bond.first] || !inCage[bond.second]) continue;
        for (auto [from, to] : {std::pair(bond.first, bond.second), std::pair(bond.second, bond.first)}) {
            std::vector<unsigned> face;
            for (unsigned u = from, v = to; traced.insert({u, v}).second;) {
                face.push_back(u);
                const std::vector<unsigned>& round = order[v];
                const size_t back = std::find(round.begin(), round.end(), u) - round.begin();
                const unsigned w = round[(back + 1) % round.size()];
                u = v;
                v = w;
            }
            if (face.empty()) continue;
            if (std::set<unsigned>(face.begin(), face.end()).size() != face.size()) return {};  // a face that meets itself
            faces.push_back(face);
        }
    }
    if (atoms - bonds + static_cast<int>(faces.size()) != 2) return {};
    return faces;
}

namespace {

// The largest face, whose plane the cage is seen on, and two directions in it, e2 a quarter
// turn counterclockwise from e1 seen from outside, so that y runs upwards.
struct View {
    const std::vector<unsigned>* outline = nullptr;
    Plane face;
    Vector e1, e2;
};

View viewOf(const std::vector<Place>& places, const std::vector<std::vector<unsigned>>& faces, Vector cageCentre) {
    View view;
    view.outline = &*std::max_element(faces.begin(), faces.end(), [](const auto& a, const auto& b) { return a.size() < b.size(); });
    view.face = planeOf(*view.outline, places, cageCentre);
    Vector e1 = of(places[view.outline->front()]) - view.face.centre;
    view.e1 = unit(e1 - dot(e1, view.face.normal) * view.face.normal);
    view.e2 = cross(view.face.normal, view.e1);
    return view;
}

// `positions` scaled so that their median bond, `median` long now, is RDKIT_BOND_LENGTH.
std::vector<Position> scaledToRdkitBonds(std::vector<Position> positions, double median) {
    const double scale = RDKIT_BOND_LENGTH / median;
    for (Position& at : positions) at = {at.x * scale, at.y * scale};
    return positions;
}

}  // namespace

std::vector<Position> schlegelDiagram(const MoleculeGraph& graph, const std::vector<Place>& places,
                                      const std::vector<std::vector<unsigned>>& faces) {
    const Vector cageCentre = centreOf(places, cageAtoms(graph));
    const View view = viewOf(places, faces, cageCentre);
    const Plane& face = view.face;
    double highest = std::numeric_limits<double>::infinity();
    for (const std::vector<unsigned>& other : faces) {
        if (&other == view.outline) continue;
        const Plane plane = planeOf(other, places, cageCentre);
        const double lean = dot(face.normal, plane.normal);
        if (lean <= 1e-9) continue;
        const double height = dot(plane.centre - face.centre, plane.normal) / lean;
        if (height > 0) highest = std::min(highest, height);
    }
    if (!std::isfinite(highest)) highest = 2 * length(face.centre - cageCentre);
    const double eyeHeight = EYE_HEIGHT * highest;
    const Vector eye = face.centre + eyeHeight * face.normal;
    std::vector<Position> positions;
    for (const Place& place : places) {
        const Vector p = of(place);
        const double below = dot(eye - p, face.normal);
        if (below <= 1e-9) return {};  // an atom at the eye's height or above it: no perspective shows it
        const Vector seen = eye + (eyeHeight / below) * (p - eye);
        positions.push_back({dot(seen - face.centre, view.e1), dot(seen - face.centre, view.e2)});
    }
    return scaledToRdkitBonds(positions, medianBond(graph, positions));
}

std::vector<Position> parallelView(const MoleculeGraph& graph, const std::vector<Place>& places,
                                   const std::vector<std::vector<unsigned>>& faces) {
    const View view = viewOf(places, faces, centreOf(places, cageAtoms(graph)));
    std::vector<Position> positions;
    for (const Place& place : places) {
        const Vector p = of(place) - view.face.centre;
        positions.push_back({dot(p, view.e1), dot(p, view.e2)});
    }
    std::vector<double> lengths;
    for (const GraphBond& bond : graph.bonds) lengths.push_back(length(of(places[bond.first]) - of(places[bond.second])));
    std::nth_element(lengths.begin(), lengths.begin() + lengths.size() / 2, lengths.end());
    return scaledToRdkitBonds(positions, lengths[lengths.size() / 2]);
}

namespace {

// Relaxations of the topological places towards bonds of one length.
constexpr int EVENING_STEPS = 400;

// The mean length of the bonds between atoms `in` the cage at `places`.
double meanBond(const MoleculeGraph& graph, const std::vector<Place>& places, const std::vector<bool>& in) {
    double total = 0;
    int bonds = 0;
    for (const GraphBond& bond : graph.bonds)
        if (in[bond.first] && in[bond.second]) {
            total += length(of(places[bond.first]) - of(places[bond.second]));
            ++bonds;
        }
    return bonds > 0 ? total / bonds : 1;
}

// `places` of the cage's atoms (`in` it) relaxed step by step towards bonds of their mean
// length, each bond pulled or pushed halfway to it at every step, all at once: the shape kept
// (a fullerene's symmetry is), its bonds made alike, as a molecule's are. C60's topological
// places have bonds of two lengths 14 % apart, and its susceptibility, a near cancellation of
// its pentagons' and hexagons' currents, swings to the other sign on them (+0.45); on equal
// bonds it comes to -0.208, London's in space on an embedding -0.21.
void evenBonds(const MoleculeGraph& graph, std::vector<Place>& places, const std::vector<bool>& in) {
    const double target = meanBond(graph, places, in);
    for (int step = 0; step < EVENING_STEPS; ++step) {
        std::vector<Vector> moves(places.size());
        std::vector<int> pulls(places.size());
        for (const GraphBond& bond : graph.bonds) {
            if (!in[bond.first] || !in[bond.second]) continue;
            const Vector along = of(places[bond.second]) - of(places[bond.first]);
            const double now = length(along);
            if (now < 1e-12) continue;
            const Vector move = ((now - target) / (2 * now)) * along;
            moves[bond.first] = moves[bond.first] + move;
            moves[bond.second] = moves[bond.second] - move;
            ++pulls[bond.first];
            ++pulls[bond.second];
        }
        for (size_t atom = 0; atom < places.size(); ++atom) {
            if (pulls[atom] == 0) continue;
            const Vector moved = of(places[atom]) + (1.0 / pulls[atom]) * moves[atom];
            places[atom] = {moved.x, moved.y, moved.z};
        }
    }
}

// One handedness: the first atom of the cage sees its first three neighbours in it
// counterclockwise. A level's eigenvectors are each of either sign, and the three of a
// degenerate level any turn of one another, which changes nothing seen; a mirror would.
void turnToOneHandedness(const MoleculeGraph& graph, std::vector<Place>& places, const std::vector<bool>& in) {
    for (unsigned atom = 0; atom < graph.atoms.size(); ++atom) {
        if (!in[atom]) continue;
        std::vector<Vector> to;
        for (unsigned bond : graph.atomBonds[atom])
            if (const unsigned other = otherAtom(graph.bonds[bond], atom); in[other] && to.size() < 3)
                to.push_back(of(places[other]) - of(places[atom]));
        if (to.size() < 3) continue;
        if (dot(to[0], cross(to[1], to[2])) < 0)
            for (Place& place : places) place.z = -place.z;
        return;
    }
}

// The atoms hanging off the cage placed outwards: each a bond beyond its neighbour placed
// before it, on the line from the cage's centre through that neighbour.
void placeOutwards(const MoleculeGraph& graph, std::vector<Place>& places, std::vector<bool> placed, double bond) {
    const Vector centre = centreOf(places, placed);
    for (bool more = true; more;) {
        more = false;
        for (unsigned atom = 0; atom < graph.atoms.size(); ++atom) {
            if (placed[atom]) continue;
            for (unsigned b : graph.atomBonds[atom]) {
                const unsigned from = otherAtom(graph.bonds[b], atom);
                if (!placed[from]) continue;
                const Vector out = of(places[from]) - centre;
                const Vector at = of(places[from]) + (length(out) > 1e-12 ? bond * unit(out) : Vector{bond, 0, 0});
                places[atom] = {at.x, at.y, at.z};
                placed[atom] = more = true;
                break;
            }
        }
    }
}

}  // namespace

std::vector<Place> topologicalPlaces(const MoleculeGraph& graph) {
    const std::vector<bool> inCage = cageAtoms(graph);
    std::vector<unsigned> cage;
    for (unsigned atom = 0; atom < inCage.size(); ++atom)
        if (inCage[atom]) cage.push_back(atom);
    const Eigen::Index atoms = static_cast<Eigen::Index>(cage.size());
    if (atoms < 4) return {};
    std::vector<Eigen::Index> row(graph.atoms.size());
    for (Eigen::Index k = 0; k < atoms; ++k) row[cage[k]] = k;
    Eigen::MatrixXd adjacency = Eigen::MatrixXd::Zero(atoms, atoms);
    for (const GraphBond& bond : graph.bonds)
        if (inCage[bond.first] && inCage[bond.second])
            adjacency(row[bond.first], row[bond.second]) = adjacency(row[bond.second], row[bond.first]) = 1;
    const Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> levels(adjacency);
    if (levels.info() != Eigen::Success) return {};
    // Eigenvalues rise: the highest is the totally symmetric level, the three below it the axes.
    const Eigen::MatrixXd& vectors = levels.eigenvectors();
    std::vector<Place> places(graph.atoms.size());
    for (Eigen::Index k = 0; k < atoms; ++k) places[cage[k]] = {vectors(k, atoms - 2), vectors(k, atoms - 3), vectors(k, atoms - 4)};
    turnToOneHandedness(graph, places, inCage);
    evenBonds(graph, places, inCage);
    placeOutwards(graph, places, inCage, meanBond(graph, places, inCage));
    return places;
}

std::optional<CageViews> cageViews(const MoleculeGraph& graph, const std::vector<Place>& places) {
    if (places.size() != graph.atoms.size()) return std::nullopt;
    const std::vector<std::vector<unsigned>> faces = cageFaces(graph, places);
    if (faces.empty()) return std::nullopt;
    MoleculeGraph drawn = graph;
    drawn.positions = schlegelDiagram(graph, places, faces);
    if (drawn.positions.empty() || !layoutClashes(drawn).apart()) return std::nullopt;
    return CageViews{std::move(drawn.positions), parallelView(graph, places, faces)};
}

}  // namespace pimol
