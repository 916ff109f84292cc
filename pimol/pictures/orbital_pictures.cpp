/*
 * Drawing one orbital: the lobes are RDKit highlight circles on the numbered
 * drawing, the title is ours.
 */
#include "pimol/pictures/orbital_pictures.h"

#include <algorithm>
#include <cmath>

#include "pimol/common/shown_number.h"
#include "pimol/pictures/svg.h"
#include "pimol/transcript/transcript.h"

namespace pimol {

namespace {

constexpr double TITLE_SPACE = 28, TITLE_SIZE = 13;

}  // namespace

std::string energyText(double x) {
    return "E = \xce\xb1 " + signedTerm(x, LIST_DECIMALS) + " |\xce\xb2|";
}

std::string orbitalSvg(const Depiction& depiction, const PictureOrbital& orbital, std::string_view role) {
    const double bond = typicalBond(depiction);
    DrawingRequest request;
    double largest = 0;
    const size_t atoms = std::min(orbital.coefficients.size(), depiction.piAtoms.size());
    for (size_t atom = 0; atom < atoms; ++atom) {
        const double c = orbital.coefficients[atom];
        if (!std::isfinite(c) || shownValue(c, COEFFICIENT_DECIMALS) == 0) continue;  // a node: no lobe
        largest = std::max(largest, std::abs(c));
        request.atoms.push_back({static_cast<int>(depiction.piAtoms[atom]), c > 0 ? POSITIVE_LOBE : NEGATIVE_LOBE,
                                 LOBE_RADIUS_AT_ONE * std::abs(c) * bond});
    }
    std::string title = "orbital " + std::to_string(orbital.number);
    if (!role.empty()) title += ", " + std::string(role);
    title += ": " + energyText(orbital.energy);
    const DepictionDrawing drawing = drawDepiction(depiction, request, std::max(0.6, LOBE_RADIUS_AT_ONE * largest + 0.15),
                                                   TITLE_SPACE, titleWidth(title, TITLE_SIZE));
    return withOverlay(drawing.svg, svgText(drawing.width / 2, 20, title, "middle", TITLE_SIZE, "class=\"title\" font-weight=\"bold\""));
}

}  // namespace pimol
