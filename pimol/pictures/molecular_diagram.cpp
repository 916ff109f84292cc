/*
 * Drawing the molecular diagram: RDKit draws the molecule and numbers its
 * atoms; the values are ours, each placed by the one label placement
 * (label_placement.h) off RDKit's bonds, texts and dots and off each other:
 * first the free-valence arrows, pointing away from the molecule, then the
 * values at their tips, the charges (with an open shell's spin densities
 * under them) by their atoms, towards the molecule's inside where there is
 * room, and the bond orders by their bonds, on the outer side. Distances are
 * in typical bonds (PIXELS_PER_BOND each) where they scale with the drawing.
 * Every number carries the report's decimals.
 */
#include "pimol/pictures/molecular_diagram.h"

#include <algorithm>
#include <cmath>

#include "pimol/common/shown_number.h"
#include "pimol/pictures/depiction.h"
#include "pimol/pictures/drawn_geometry.h"
#include "pimol/pictures/label_placement.h"
#include "pimol/pictures/svg.h"

namespace pimol {

namespace {

constexpr double MARGIN = 1.3;                      // typical bonds free around the atoms, for the arrows
constexpr double ARROW_START = 0.42, ARROW_LENGTH = 0.3;  // typical bonds
constexpr double ARROW_SLIDE = 3, ARROW_FURTHEST = 0.4;   // pixels a step, typical bonds at most: off an atom number
constexpr double ARROW_HEAD = 7, ARROW_SPREAD = 0.42;  // pixels back from the tip, and the tangent of 25 degrees
constexpr double VALUE_SIZE = 11, TITLE_SIZE = 13, CAPTION_SIZE = 10, CAPTION_LINE = 13;
constexpr double LINE_SPACING = 1.2;                // of the font size, between a charge and its spin density
constexpr double LABEL_GAP = 3;                     // pixels between a value and what it labels
constexpr double SHORTEST_BOND_PIXELS = 100;        // the room a bond's values need beside it
constexpr const char* CHARGE_COLOUR = "#8e1b1b";
constexpr const char* ZERO_COLOUR = "#b8b8b8";
constexpr const char* BOND_ORDER_COLOUR = "#1a4f8b";
constexpr const char* FREE_VALENCE_COLOUR = "#2e7d32";
constexpr const char* SPIN_COLOUR = "#6a1b9a";
constexpr const char* LEADER_COLOUR = "#9a9a9a";

std::vector<std::string> captionLines(bool openShell) {
    std::vector<std::string> lines = {
        "net charges in e (electrons + formal charge \xe2\x88\x92 density) by the atoms,",
        "bond orders on the bonds, free valences of carbon in green,",
        "on arrows away from the molecule where the atom has a free side"};
    if (openShell) lines.push_back("and in purple the spin densities (unpaired electrons)");
    return lines;
}

// The distance comes out in pixels only if the direction has unit length; a negative distance
// steps the opposite way, which is how charges are put on the inner side of an atom.
Point plus(Point at, Point direction, double distance) { return {at.x + direction.x * distance, at.y + direction.y * distance}; }

std::string lineSvg(Point from, Point to, std::string_view attributes) {
    return "<line " + std::string(attributes) + " x1=\"" + svgNumber(from.x) + "\" y1=\"" + svgNumber(from.y) + "\" x2=\"" +
           svgNumber(to.x) + "\" y2=\"" + svgNumber(to.y) + "\"/>\n";
}

// One label's lines, each a text of its own, centred in the placed box.
struct LabelLine {
    std::string text;
    std::string attributes;  // class, data and fill
    bool bold = false;
};

Box linesBox(const std::vector<LabelLine>& lines) {
    double width = 0;
    for (const LabelLine& line : lines) width = std::max(width, textWidth(line.text, VALUE_SIZE, line.bold));
    const double height = (FONT_ASCENT + FONT_DESCENT) * VALUE_SIZE + LINE_SPACING * VALUE_SIZE * double(lines.size() - 1);
    return {0, 0, width, height};
}

std::string placedSvg(const std::vector<LabelLine>& lines, const PlacedLabel& placed, std::string_view leaderData) {
    std::string svg;
    if (placed.leader)
        svg += lineSvg(placed.leader->from, placed.leader->to,
                       "class=\"leader\" " + std::string(leaderData) + " stroke=\"" + LEADER_COLOUR + "\" stroke-width=\"" + svgNumber(LEADER_WIDTH) + "\"");
    const double x = placed.box.centre().x;
    for (size_t k = 0; k < lines.size(); ++k) {
        const double baseline = placed.box.top + FONT_ASCENT * VALUE_SIZE + LINE_SPACING * VALUE_SIZE * double(k);
        svg += svgText(x, baseline, lines[k].text, "middle", VALUE_SIZE,
                       lines[k].attributes + (lines[k].bold ? " font-weight=\"bold\"" : ""), true);
    }
    return svg;
}

PlacedLabel placeLines(LabelPlacer& placer, const std::vector<LabelLine>& lines, Point anchor, Point toward) {
    const Box size = linesBox(lines);
    return placer.place({anchor, size.width(), size.height(), toward, LABEL_GAP});
}

// A free-valence arrow from near the atom outwards, slid further out while it
// would cross a text (the atom's number), and what it occupies.
struct Arrow {
    Point from, to;
};

Arrow placeArrow(LabelPlacer& placer, Point atom, Point out, double bondPixels) {
    Arrow arrow;
    for (double start = ARROW_START * bondPixels; start <= (ARROW_START + ARROW_FURTHEST) * bondPixels; start += ARROW_SLIDE) {
        arrow = {plus(atom, out, start), plus(atom, out, start + ARROW_LENGTH * bondPixels)};
        if (placer.isClear({arrow.from, arrow.to, 2 * ARROW_HEAD * ARROW_SPREAD})) break;
    }
    placer.occupy(Stroke{arrow.from, arrow.to, 2 * ARROW_HEAD * ARROW_SPREAD});
    return arrow;
}

std::string arrowSvg(const Arrow& arrow, Point out, const std::string& number) {
    // The arrowhead: two short strokes back from the tip, 25 degrees off the shaft.
    const Point to = arrow.to;
    const Point left{to.x - ARROW_HEAD * (out.x - ARROW_SPREAD * out.y), to.y - ARROW_HEAD * (out.y + ARROW_SPREAD * out.x)};
    const Point right{to.x - ARROW_HEAD * (out.x + ARROW_SPREAD * out.y), to.y - ARROW_HEAD * (out.y - ARROW_SPREAD * out.x)};
    std::string svg = lineSvg(arrow.from, arrow.to,
                              "class=\"free-valence\" data-atom=\"" + number + "\" stroke=\"" + FREE_VALENCE_COLOUR +
                                  "\" stroke-width=\"1.5\"");
    svg += "<path d=\"M " + svgNumber(left.x) + " " + svgNumber(left.y) + " L " + svgNumber(to.x) + " " + svgNumber(to.y) +
           " L " + svgNumber(right.x) + " " + svgNumber(right.y) + "\" fill=\"none\" stroke=\"" + FREE_VALENCE_COLOUR +
           "\" stroke-width=\"1.5\"/>\n";
    return svg;
}

LabelLine freeValenceLine(double value, const std::string& number) {
    return {pictureValue(value, LIST_DECIMALS),
            "class=\"free-valence-value\" data-atom=\"" + number + "\" fill=\"" + FREE_VALENCE_COLOUR + "\""};
}

// Whether pi atom `atom` (0-based) has three bonds or more in the molecule drawn.
bool hasNoFreeSide(const Depiction& depiction, int atom) {
    return depiction.graph.atomBonds.at(depiction.piAtoms.at(atom)).size() >= 3;
}

// A typical bond's length in the diagram: twice the other pictures', or more
// where the shortest bond would be shorter than SHORTEST_BOND_PIXELS (the
// inner faces of a Schlegel diagram, C60's at 0.55 of its typical bond), so
// that every bond has room for its values.
double diagramBondPixels(const Depiction& depiction) {
    double shortest = typicalBond(depiction);
    for (auto [a, b] : depiction.bonds)
        shortest = std::min(shortest, std::hypot(depiction.atoms[a].x - depiction.atoms[b].x, depiction.atoms[a].y - depiction.atoms[b].y));
    if (shortest <= 0) return 2 * PIXELS_PER_BOND;
    return std::max(2 * PIXELS_PER_BOND, SHORTEST_BOND_PIXELS * typicalBond(depiction) / shortest);
}

// The plain mean of the atoms' places. With no atoms the loop never divides and the origin is
// returned.
Point middleOf(const std::vector<Point>& atoms) {
    Point middle{0, 0};
    for (const Point& p : atoms) middle = {middle.x + p.x / double(atoms.size()), middle.y + p.y / double(atoms.size())};
    return middle;
}

// The unit normal of bond p-q that points away from `middle`.
Point outerNormal(Point p, Point q, Point middle) {
    const Point centre{(p.x + q.x) / 2, (p.y + q.y) / 2};
    const double length = std::hypot(q.x - p.x, q.y - p.y);
    Point normal = length > 0 ? Point{-(q.y - p.y) / length, (q.x - p.x) / length} : Point{0, -1};
    if (normal.x * (centre.x - middle.x) + normal.y * (centre.y - middle.y) < 0) normal = {-normal.x, -normal.y};
    return normal;
}

}  // namespace

std::string signedValue(double value) { return (printsAsZero(value) || value < 0 ? "" : "+") + printedValue(value, LIST_DECIMALS); }

bool printsAsZero(double value) { return shownValue(value, LIST_DECIMALS) == 0; }

std::string molecularDiagramSvg(const PictureCompound& compound, std::string_view title) {
    const Depiction& depiction = compound.depiction;
    const bool openShell = compound.result.multiplicity > 1;
    const std::vector<std::string> caption = captionLines(openShell);
    double minimumWidth = titleWidth(title, TITLE_SIZE);
    for (const std::string& line : caption) minimumWidth = std::max(minimumWidth, titleWidth(line, CAPTION_SIZE));
    const double top = 28 + CAPTION_LINE * double(caption.size());
    const DepictionDrawing drawing = drawDepiction(depiction, {}, MARGIN, top, minimumWidth, diagramBondPixels(depiction));
    const double bondPixels = typicalBond(depiction) * drawing.pixelsPerUnit;
    const std::vector<Point>& atoms = drawing.atoms;
    const Point middle = middleOf(atoms);
    std::string overlay = svgText(drawing.width / 2, 20, title, "middle", TITLE_SIZE, "class=\"title\" font-weight=\"bold\"");
    for (size_t line = 0; line < caption.size(); ++line)
        overlay += svgText(drawing.width / 2, 35 + CAPTION_LINE * double(line), caption[line], "middle", CAPTION_SIZE,
                           "class=\"caption\" fill=\"#555555\"");
    LabelPlacer placer({2, top + 2, drawing.width - 2, drawing.height - 2}, drawnGeometry(drawing.svg));
    const int count = static_cast<int>(std::min(atoms.size(), compound.result.atoms.size()));
    std::vector<Point> outward;
    for (int atom = 0; atom < count; ++atom) outward.push_back(outwardDirection(atoms, depiction.bonds, atom));
    // The arrows first, each then its value: both are bound to their places. An
    // atom of three bonds (a fusion atom, benzyl's ring carbon) has no free side
    // for an arrow to point to, and has its value by it.
    for (int atom = 0; atom < count; ++atom) {
        const std::optional<double>& value = compound.result.atoms[atom].freeValence;
        if (!value || hasNoFreeSide(depiction, atom)) continue;
        const std::string number = std::to_string(atom + 1);
        const Arrow arrow = placeArrow(placer, atoms[atom], outward[atom], bondPixels);
        overlay += arrowSvg(arrow, outward[atom], number);
        const std::vector<LabelLine> lines = {freeValenceLine(*value, number)};
        overlay += placedSvg(lines, placeLines(placer, lines, arrow.to, outward[atom]), "data-atom=\"" + number + "\"");
    }
    for (int atom = 0; atom < count; ++atom) {
        const std::optional<double>& value = compound.result.atoms[atom].freeValence;
        if (!value || !hasNoFreeSide(depiction, atom)) continue;
        const std::string number = std::to_string(atom + 1);
        const std::vector<LabelLine> lines = {freeValenceLine(*value, number)};
        overlay += placedSvg(lines, placeLines(placer, lines, atoms[atom], outward[atom]), "data-atom=\"" + number + "\"");
    }
    for (int atom = 0; atom < count; ++atom) {
        const PictureAtom& shown = compound.result.atoms[atom];
        const bool zero = printsAsZero(shown.netCharge);
        const std::string number = std::to_string(atom + 1);
        std::vector<LabelLine> lines = {{withTrueMinus(signedValue(shown.netCharge)),
                                         "class=\"charge" + std::string(zero ? " zero" : "") + "\" data-atom=\"" + number +
                                             "\" fill=\"" + (zero ? ZERO_COLOUR : CHARGE_COLOUR) + "\"",
                                         true}};
        if (openShell)
            lines.push_back({pictureValue(shown.spinDensity, LIST_DECIMALS),
                             "class=\"spin-density\" data-atom=\"" + number + "\" fill=\"" + SPIN_COLOUR + "\""});
        const Point inward{-outward[atom].x, -outward[atom].y};
        overlay += placedSvg(lines, placeLines(placer, lines, atoms[atom], inward), "data-atom=\"" + number + "\"");
    }
    for (const PictureBond& bond : compound.bonds) {
        if (bond.first >= count || bond.second >= count) continue;
        const Point p = atoms[bond.first], q = atoms[bond.second];
        const std::string name = std::to_string(bond.first + 1) + "-" + std::to_string(bond.second + 1);
        const std::vector<LabelLine> lines = {{pictureValue(bond.order, LIST_DECIMALS),
                                               "class=\"bond-order\" data-bond=\"" + name + "\" fill=\"" + BOND_ORDER_COLOUR + "\""}};
        overlay += placedSvg(lines, placeLines(placer, lines, {(p.x + q.x) / 2, (p.y + q.y) / 2}, outerNormal(p, q, middle)),
                             "data-bond=\"" + name + "\"");
    }
    return withOverlay(drawing.svg, overlay);
}

}  // namespace pimol
