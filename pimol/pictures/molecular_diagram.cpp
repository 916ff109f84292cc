/*
 * Drawing the molecular diagram. Every number is the printed one with the
 * report's decimals; the texts carry a white halo so that they read over the
 * bonds they sit on.
 */
#include "pimol/pictures/molecular_diagram.h"

#include <algorithm>
#include <cmath>

#include "pimol/pictures/svg.h"

namespace pimol {

namespace {

constexpr double ARROW_START = 14, ARROW_LENGTH = 24, VALUE_BEYOND = 14;
constexpr double SIDEWAYS_TEXT = 16;  // half a printed value's width, less the vertical room
constexpr double MARGIN = ARROW_START + ARROW_LENGTH + VALUE_BEYOND + 2 * SIDEWAYS_TEXT + 32;
constexpr double BOND_ORDER_OFFSET = 9;  // off the bond's line, away from the molecule's middle
constexpr double CHARGE_BOX_HEIGHT = 16, CHARGE_CHARACTER_WIDTH = 7.5;
constexpr double TITLE_SPACE = 26;
constexpr double TITLE_SIZE = 14;
constexpr std::string_view LEGEND = "charges at the atoms, bond orders on the bonds, free valences on the arrows";
constexpr double LEGEND_SIZE = 9;
constexpr const char* CHARGE_COLOUR = "#8e1b1b";
constexpr const char* BOND_ORDER_COLOUR = "#1a4f8b";
constexpr const char* FREE_VALENCE_COLOUR = "#2e7d32";

std::string freeValence(const Frame& frame, const Depiction& depiction, int atom, double value) {
    Point at = frame.atom(atom);
    Point out = outwardDirection(frame, depiction, atom);
    // The charge is written across the atom, so a sideways arrow starts
    // further out, and its value, centred on its point, stands further off.
    const double sideways = std::abs(out.x);
    const double start = ARROW_START + SIDEWAYS_TEXT * sideways;
    Point from{at.x + out.x * start, at.y + out.y * start};
    Point to{from.x + out.x * ARROW_LENGTH, from.y + out.y * ARROW_LENGTH};
    // The arrowhead: two short strokes back from the tip, 25 degrees off the shaft.
    constexpr double HEAD = 7, SPREAD = 0.42;
    Point left{to.x - HEAD * (out.x - SPREAD * out.y), to.y - HEAD * (out.y + SPREAD * out.x)};
    Point right{to.x - HEAD * (out.x + SPREAD * out.y), to.y - HEAD * (out.y - SPREAD * out.x)};
    const std::string number = std::to_string(atom + 1);
    std::string svg = "<line class=\"free-valence\" data-atom=\"" + number + "\" x1=\"" + svgNumber(from.x) + "\" y1=\"" +
                      svgNumber(from.y) + "\" x2=\"" + svgNumber(to.x) + "\" y2=\"" + svgNumber(to.y) + "\" stroke=\"" +
                      FREE_VALENCE_COLOUR + "\" stroke-width=\"1.5\"/>\n";
    svg += "<path d=\"M " + svgNumber(left.x) + " " + svgNumber(left.y) + " L " + svgNumber(to.x) + " " + svgNumber(to.y) +
           " L " + svgNumber(right.x) + " " + svgNumber(right.y) + "\" fill=\"none\" stroke=\"" + FREE_VALENCE_COLOUR +
           "\" stroke-width=\"1.5\"/>\n";
    const double beyond = VALUE_BEYOND + SIDEWAYS_TEXT * sideways;
    Point label{to.x + out.x * beyond, to.y + out.y * beyond + 4};
    svg += svgText(label.x, label.y, printedValue(value, LIST_DECIMALS), "middle", 11,
                   "class=\"free-valence-value\" data-atom=\"" + number + "\" fill=\"" + FREE_VALENCE_COLOUR + "\"");
    return svg;
}

}  // namespace

std::string molecularDiagramSvg(const Depiction& depiction, const Compound& compound, std::string_view title) {
    const Frame frame(depiction, DIAGRAM_BOND_PIXELS, MARGIN, TITLE_SPACE);
    const double width = std::max({frame.width(), titleWidth(title, TITLE_SIZE), titleWidth(LEGEND, LEGEND_SIZE)});
    std::string svg = svgOpen(width, frame.height(), title);
    svg += svgText(width / 2, 20, title, "middle", TITLE_SIZE, "font-weight=\"bold\"");
    svg += svgShiftedGroup((width - frame.width()) / 2);
    svg += skeletonSvg(frame, depiction, "#999999");
    const int atoms = static_cast<int>(std::min(depiction.atoms.size(), compound.charges.size()));
    Point middle{0, 0};
    for (int atom = 0; atom < atoms; ++atom) {
        middle.x += frame.atom(atom).x / atoms;
        middle.y += frame.atom(atom).y / atoms;
    }
    for (auto [a, b] : depiction.bonds) {
        if (a >= atoms || b >= atoms) continue;
        Point p = frame.atom(a), q = frame.atom(b);
        Point centre{(p.x + q.x) / 2, (p.y + q.y) / 2};
        double length = std::hypot(q.x - p.x, q.y - p.y);
        Point normal = length > 0 ? Point{-(q.y - p.y) / length, (q.x - p.x) / length} : Point{0, -1};
        if (normal.x * (centre.x - middle.x) + normal.y * (centre.y - middle.y) < 0) normal = {-normal.x, -normal.y};
        svg += svgText(centre.x + normal.x * BOND_ORDER_OFFSET, centre.y + normal.y * BOND_ORDER_OFFSET + 4,
                       printedValue(compound.bondOrders[a][b], LIST_DECIMALS), "middle", 11,
                       "class=\"bond-order\" data-bond=\"" + std::to_string(a + 1) + "-" + std::to_string(b + 1) +
                           "\" fill=\"" + BOND_ORDER_COLOUR + "\"",
                       true);
    }
    for (int atom = 0; atom < atoms; ++atom) {
        Point at = frame.atom(atom);
        std::string label = depiction.labels[atom].empty() ? "" : depiction.labels[atom] + " ";
        std::string text = label + printedValue(compound.charges[atom], LIST_DECIMALS);
        double boxWidth = CHARGE_CHARACTER_WIDTH * static_cast<double>(text.size()) + 4;
        svg += "<rect x=\"" + svgNumber(at.x - boxWidth / 2) + "\" y=\"" + svgNumber(at.y - CHARGE_BOX_HEIGHT / 2) +
               "\" width=\"" + svgNumber(boxWidth) + "\" height=\"" + svgNumber(CHARGE_BOX_HEIGHT) +
               "\" rx=\"4\" fill=\"#ffffff\" stroke=\"#dddddd\"/>\n";
        svg += svgText(at.x, at.y + 4, text, "middle", 12,
                       "class=\"charge\" data-atom=\"" + std::to_string(atom + 1) + "\" fill=\"" + CHARGE_COLOUR +
                           "\" font-weight=\"bold\"");
        if (atom < static_cast<int>(compound.freeValences.size()))
            svg += freeValence(frame, depiction, atom, compound.freeValences[atom]);
    }
    svg += svgGroupClose();
    svg += svgText(8, frame.height() - 8, LEGEND, "start", LEGEND_SIZE, "fill=\"#777777\"");
    return svg + svgClose();
}

}  // namespace pimol
