/*
 * What pimol asks of its drawing module, which alone links RDKit's SVG
 * drawer (or, in the page, of RDKit.js), and what it hands back: the
 * molecule, the notes to set by its atoms, the size of the picture and the part of the molecule's plane it shows, the
 * atoms and bonds to highlight and how; back come the SVG text and
 * where each atom landed, so that pimol can set its own texts beside them.
 * Both sides are built by the same compiler with the same standard library,
 * so C++ types cross.
 */
#pragma once

#include <string>
#include <vector>

namespace RDKit {
class ROMol;
}

namespace pimol {

struct Point {
    double x = 0;
    double y = 0;
};

struct Colour {
    double red = 0;  // each from 0 to 1
    double green = 0;
    double blue = 0;
    double alpha = 1;
};

struct AtomHighlight {
    int atom = 0;       // RDKit atom index
    Colour colour;
    double radius = 0;  // of its circle, in the molecule's coordinates; 0: RDKit's own
};

struct BondHighlight {
    int bond = 0;  // RDKit bond index
    Colour colour;
};

struct AtomNote {
    int atom = 0;  // RDKit atom index
    std::string text;
};

// Every drawing's atom labels (N, CH2) are this many pixels, whatever its
// scale, and its atom numbers ATOM_NUMBER_SIZE: the pictures of a molecule
// read alike, and the values set beside the atoms (11 px) match them.
inline constexpr int ATOM_LABEL_SIZE = 15;
inline constexpr double ATOM_NUMBER_SIZE = 12;
// The room between an atom label and its bonds, of the label's size, beyond RDKit's own.
inline constexpr double ATOM_LABEL_PADDING = 0.15;

struct DrawingRequest {
    int width = 0;  // in pixels
    int height = 0;
    std::vector<AtomHighlight> atoms;
    std::vector<BondHighlight> bonds;
    std::vector<AtomNote> notes;
    // Highlighting as plain colour: no circles around atoms, no outline, bonds no wider.
    bool plainHighlight = false;
    // The part of the plane the picture shows, in the molecule's coordinates;
    // when the two are equal RDKit fits the picture to the molecule.
    Point lowest, highest;
};

struct DrawnMolecule {
    std::string svg;           // no XML declaration; every text one <text> element
    std::vector<Point> atoms;  // each RDKit atom's place in the picture, in pixels, y down
    double pixelsPerUnit = 0;  // the scale, pixels to one unit of the molecule's coordinates
};

using DrawSvg = DrawnMolecule (*)(const RDKit::ROMol& molecule, const DrawingRequest& request);

// The module's one exported symbol: a function that returns its DrawSvg.
inline constexpr const char* DRAWING_ENTRY_POINT = "pimol_drawing_entry";
using DrawingEntryPoint = DrawSvg (*)();

}  // namespace pimol
