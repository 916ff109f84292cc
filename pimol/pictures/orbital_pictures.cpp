/*
 * Drawing one orbital over the skeleton: bonds first, then the circles, the
 * larger first so that no small lobe hides under a large one, half
 * transparent so that the skeleton shows through.
 */
#include "pimol/pictures/orbital_pictures.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "pimol/pictures/svg.h"

namespace pimol {

namespace {

constexpr const char* POSITIVE_COLOUR = "#2b6cb0";
constexpr const char* NEGATIVE_COLOUR = "#e07b24";
constexpr double CAPTION_SPACE = 28;
constexpr double TITLE_SIZE = 12;

}  // namespace

std::string orbitalSvg(const Depiction& depiction, const Orbital& orbital, std::string_view caption) {
    double largest = 0;
    for (double c : orbital.coefficients)
        if (std::isfinite(c)) largest = std::max(largest, std::abs(c));
    const Frame frame(depiction, ORBITAL_BOND_PIXELS, std::max(20.0, LOBE_RADIUS_AT_ONE * largest + 6), CAPTION_SPACE);
    std::string title = "orbital " + std::to_string(orbital.number) + ": " + printedValue(orbital.energy, LIST_DECIMALS);
    if (!caption.empty()) title += " (" + std::string(caption) + ")";
    const double width = std::max(frame.width(), titleWidth(title, TITLE_SIZE));
    std::string svg = svgOpen(width, frame.height(), title);
    svg += svgText(width / 2, 20, title, "middle", TITLE_SIZE, "font-weight=\"bold\"");
    svg += svgShiftedGroup((width - frame.width()) / 2);
    svg += skeletonSvg(frame, depiction, "#555555");
    std::vector<size_t> order(std::min(orbital.coefficients.size(), depiction.atoms.size()));
    std::iota(order.begin(), order.end(), 0);
    auto magnitude = [&](size_t atom) {
        double c = orbital.coefficients[atom];
        return std::isfinite(c) ? std::abs(c) : 0.0;
    };
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return magnitude(a) > magnitude(b); });
    for (size_t atom : order) {
        if (magnitude(atom) == 0) continue;
        bool positive = orbital.coefficients[atom] > 0;
        Point centre = frame.atom(static_cast<int>(atom));
        svg += "<circle class=\"lobe " + std::string(positive ? "positive" : "negative") + "\" data-atom=\"" +
               std::to_string(atom + 1) + "\" cx=\"" + svgNumber(centre.x) + "\" cy=\"" + svgNumber(centre.y) + "\" r=\"" +
               svgNumber(LOBE_RADIUS_AT_ONE * magnitude(atom)) + "\" fill=\"" + (positive ? POSITIVE_COLOUR : NEGATIVE_COLOUR) +
               "\" fill-opacity=\"0.7\" stroke=\"" + (positive ? POSITIVE_COLOUR : NEGATIVE_COLOUR) + "\"><title>atom " +
               std::to_string(atom + 1) + ": " + printedValue(orbital.coefficients[atom], COEFFICIENT_DECIMALS) +
               "</title></circle>\n";
    }
    for (size_t atom = 0; atom < depiction.labels.size(); ++atom) {
        if (depiction.labels[atom].empty()) continue;
        Point centre = frame.atom(static_cast<int>(atom));
        svg += svgText(centre.x, centre.y + 5, depiction.labels[atom], "middle", 14, "font-weight=\"bold\"", true);
    }
    return svg + svgGroupClose() + svgClose();
}

}  // namespace pimol
