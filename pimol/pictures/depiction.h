/*
 * How a molecule is laid out for its pictures: a position for every pi atom,
 * the bonds between pi atoms, the label each atom shows, and RDKit's drawing
 * of the whole molecule with the pi atoms numbered as in the report.
 *
 * From a transcript the molecule is what its connectivity says: one carbon
 * for each pi atom, a bond for each non-zero digit. From a molecule read by
 * structure it is that molecule, heteroatoms and all, with its own labels.
 * Positions are RDKit's 2D coordinates, y upwards, in its unit (a bond is
 * about 1.5); the pictures scale and flip them.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace RDKit {
class ROMol;
}

namespace pimol {

struct Point {
    double x = 0;
    double y = 0;
};

struct Depiction {
    std::vector<Point> atoms;                // pi atom 1 first
    std::vector<std::pair<int, int>> bonds;  // pairs of 0-based pi atoms, first < second
    std::vector<std::string> labels;         // per pi atom: the element to show, empty for carbon
    std::shared_ptr<const RDKit::ROMol> molecule;  // with its 2D coordinates
    std::vector<unsigned> piAtoms;                 // RDKit index of each pi atom
};

// RDKit's drawing of the molecule with the pi atoms numbered as in the report
// and `highlighted` pi atoms (0-based) marked; no XML declaration.
std::string moleculeSvg(const Depiction& depiction, const std::vector<int>& highlighted = {});

// The pi system of `connectivity` (the echoed lower semimatrix) as carbons.
Depiction depictConnectivity(const std::vector<std::vector<int>>& connectivity);

// `molecule` with `piAtoms[k]` the RDKit index of pi atom k + 1. The molecule's
// own 2D coordinates are used when it has them, otherwise RDKit computes them.
Depiction depictMolecule(const RDKit::ROMol& molecule, const std::vector<unsigned>& piAtoms);

// The drawing's size in pixels.
constexpr int MOLECULE_DRAWING_SIZE = 300;

}  // namespace pimol
