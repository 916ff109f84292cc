/*
 * What pimol asks of its drawing module, which alone links RDKit's SVG
 * drawer: the molecule (its atom notes already set), the size of the
 * picture, the atoms and bonds to highlight and how. Both sides are built
 * by the same compiler with the same standard library, so C++ types cross.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace RDKit {
class ROMol;
}

namespace pimol {

struct Colour {
    double red = 0;  // each from 0 to 1
    double green = 0;
    double blue = 0;
};

struct DrawingRequest {
    int width = 0;  // in pixels
    int height = 0;
    std::vector<int> highlightedAtoms;  // RDKit atom indices
    // RDKit bond indices; none: RDKit highlights the bonds between highlighted atoms.
    std::optional<std::vector<int>> highlightedBonds;
    // One colour for every highlighted atom and bond; none: RDKit's highlight colour.
    std::optional<Colour> highlightColour;
    // Highlighting as plain colour: no circles around atoms, no outline, bonds no wider.
    bool plainHighlight = false;
    double annotationFontScale = 1;  // of the atom notes, relative to the atom labels
};

// The SVG text of the drawing, XML declaration first.
using DrawSvg = std::string (*)(const RDKit::ROMol& molecule, const DrawingRequest& request);

// The module's one exported symbol: a function that returns its DrawSvg.
inline constexpr const char* DRAWING_ENTRY_POINT = "pimol_drawing_entry";
using DrawingEntryPoint = DrawSvg (*)();

}  // namespace pimol
