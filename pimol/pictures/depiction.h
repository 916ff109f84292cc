/*
 * How a molecule is laid out for its pictures: a position for every pi atom,
 * the bonds between pi atoms, and RDKit's drawing of the whole molecule with
 * the pi atoms numbered as in the report.
 *
 * From a transcript the molecule is what its connectivity says: one carbon
 * for each pi atom, a bond for each non-zero digit. From a molecule read by
 * structure it is that molecule, heteroatoms and all.
 * Positions are the molecule graph's 2D coordinates (RDKit's), y upwards, in
 * their unit (a bond is about 1.5); the pictures scale and flip them. The
 * geometry comes from the graph alone; RDKit's molecule serves the drawing.
 */
#pragma once

#include "pimol/molecule/molecule_graph.h"
#include "pimol/pictures/drawing_request.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace RDKit {
class ROMol;
}

namespace pimol {

struct Depiction {
    std::vector<Point> atoms;                // pi atom 1 first
    std::vector<std::pair<int, int>> bonds;  // pairs of 0-based pi atoms, first < second
    std::shared_ptr<const RDKit::ROMol> molecule;  // with its 2D coordinates
    std::vector<unsigned> piAtoms;                 // graph (and RDKit) index of each pi atom
    MoleculeGraph graph;  // the whole molecule, its positions as laid out: the drawing's bounds and highlights
};

// RDKit's drawing of the molecule with the pi atoms numbered as in the
// report, the atoms outside the pi system faded, and `marked` pi atoms
// (0-based) and the bonds between them highlighted; no XML declaration.
std::string moleculeSvg(const Depiction& depiction, const std::vector<int>& marked = {});

// The same drawing with its size (drawDepiction, below).
struct DepictionDrawing;
DepictionDrawing moleculeDrawing(const Depiction& depiction, const std::vector<int>& marked = {});

// The pi system of `connectivity` (the echoed lower semimatrix) as carbons.
Depiction depictConnectivity(const std::vector<std::vector<int>>& connectivity);

// `molecule` with `piAtoms[k]` the RDKit index of pi atom k + 1. The molecule's
// own 2D coordinates are used when it has them, otherwise RDKit computes them.
Depiction depictMolecule(const RDKit::ROMol& molecule, const std::vector<unsigned>& piAtoms);

// The geometry alone (no RDKit molecule) of `graph`, which has its positions,
// with `piAtoms[k]` the index of pi atom k + 1.
Depiction depictGraph(const MoleculeGraph& graph, const std::vector<unsigned>& piAtoms);

// The pictures of a molecule are drawn at this scale, a typical bond this
// many pixels long (twice that in the molecular diagram, to make room for
// its values), so that its pictures are alike in size and orientation.
constexpr double PIXELS_PER_BOND = 56;

// The length of a typical bond of the depiction, in its own unit.
double typicalBond(const Depiction& depiction);

// A picture drawn on the depiction: RDKit's drawing of the molecule with its
// pi atoms numbered, `request`'s highlights, `margin` typical
// bonds free around the atoms, `top` pixels more above (for a title) and at
// least `minimumWidth` pixels wide, a typical bond `bondPixels` long; the
// request's size and view are set here.
struct DepictionDrawing {
    std::string svg;          // a whole SVG document; withOverlay adds to it
    std::vector<Point> atoms;  // each pi atom's place, in pixels, y down
    double pixelsPerUnit = 0;  // pixels to one unit of the depiction's coordinates
    double width = 0, height = 0;
};
DepictionDrawing drawDepiction(const Depiction& depiction, DrawingRequest request, double margin, double top = 0,
                               double minimumWidth = 0, double bondPixels = PIXELS_PER_BOND);

// `svg` with `overlay` (pimol's own elements, in its font) drawn last, over
// everything else.
std::string withOverlay(std::string svg, const std::string& overlay);

}  // namespace pimol
