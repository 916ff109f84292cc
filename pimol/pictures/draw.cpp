/*
 * The drawing is the one every picture of the molecule is drawn on: RDKit's
 * depiction and its SVG drawer (in pimol's drawing module), the pi-atom
 * numbers as RDKit atom notes, and the atoms and bonds outside the pi system
 * faded by RDKit's own highlighting in a pale grey, drawn as plain colour.
 */
#include "pimol/pictures/draw.h"

#include <algorithm>
#include <vector>

#include "pimol/pictures/depiction.h"
#include "pimol/pictures/svg.h"

namespace pimol {

namespace {

Depiction depictionOf(const RDKit::ROMol& molecule, const PiSystem& system) {
    std::vector<unsigned> piAtoms;
    for (const PiAtom& atom : system.atoms) piAtoms.push_back(atom.atomIndex);
    return depictMolecule(molecule, piAtoms);
}

// `svg`, a whole drawing, placed at (x, y) inside another: a nested <svg> keeps its own viewBox.
std::string placedAt(std::string svg, double x, double y) {
    std::size_t open = svg.find("<svg");
    if (open != std::string::npos) svg.insert(open + 4, " x='" + svgNumber(x) + "' y='" + svgNumber(y) + "'");
    return svg;
}

}  // namespace

std::string drawPiSystem(const RDKit::ROMol& molecule, const PiSystem& system) {
    return svgFile(moleculeSvg(depictionOf(molecule, system)));
}

std::string drawPiSystems(const RDKit::ROMol& molecule, const std::vector<PiSystem>& systems,
                          const std::vector<std::string>& titles) {
    constexpr double TITLE_SIZE = 14, TITLE_BAND = 24, GAP = 16;
    std::vector<DepictionDrawing> drawings;
    double width = 0, height = 0;
    for (std::size_t s = 0; s < systems.size(); ++s) {
        drawings.push_back(moleculeDrawing(depictionOf(molecule, systems[s])));
        double wide = std::max(drawings.back().width, titleWidth(titles[s], TITLE_SIZE));
        width += (s > 0 ? GAP : 0) + wide;
        height = std::max(height, drawings.back().height);
    }
    std::string title;
    for (const std::string& each : titles) title += (title.empty() ? "" : "; ") + each;
    std::string svg = svgOpen(width, TITLE_BAND + height, title);
    double left = 0;
    for (std::size_t s = 0; s < systems.size(); ++s) {
        double wide = std::max(drawings[s].width, titleWidth(titles[s], TITLE_SIZE));
        svg += svgText(left + wide / 2, TITLE_BAND - 7, titles[s], "middle", TITLE_SIZE, "font-weight=\"bold\"");
        svg += placedAt(drawings[s].svg, left + (wide - drawings[s].width) / 2, TITLE_BAND);
        left += wide + GAP;
    }
    return svgFile(svg + svgClose());
}

}  // namespace pimol
