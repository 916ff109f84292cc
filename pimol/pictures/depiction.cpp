/*
 * Building the layout of a molecule's pictures from its plain graph's 2D
 * coordinates, and drawing it (RDKit's SVG drawer in pimol's drawing module,
 * RDKit.js in the page) with each pi atom's number as an atom note. Every picture of a depiction is
 * drawn at the one scale PIXELS_PER_BOND, in the depiction's own orientation.
 */
#include "pimol/pictures/depiction.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "pimol/pictures/drawing_loader.h"
#include "pimol/pictures/svg.h"

namespace pimol {

namespace {

constexpr Colour FADED{0.7, 0.7, 0.7};
constexpr Colour MARKED{1.0, 0.6, 0.6};  // RDKit's own highlight colour, a little lighter
constexpr double STRUCTURE_MARGIN = 0.6;  // bonds

// `index` counts the graph's atoms, not pi numbers. The search is linear and runs for each atom
// and bond end in moleculeDrawing.
bool inPiSystem(const Depiction& depiction, unsigned index) {
    return std::find(depiction.piAtoms.begin(), depiction.piAtoms.end(), index) != depiction.piAtoms.end();
}

}  // namespace

// The median of the pi bonds' lengths, so that one stretched bond does not change the scale. For
// an even count it is the upper of the middle two: 1.4, 1.5, 1.6 and 3.0 give 1.6. The result is
// never near zero, since drawDepiction divides by it.
double typicalBond(const Depiction& depiction) {
    std::vector<double> lengths;
    for (auto [a, b] : depiction.bonds)
        lengths.push_back(std::hypot(depiction.atoms[a].x - depiction.atoms[b].x, depiction.atoms[a].y - depiction.atoms[b].y));
    if (lengths.empty()) return 1.5;  // RDKit's bond length
    std::nth_element(lengths.begin(), lengths.begin() + lengths.size() / 2, lengths.end());
    double median = lengths[lengths.size() / 2];
    return median > 1e-6 ? median : 1.5;
}

// `margin` is in typical bonds, but `top`, `minimumWidth` and `bondPixels` are in pixels; the box
// is worked out in layout units and turned into pixels at the end. `request` is a copy, so the
// notes added here do not reach the caller's.
DepictionDrawing drawDepiction(const Depiction& depiction, DrawingRequest request, double margin, double top,
                               double minimumWidth, double bondPixels) {
    for (size_t k = 0; k < depiction.piAtoms.size(); ++k)
        request.notes.push_back({static_cast<int>(depiction.piAtoms[k]), std::to_string(k + 1)});
    // Pixels per layout unit: a typical bond of 1.5 drawn 60 pixels long gives 40.
    const double bond = typicalBond(depiction), scale = bondPixels / bond;
    const std::vector<Position>& positions = depiction.graph.positions;
    Point lowest{0, 0}, highest{0, 0};
    for (size_t atom = 0; atom < positions.size(); ++atom) {
        const Position& at = positions[atom];
        // Starting from the first atom keeps the origin out of the box when the molecule lies away
        // from it.
        if (atom == 0) lowest = highest = {at.x, at.y};
        lowest = {std::min(lowest.x, at.x), std::min(lowest.y, at.y)};
        highest = {std::max(highest.x, at.x), std::max(highest.y, at.y)};
    }
    lowest = {lowest.x - margin * bond, lowest.y - margin * bond};
    // Layout y runs up, so the band kept free above the molecule is added at the highest y, its
    // pixels divided by the scale.
    highest = {highest.x + margin * bond, highest.y + margin * bond + top / scale};
    // Half the missing width goes on each side, keeping the molecule centred: 340 pixels at scale
    // 40 are 8.5 units, so a box 6.5 wide gains 1 at either side.
    const double widen = std::max(0.0, minimumWidth / scale - (highest.x - lowest.x)) / 2;
    lowest.x -= widen;
    highest.x += widen;
    request.width = static_cast<int>(std::ceil((highest.x - lowest.x) * scale));
    request.height = static_cast<int>(std::ceil((highest.y - lowest.y) * scale));
    request.lowest = lowest;
    request.highest = highest;
    DrawnMolecule drawn = drawMolecule(depiction, request);
    DepictionDrawing drawing{std::move(drawn.svg), {}, drawn.pixelsPerUnit, double(request.width), double(request.height)};
    // Pixel places are kept in pi order, so that they share their indices with the depiction's
    // atoms and bonds.
    for (unsigned index : depiction.piAtoms) drawing.atoms.push_back(drawn.atoms.at(index));
    return drawing;
}

std::string withOverlay(std::string svg, const std::string& overlay) {
    // Going in before the last closing tag paints the overlay over the molecule. An SVG without
    // that tag comes back unchanged, the overlay dropped.
    const size_t end = svg.rfind("</svg>");
    if (end != std::string::npos) svg.insert(end, "<g font-family=\"" + std::string(FONT_FAMILY) + "\">\n" + overlay + "</g>\n");
    return svg;
}

std::string moleculeSvg(const Depiction& depiction, const std::vector<int>& marked) {
    return moleculeDrawing(depiction, marked).svg;
}

DepictionDrawing moleculeDrawing(const Depiction& depiction, const std::vector<int>& marked) {
    DrawingRequest request;
    const MoleculeGraph& molecule = depiction.graph;
    for (unsigned atom = 0; atom < molecule.atoms.size(); ++atom)
        if (!inPiSystem(depiction, atom)) request.atoms.push_back({static_cast<int>(atom), FADED, 0});
    // One end outside the pi system is enough to fade a bond.
    for (unsigned bond = 0; bond < molecule.bonds.size(); ++bond)
        if (!inPiSystem(depiction, molecule.bonds[bond].first) || !inPiSystem(depiction, molecule.bonds[bond].second))
            request.bonds.push_back({static_cast<int>(bond), FADED});
    // A faded part is drawn in plain colour, which marks cannot be; the
    // molecules that have one show their heteroatoms by element anyway.
    request.plainHighlight = !request.atoms.empty();
    if (!request.plainHighlight) {
        // `marked` holds 0-based pi numbers, turned here into graph atoms; one out of range
        // throws.
        for (int pi : marked) request.atoms.push_back({static_cast<int>(depiction.piAtoms.at(pi)), MARKED, 0});
        for (unsigned bond = 0; bond < molecule.bonds.size(); ++bond) {
            auto isMarked = [&](unsigned index) {
                for (int pi : marked)
                    if (depiction.piAtoms.at(pi) == index) return true;
                return false;
            };
            // Both ends must be marked, so a bond leading out of the marked set stays plain.
            if (isMarked(molecule.bonds[bond].first) && isMarked(molecule.bonds[bond].second))
                request.bonds.push_back({static_cast<int>(bond), MARKED});
        }
    }
    return drawDepiction(depiction, request, STRUCTURE_MARGIN);
}

// The order of `piAtoms` sets the numbering: with {4, 2, 7}, graph atom 7 becomes pi atom 2, and a
// graph bond 7-4 is stored as (0, 2).
Depiction depictGraph(const MoleculeGraph& graph, const std::vector<unsigned>& piAtoms) {
    Depiction depiction;
    std::map<unsigned, int> piNumber;
    for (size_t k = 0; k < piAtoms.size(); ++k) {
        const Position& position = graph.positions.at(piAtoms[k]);
        depiction.atoms.push_back({position.x, position.y});
        piNumber[piAtoms[k]] = static_cast<int>(k);
    }
    for (const GraphBond& bond : graph.bonds) {
        auto begin = piNumber.find(bond.first);
        auto end = piNumber.find(bond.second);
        // Bonds leaving the pi system are left out here but stay in `graph`, from which
        // moleculeDrawing fades them.
        if (begin == piNumber.end() || end == piNumber.end()) continue;
        depiction.bonds.emplace_back(std::min(begin->second, end->second), std::max(begin->second, end->second));
    }
    depiction.piAtoms = piAtoms;
    depiction.graph = graph;
    return depiction;
}

}  // namespace pimol
