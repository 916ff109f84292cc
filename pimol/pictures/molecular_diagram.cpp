/*
 * Drawing the molecular diagram: RDKit draws the molecule and numbers its
 * atoms; the values are ours, set beside RDKit's atom places. Distances are
 * in typical bonds (PIXELS_PER_BOND each) so that they scale with the
 * drawing. Every number carries the report's decimals; the texts have a
 * white halo so that they read over the bonds they sit on.
 */
#include "pimol/pictures/molecular_diagram.h"

#include <algorithm>
#include <cmath>

#include "pimol/common/shown_number.h"
#include "pimol/pictures/depiction.h"
#include "pimol/pictures/svg.h"

namespace pimol {

namespace {

constexpr double MARGIN = 1.3;                      // typical bonds free around the atoms, for the arrows
constexpr double ARROW_START = 0.42, ARROW_LENGTH = 0.3, VALUE_BEYOND = 0.15;  // typical bonds
constexpr double CHARGE_INSIDE = 0.33;              // typical bonds from the atom, towards the inside
constexpr double SIDEWAYS_TEXT = 16;                // pixels: half a value's width, less its height
constexpr double BOND_ORDER_OFFSET = 10;            // pixels off the bond's line, away from the middle
constexpr double VALUE_SIZE = 11, TITLE_SIZE = 13, CAPTION_SIZE = 9, CAPTION_LINE = 12;
constexpr const char* CHARGE_COLOUR = "#8e1b1b";
constexpr const char* ZERO_COLOUR = "#b8b8b8";
constexpr const char* BOND_ORDER_COLOUR = "#1a4f8b";
constexpr const char* FREE_VALENCE_COLOUR = "#2e7d32";
constexpr const char* SPIN_COLOUR = "#6a1b9a";

std::vector<std::string> captionLines(bool openShell) {
    std::vector<std::string> lines = {
        "net charges in e (electrons + formal charge \xe2\x88\x92 density) by the atoms,",
        "bond orders on the bonds, free valences of carbon on the arrows"};
    if (openShell) lines.push_back("and in purple the spin densities (unpaired electrons)");
    return lines;
}

Point plus(Point at, Point direction, double distance) { return {at.x + direction.x * distance, at.y + direction.y * distance}; }

std::string freeValence(Point at, Point out, double bondPixels, int atom, double value) {
    // A value is wider than it is high: a sideways arrow's value stands further off.
    const double sideways = std::abs(out.x);
    const Point from = plus(at, out, ARROW_START * bondPixels);
    const Point to = plus(from, out, ARROW_LENGTH * bondPixels);
    // The arrowhead: two short strokes back from the tip, 25 degrees off the shaft.
    constexpr double HEAD = 7, SPREAD = 0.42;
    const Point left{to.x - HEAD * (out.x - SPREAD * out.y), to.y - HEAD * (out.y + SPREAD * out.x)};
    const Point right{to.x - HEAD * (out.x + SPREAD * out.y), to.y - HEAD * (out.y - SPREAD * out.x)};
    const std::string number = std::to_string(atom + 1);
    std::string svg = "<line class=\"free-valence\" data-atom=\"" + number + "\" x1=\"" + svgNumber(from.x) + "\" y1=\"" +
                      svgNumber(from.y) + "\" x2=\"" + svgNumber(to.x) + "\" y2=\"" + svgNumber(to.y) + "\" stroke=\"" +
                      FREE_VALENCE_COLOUR + "\" stroke-width=\"1.5\"/>\n";
    svg += "<path d=\"M " + svgNumber(left.x) + " " + svgNumber(left.y) + " L " + svgNumber(to.x) + " " + svgNumber(to.y) +
           " L " + svgNumber(right.x) + " " + svgNumber(right.y) + "\" fill=\"none\" stroke=\"" + FREE_VALENCE_COLOUR +
           "\" stroke-width=\"1.5\"/>\n";
    const Point label = plus(to, out, VALUE_BEYOND * bondPixels + SIDEWAYS_TEXT * sideways);
    svg += svgText(label.x, label.y + 4, printedValue(value, LIST_DECIMALS), "middle", VALUE_SIZE,
                   "class=\"free-valence-value\" data-atom=\"" + number + "\" fill=\"" + FREE_VALENCE_COLOUR + "\"", true);
    return svg;
}

Point middleOf(const std::vector<Point>& atoms) {
    Point middle{0, 0};
    for (const Point& p : atoms) middle = {middle.x + p.x / double(atoms.size()), middle.y + p.y / double(atoms.size())};
    return middle;
}

std::string bondOrder(const std::vector<Point>& atoms, Point middle, const PictureBond& bond) {
    const Point p = atoms[bond.first], q = atoms[bond.second];
    const Point centre{(p.x + q.x) / 2, (p.y + q.y) / 2};
    const double length = std::hypot(q.x - p.x, q.y - p.y);
    Point normal = length > 0 ? Point{-(q.y - p.y) / length, (q.x - p.x) / length} : Point{0, -1};
    if (normal.x * (centre.x - middle.x) + normal.y * (centre.y - middle.y) < 0) normal = {-normal.x, -normal.y};
    const Point at = plus(centre, normal, BOND_ORDER_OFFSET);
    return svgText(at.x, at.y + 4, printedValue(bond.order, LIST_DECIMALS), "middle", VALUE_SIZE,
                   "class=\"bond-order\" data-bond=\"" + std::to_string(bond.first + 1) + "-" + std::to_string(bond.second + 1) +
                       "\" fill=\"" + BOND_ORDER_COLOUR + "\"",
                   true);
}

}  // namespace

std::string signedValue(double value) { return (printsAsZero(value) || value < 0 ? "" : "+") + printedValue(value, LIST_DECIMALS); }

bool printsAsZero(double value) { return shownValue(value, LIST_DECIMALS) == 0; }

std::string molecularDiagramSvg(const PictureCompound& compound, std::string_view title) {
    const Depiction& depiction = compound.depiction;
    const bool openShell = compound.multiplicity > 1;
    const std::vector<std::string> caption = captionLines(openShell);
    double minimumWidth = titleWidth(title, TITLE_SIZE);
    for (const std::string& line : caption) minimumWidth = std::max(minimumWidth, titleWidth(line, CAPTION_SIZE));
    const double top = 28 + CAPTION_LINE * double(caption.size());
    const DepictionDrawing drawing = drawDepiction(depiction, {}, MARGIN, top, minimumWidth, 2 * PIXELS_PER_BOND);
    const double bondPixels = typicalBond(depiction) * drawing.pixelsPerUnit;
    const std::vector<Point>& atoms = drawing.atoms;
    const Point middle = middleOf(atoms);
    std::string overlay = svgText(drawing.width / 2, 20, title, "middle", TITLE_SIZE, "class=\"title\" font-weight=\"bold\"");
    for (size_t line = 0; line < caption.size(); ++line)
        overlay += svgText(drawing.width / 2, 34 + CAPTION_LINE * double(line), caption[line], "middle", CAPTION_SIZE,
                           "class=\"caption\" fill=\"#555555\"");
    const int count = static_cast<int>(std::min(atoms.size(), compound.atoms.size()));
    for (const PictureBond& bond : compound.bonds)
        if (bond.first < count && bond.second < count) overlay += bondOrder(atoms, middle, bond);
    for (int atom = 0; atom < count; ++atom) {
        const PictureAtom& shown = compound.atoms[atom];
        const Point out = outwardDirection(atoms, depiction.bonds, atom);
        const Point at = plus(atoms[atom], out, -CHARGE_INSIDE * bondPixels);
        const bool zero = printsAsZero(shown.netCharge);
        const std::string number = std::to_string(atom + 1);
        overlay += svgText(at.x, at.y + 4, signedValue(shown.netCharge), "middle", VALUE_SIZE,
                           "class=\"charge" + std::string(zero ? " zero" : "") + "\" data-atom=\"" + number + "\" fill=\"" +
                               (zero ? ZERO_COLOUR : CHARGE_COLOUR) + "\" font-weight=\"bold\"",
                           true);
        if (openShell)
            overlay += svgText(at.x, at.y + 4 + VALUE_SIZE + 2, printedValue(shown.spinDensity, LIST_DECIMALS), "middle", VALUE_SIZE,
                               "class=\"spin-density\" data-atom=\"" + number + "\" fill=\"" + SPIN_COLOUR + "\"", true);
        if (shown.freeValence) overlay += freeValence(atoms[atom], out, bondPixels, atom, *shown.freeValence);
    }
    return withOverlay(drawing.svg, overlay);
}

}  // namespace pimol
