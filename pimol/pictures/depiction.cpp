/*
 * Building the layout of a molecule's pictures with RDKit: 2D coordinates from
 * its Depictor, read through the molecule's plain graph, the drawing from its
 * SVG drawer (in pimol's drawing module) with each pi atom's number as an atom
 * note. Every picture of a depiction is
 * drawn at the one scale PIXELS_PER_BOND, in the depiction's own orientation.
 */
#include "pimol/pictures/depiction.h"

#include <GraphMol/Depictor/RDDepictor.h>
#include <GraphMol/MolOps.h>
#include <GraphMol/RWMol.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "pimol/molecule/rdkit_graph.h"
#include "pimol/pictures/drawing_bound.h"
#include "pimol/pictures/drawing_loader.h"
#include "pimol/pictures/svg.h"

namespace pimol {

namespace {

constexpr Colour FADED{0.7, 0.7, 0.7};
constexpr Colour MARKED{1.0, 0.6, 0.6};  // RDKit's own highlight colour, a little lighter
constexpr double NOTE_SCALE = 0.7;       // atom numbers, relative to the atom labels
constexpr double STRUCTURE_MARGIN = 0.6;  // bonds

bool inPiSystem(const Depiction& depiction, unsigned index) {
    return std::find(depiction.piAtoms.begin(), depiction.piAtoms.end(), index) != depiction.piAtoms.end();
}

}  // namespace

double typicalBond(const Depiction& depiction) {
    std::vector<double> lengths;
    for (auto [a, b] : depiction.bonds)
        lengths.push_back(std::hypot(depiction.atoms[a].x - depiction.atoms[b].x, depiction.atoms[a].y - depiction.atoms[b].y));
    if (lengths.empty()) return 1.5;  // RDKit's bond length
    std::nth_element(lengths.begin(), lengths.begin() + lengths.size() / 2, lengths.end());
    double median = lengths[lengths.size() / 2];
    return median > 1e-6 ? median : 1.5;
}

DepictionDrawing drawDepiction(const Depiction& depiction, DrawingRequest request, double margin, double top,
                               double minimumWidth, double bondPixels) {
    RDKit::RWMol molecule(*depiction.molecule);
    for (size_t k = 0; k < depiction.piAtoms.size(); ++k)
        molecule.getAtomWithIdx(depiction.piAtoms[k])->setProp(RDKit::common_properties::atomNote, std::to_string(k + 1));
    const double bond = typicalBond(depiction), scale = bondPixels / bond;
    const RDKit::Conformer& conformer = molecule.getConformer();
    Point lowest{0, 0}, highest{0, 0};
    for (unsigned atom = 0; atom < molecule.getNumAtoms(); ++atom) {
        const RDGeom::Point3D& at = conformer.getAtomPos(atom);
        if (atom == 0) lowest = highest = {at.x, at.y};
        lowest = {std::min(lowest.x, at.x), std::min(lowest.y, at.y)};
        highest = {std::max(highest.x, at.x), std::max(highest.y, at.y)};
    }
    lowest = {lowest.x - margin * bond, lowest.y - margin * bond};
    highest = {highest.x + margin * bond, highest.y + margin * bond + top / scale};
    const double widen = std::max(0.0, minimumWidth / scale - (highest.x - lowest.x)) / 2;
    lowest.x -= widen;
    highest.x += widen;
    request.width = static_cast<int>(std::ceil((highest.x - lowest.x) * scale));
    request.height = static_cast<int>(std::ceil((highest.y - lowest.y) * scale));
    request.lowest = lowest;
    request.highest = highest;
    request.annotationFontScale = NOTE_SCALE;
    DrawnMolecule drawn = drawMolecule(molecule, request);
    DepictionDrawing drawing{std::move(drawn.svg), {}, drawn.pixelsPerUnit, double(request.width), double(request.height)};
    for (unsigned index : depiction.piAtoms) drawing.atoms.push_back(drawn.atoms.at(index));
    return drawing;
}

std::string withOverlay(std::string svg, const std::string& overlay) {
    const size_t end = svg.rfind("</svg>");
    if (end != std::string::npos) svg.insert(end, "<g font-family=\"" + std::string(FONT_FAMILY) + "\">\n" + overlay + "</g>\n");
    return svg;
}

std::string moleculeSvg(const Depiction& depiction, const std::vector<int>& marked) {
    DrawingRequest request;
    const RDKit::ROMol& molecule = *depiction.molecule;
    for (const RDKit::Atom* atom : molecule.atoms())
        if (!inPiSystem(depiction, atom->getIdx())) request.atoms.push_back({static_cast<int>(atom->getIdx()), FADED, 0});
    for (const RDKit::Bond* bond : molecule.bonds())
        if (!inPiSystem(depiction, bond->getBeginAtomIdx()) || !inPiSystem(depiction, bond->getEndAtomIdx()))
            request.bonds.push_back({static_cast<int>(bond->getIdx()), FADED});
    // A faded part is drawn in plain colour, which marks cannot be; the
    // molecules that have one show their heteroatoms by element anyway.
    request.plainHighlight = !request.atoms.empty();
    if (!request.plainHighlight) {
        for (int pi : marked) request.atoms.push_back({static_cast<int>(depiction.piAtoms.at(pi)), MARKED, 0});
        for (const RDKit::Bond* bond : molecule.bonds()) {
            auto isMarked = [&](unsigned index) {
                for (int pi : marked)
                    if (depiction.piAtoms.at(pi) == index) return true;
                return false;
            };
            if (isMarked(bond->getBeginAtomIdx()) && isMarked(bond->getEndAtomIdx()))
                request.bonds.push_back({static_cast<int>(bond->getIdx()), MARKED});
        }
    }
    return drawDepiction(depiction, request, STRUCTURE_MARGIN).svg;
}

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
        if (begin == piNumber.end() || end == piNumber.end()) continue;
        depiction.bonds.emplace_back(std::min(begin->second, end->second), std::max(begin->second, end->second));
    }
    depiction.piAtoms = piAtoms;
    return depiction;
}

Depiction depictMolecule(const RDKit::ROMol& original, const std::vector<unsigned>& piAtoms) {
    refuseOversizedDrawing(original);
    RDKit::RWMol molecule(original);
    if (molecule.getNumConformers() == 0 || molecule.getConformer().is3D()) RDDepict::compute2DCoords(molecule);
    Depiction depiction = depictGraph(layoutGraph(molecule), piAtoms);
    depiction.molecule = std::make_shared<const RDKit::ROMol>(molecule);
    return depiction;
}

Depiction depictConnectivity(const std::vector<std::vector<int>>& connectivity) {
    RDKit::RWMol molecule;
    std::vector<unsigned> piAtoms;
    for (size_t i = 0; i < connectivity.size(); ++i) {
        auto* carbon = new RDKit::Atom(6);
        carbon->setNoImplicit(true);  // a bare skeleton: no hydrogens drawn
        piAtoms.push_back(molecule.addAtom(carbon, false, true));
    }
    for (size_t i = 0; i < connectivity.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (connectivity[i][j] != 0) molecule.addBond(static_cast<unsigned>(j), static_cast<unsigned>(i), RDKit::Bond::SINGLE);
    molecule.updatePropertyCache(false);
    RDKit::MolOps::findSSSR(molecule);
    return depictMolecule(molecule, piAtoms);
}

}  // namespace pimol
