/*
 * Drawing one orbital: the lobes are RDKit highlight circles on the numbered
 * drawing, the title is ours.
 */
#include "pimol/pictures/orbital_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "pimol/common/shown_number.h"
#include "pimol/pictures/svg.h"
#include "pimol/transcript/transcript.h"

namespace pimol {

namespace {

constexpr double TITLE_SPACE = 44, TITLE_SIZE = 13, TITLE_LINE = 16;

// The escaped bytes are the UTF-8 for alpha and beta. signedTerm writes the sign apart from the
// magnitude, so x = 0.618 reads "+ 0.618" to the listed decimals.
std::string energyText(double x) {
    return "E = \xce\xb1 " + signedTerm(x, LIST_DECIMALS) + " |\xce\xb2|";
}

// The title's two lines: the orbital and its role, then its energy.
std::array<std::string, 2> titleOf(const PictureOrbital& orbital, std::string_view role) {
    return {"orbital " + std::to_string(orbital.number) + (role.empty() ? "" : ", " + std::string(role)), energyText(orbital.energy)};
}

// NaN and infinite coefficients are passed over, so one bad value cannot stretch the frame that
// all the orbitals share. An orbital without coefficients gives 0.
double largestCoefficient(const PictureOrbital& orbital) {
    double largest = 0;
    for (double c : orbital.coefficients)
        if (std::isfinite(c)) largest = std::max(largest, std::abs(c));
    return largest;
}

}  // namespace

OrbitalFrame orbitalFrame(const std::vector<PictureOrbital>& orbitals, const std::vector<std::string>& roles) {
    OrbitalFrame frame;
    double largest = 0;
    // Each title is built here just as orbitalSvg builds it later, so the width measured is that
    // of the text drawn. `roles` may be shorter than `orbitals`; an orbital past its end counts as
    // having no role.
    for (size_t k = 0; k < orbitals.size(); ++k) {
        largest = std::max(largest, largestCoefficient(orbitals[k]));
        for (const std::string& line : titleOf(orbitals[k], k < roles.size() ? roles[k] : ""))
            frame.minimumWidth = std::max(frame.minimumWidth, titleWidth(line, TITLE_SIZE));
    }
    // The margin holds the largest lobe's radius plus 0.15 of a bond, and is at least 0.6: a
    // largest coefficient of 0.5 needs 0.55 and gets 0.6, while 1 gets 0.95.
    frame.margin = std::max(0.6, LOBE_RADIUS_AT_ONE * largest + 0.15);
    return frame;
}

std::string orbitalSvg(const Depiction& depiction, const PictureOrbital& orbital, std::string_view role, const OrbitalFrame& frame) {
    const double bond = typicalBond(depiction);
    DrawingRequest request;
    const size_t atoms = std::min(orbital.coefficients.size(), depiction.piAtoms.size());
    for (size_t atom = 0; atom < atoms; ++atom) {
        const double c = orbital.coefficients[atom];
        // The test is on the rounded value, so a coefficient that would print as zero counts as a
        // node even if it is not exactly 0.
        if (!std::isfinite(c) || shownValue(c, COEFFICIENT_DECIMALS) == 0) continue;  // a node: no lobe
        request.atoms.push_back({static_cast<int>(depiction.piAtoms[atom]), c > 0 ? POSITIVE_LOBE : NEGATIVE_LOBE,
                                 LOBE_RADIUS_AT_ONE * std::abs(c) * bond});
    }
    const DepictionDrawing drawing = drawDepiction(depiction, request, frame.margin, TITLE_SPACE, frame.minimumWidth);
    std::string title;
    const std::array<std::string, 2> lines = titleOf(orbital, role);
    // The baselines fall at 20 and 36, inside the 44 reserved by TITLE_SPACE. The text is centred
    // on the width drawDepiction returned, so the drawing has to be made first.
    for (size_t line = 0; line < lines.size(); ++line)
        title += svgText(drawing.width / 2, 20 + TITLE_LINE * double(line), lines[line], "middle", TITLE_SIZE,
                         "class=\"title\" font-weight=\"bold\"");
    return withOverlay(drawing.svg, title);
}

}  // namespace pimol
