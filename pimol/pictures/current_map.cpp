/*
 * Drawing the current map: RDKit draws and numbers the molecule; the arrows,
 * their values and the legend are ours, set on RDKit's atom places. Lengths
 * are in typical bonds so that they scale with the drawing. The rings each
 * bond is judged against are the faces the drawn bonds bound.
 */
#include "pimol/pictures/current_map.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>

#include "pimol/pictures/drawn_geometry.h"
#include "pimol/pictures/label_placement.h"
#include "pimol/pictures/svg.h"

namespace pimol {

namespace {

constexpr double MARGIN = 0.8;                  // typical bonds free around the atoms
constexpr double ARROW_FROM = 0.27, ARROW_TO = 0.73;  // of the bond, from its upstream atom
constexpr double ARROW_TRIM = 1, ARROW_SHORTEST = 16;  // pixels: a step drawing an arrow back off a text, and its least length
constexpr double VALUE_SIZE = 11, TITLE_SIZE = 13, CAPTION_SIZE = 10, CAPTION_LINE = 13;
constexpr int VALUE_DECIMALS = 2;
constexpr const char* DIATROPIC_COLOUR = "#1f5fbf";
constexpr const char* PARATROPIC_COLOUR = "#c62828";

// The width of an arrow of current |J|: 1.2 px plus 2.4 px for each unit of benzene's current,
// at most 8 px.
double arrowWidth(double current) { return std::min(8.0, 1.2 + 2.4 * std::abs(current)); }

Point along(Point from, Point to, double fraction) {
    return {from.x + (to.x - from.x) * fraction, from.y + (to.y - from.y) * fraction};
}

Point centreOf(const std::vector<Point>& places, const std::vector<int>& atoms) {
    Point centre{0, 0};
    for (int atom : atoms) centre = {centre.x + places[atom].x / double(atoms.size()), centre.y + places[atom].y / double(atoms.size())};
    return centre;
}

// The rings of the drawing: the faces its bonds bound in the plane, each traced with the face
// on its left (at each atom the sharpest left turn, the first bond clockwise from the one it
// came by), so that an inner face runs counterclockwise (y up) and the outside clockwise.
std::vector<std::vector<int>> drawnRings(const std::vector<Point>& places, const std::vector<std::pair<int, int>>& bonds) {
    std::vector<std::vector<int>> around(places.size());
    for (auto [a, b] : bonds) {
        around[a].push_back(b);
        around[b].push_back(a);
    }
    auto angle = [&](int from, int to) { return std::atan2(places[to].y - places[from].y, places[to].x - places[from].x); };
    // Each atom's neighbours in counterclockwise order.
    for (std::size_t v = 0; v < around.size(); ++v)
        std::sort(around[v].begin(), around[v].end(), [&](int a, int b) { return angle(int(v), a) < angle(int(v), b); });
    auto next = [&](int from, int at) {
        const std::vector<int>& ring = around[at];
        std::size_t back = std::find(ring.begin(), ring.end(), from) - ring.begin();
        return ring[(back + ring.size() - 1) % ring.size()];  // the first clockwise from the way back
    };
    std::map<std::pair<int, int>, bool> traced;
    std::vector<std::vector<int>> rings;
    for (auto [a, b] : bonds)
        for (auto [from, to] : {std::pair(a, b), std::pair(b, a)}) {
            if (traced[{from, to}]) continue;
            std::vector<int> face;
            for (int u = from, v = to; !traced[{u, v}] && face.size() <= 2 * bonds.size();) {
                traced[{u, v}] = true;
                face.push_back(u);
                int w = next(u, v);
                u = v;
                v = w;
            }
            double twice = 0;
            for (std::size_t i = 0; i < face.size(); ++i) {
                const Point& p = places[face[i]];
                const Point& q = places[face[(i + 1) % face.size()]];
                twice += p.x * q.y - q.x * p.y;
            }
            if (face.size() >= 3 && twice > 0) rings.push_back(face);
        }
    return rings;
}

bool ringHasBond(const std::vector<int>& ring, int a, int b) {
    for (std::size_t i = 0; i < ring.size(); ++i) {
        int p = ring[i], q = ring[(i + 1) % ring.size()];
        if ((p == a && q == b) || (p == b && q == a)) return true;
    }
    return false;
}

// The centre of the ring a bond is judged against: of the rings through it, the one whose centre
// is nearest the molecule's middle; none for a bond in no ring.
std::optional<Point> ringCentreFor(const std::vector<std::vector<int>>& rings, const std::vector<Point>& places,
                                   Point middle, int a, int b) {
    std::optional<Point> nearest;
    double distance = std::numeric_limits<double>::infinity();
    for (const std::vector<int>& ring : rings) {
        if (!ringHasBond(ring, a, b)) continue;
        Point centre = centreOf(places, ring);
        double d = std::hypot(centre.x - middle.x, centre.y - middle.y);
        if (d < distance - 1e-9) {
            distance = d;
            nearest = centre;
        }
    }
    return nearest;
}

// One arrow as the drawing shows it, in pixels (y down), and its value.
struct DrawnArrow {
    Point tail, head;
    Point outward;  // unit normal pointing away from its ring's centre
    double current = 0;
    bool diatropic = true;
    int first = 0, second = 0;  // the bond, 0-based, as given
};

std::string arrowSvg(const DrawnArrow& arrow) {
    const char* colour = arrow.diatropic ? DIATROPIC_COLOUR : PARATROPIC_COLOUR;
    double width = arrowWidth(arrow.current);
    double length = std::hypot(arrow.head.x - arrow.tail.x, arrow.head.y - arrow.tail.y);
    Point unit{(arrow.head.x - arrow.tail.x) / length, (arrow.head.y - arrow.tail.y) / length};
    // The head: a triangle 3 widths long (at least 7 px) and as wide, its tip at the head.
    double headLength = std::max(7.0, 3 * width), headHalf = std::max(3.5, 1.5 * width);
    Point base{arrow.head.x - unit.x * headLength, arrow.head.y - unit.y * headLength};
    Point left{base.x - unit.y * headHalf, base.y + unit.x * headHalf};
    Point right{base.x + unit.y * headHalf, base.y - unit.x * headHalf};
    std::string bond = std::to_string(arrow.first + 1) + "-" + std::to_string(arrow.second + 1);
    std::string attributes = "data-bond=\"" + bond + "\" data-current=\"" + printedValue(arrow.current, 4) +
                             "\" data-sense=\"" + (arrow.diatropic ? "diatropic" : "paratropic") + "\"";
    std::string shaft = " x1=\"" + svgNumber(arrow.tail.x) + "\" y1=\"" + svgNumber(arrow.tail.y) + "\" x2=\"" +
                        svgNumber(base.x) + "\" y2=\"" + svgNumber(base.y) + "\"";
    std::string head = " d=\"M " + svgNumber(arrow.head.x) + " " + svgNumber(arrow.head.y) + " L " + svgNumber(left.x) +
                       " " + svgNumber(left.y) + " L " + svgNumber(right.x) + " " + svgNumber(right.y) + " Z\"";
    // A white casing under the arrow keeps it clear of the bond lines it lies on.
    return "<line class=\"current-casing\"" + shaft + " stroke=\"white\" stroke-width=\"" + svgNumber(width + 3) +
           "\"/>\n<path class=\"current-casing\"" + head + " fill=\"white\" stroke=\"white\" stroke-width=\"3\"/>\n" +
           "<line class=\"current\" " + attributes + shaft + " stroke=\"" + colour + "\" stroke-width=\"" +
           svgNumber(width) + "\"/>\n<path class=\"current-head\" " + attributes + head + " fill=\"" + colour + "\"/>\n";
}

// The arrows of `currents` on the drawing; `places` are the depiction's (y up), `atoms` the
// drawing's pixels (y down), and the rings' senses are judged in the depiction's plane.
std::vector<DrawnArrow> arrowsOf(const Depiction& depiction, const std::vector<PictureCurrent>& currents,
                                 const std::vector<Point>& atoms, double pixelsPerUnit) {
    const std::vector<std::vector<int>> rings = drawnRings(depiction.atoms, depiction.bonds);
    const std::vector<Point>& places = depiction.atoms;
    std::vector<int> all(places.size());
    for (std::size_t k = 0; k < all.size(); ++k) all[k] = static_cast<int>(k);
    const Point middle = centreOf(places, all);
    std::vector<DrawnArrow> arrows;
    for (const PictureCurrent& current : currents) {
        if (std::abs(current.current) < CURRENT_ARROW_THRESHOLD) continue;
        int from = current.current > 0 ? current.first : current.second;
        int to = current.current > 0 ? current.second : current.first;
        DrawnArrow arrow;
        arrow.current = std::abs(current.current);
        arrow.first = current.first;
        arrow.second = current.second;
        Point flow{places[to].x - places[from].x, places[to].y - places[from].y};
        Point mid = along(places[from], places[to], 0.5);
        std::optional<Point> centre = ringCentreFor(rings, places, middle, from, to);
        // Clockwise round the centre (y up): the cross product of centre -> bond and the flow is negative.
        if (centre) arrow.diatropic = (mid.x - centre->x) * flow.y - (mid.y - centre->y) * flow.x < 0;
        // The same in the drawing's pixels, whose y runs down.
        Point tail = along(atoms[from], atoms[to], ARROW_FROM), head = along(atoms[from], atoms[to], ARROW_TO);
        double length = std::hypot(head.x - tail.x, head.y - tail.y);
        Point normal{-(head.y - tail.y) / length, (head.x - tail.x) / length};
        Point pixelMid = along(atoms[from], atoms[to], 0.5);
        Point pixelCentre = centre ? Point{pixelMid.x + (centre->x - mid.x) * pixelsPerUnit,
                                           pixelMid.y - (centre->y - mid.y) * pixelsPerUnit}
                                   : pixelMid;
        if (normal.x * (pixelCentre.x - pixelMid.x) + normal.y * (pixelCentre.y - pixelMid.y) > 0)
            normal = {-normal.x, -normal.y};
        arrow.outward = normal;
        arrow.tail = tail;
        arrow.head = head;
        arrows.push_back(arrow);
    }
    return arrows;
}

// An arrow's casing, which no text may meet.
Stroke casingOf(Point tail, Point head, double current) { return {tail, head, arrowWidth(current) + 3}; }

// Each end of `arrow` drawn back towards its middle, ARROW_TRIM pixels at a time, while the
// arrow's half there would meet a text of the drawing (an atom's number by a short bond, as on a
// Schlegel diagram's inner faces); no shorter than ARROW_SHORTEST, and where it cannot come
// clear by then it keeps its length.
void clearOfTexts(DrawnArrow& arrow, const LabelPlacer& placer) {
    const Point middle = along(arrow.tail, arrow.head, 0.5);
    for (Point* end : {&arrow.tail, &arrow.head}) {
        const Point start = *end;
        const double half = std::hypot(start.x - middle.x, start.y - middle.y);
        for (double cut = 0; !placer.isClear(casingOf(*end, middle, arrow.current)); cut += ARROW_TRIM) {
            if (half - cut < ARROW_SHORTEST / 2) {
                *end = start;
                break;
            }
            *end = along(start, middle, cut / half);
        }
    }
}

// The values beside their arrows, each placed by the one label placement off RDKit's bonds and
// texts, the arrows and the values before it, on the outer side of its ring where there is room.
std::string valuesSvg(const std::vector<DrawnArrow>& arrows, LabelPlacer& placer) {
    for (const DrawnArrow& arrow : arrows) placer.occupy(casingOf(arrow.tail, arrow.head, arrow.current));
    std::string svg;
    for (const DrawnArrow& arrow : arrows) {
        if (arrow.current < CURRENT_LABEL_THRESHOLD) continue;
        const std::string text = printedValue(arrow.current, VALUE_DECIMALS);
        const Box size = textBox(0, 0, text, VALUE_SIZE, "middle");
        const PlacedLabel placed = placer.place({along(arrow.tail, arrow.head, 0.5), size.width(), size.height(), arrow.outward,
                                                 arrowWidth(arrow.current) / 2 + 2});
        const std::string bond = std::to_string(arrow.first + 1) + "-" + std::to_string(arrow.second + 1);
        if (placed.leader)
            svg += "<line class=\"leader\" data-bond=\"" + bond + "\" x1=\"" + svgNumber(placed.leader->from.x) + "\" y1=\"" +
                   svgNumber(placed.leader->from.y) + "\" x2=\"" + svgNumber(placed.leader->to.x) + "\" y2=\"" +
                   svgNumber(placed.leader->to.y) + "\" stroke=\"#9a9a9a\" stroke-width=\"" + svgNumber(LEADER_WIDTH) + "\"/>\n";
        svg += svgText(placed.box.centre().x, placed.box.top + FONT_ASCENT * VALUE_SIZE, text, "middle", VALUE_SIZE,
                       "class=\"current-value\" data-bond=\"" + bond + "\" fill=\"" +
                           (arrow.diatropic ? DIATROPIC_COLOUR : PARATROPIC_COLOUR) + "\"",
                       true);
    }
    return svg;
}

const char* const CAPTION[] = {"bond currents in units of benzene's ring current, the field pointing",
                               "at the viewer; an arrow's width grows with its current"};

// The legend: a short arrow in each colour with the sense it stands for, one a line from `y`, the
// lines' left ends together so that the two arrows stand one above the other.
std::string legendSvg(double width, double y) {
    std::string svg;
    const struct {
        const char* colour;
        const char* text;
        const char* sense;
    } entries[] = {{DIATROPIC_COLOUR, "diatropic: clockwise round its ring, as benzene's", "diatropic"},
                   {PARATROPIC_COLOUR, "paratropic: counterclockwise round its ring", "paratropic"}};
    double x = width / 2 - (26 + textWidth(entries[0].text, CAPTION_SIZE)) / 2;
    for (const auto& entry : entries) {
        svg += "<line class=\"legend-arrow\" data-sense=\"" + std::string(entry.sense) + "\" x1=\"" + svgNumber(x) +
               "\" y1=\"" + svgNumber(y - 3) + "\" x2=\"" + svgNumber(x + 16) + "\" y2=\"" + svgNumber(y - 3) +
               "\" stroke=\"" + entry.colour + "\" stroke-width=\"2.5\"/>\n";
        svg += "<path d=\"M " + svgNumber(x + 22) + " " + svgNumber(y - 3) + " L " + svgNumber(x + 15) + " " +
               svgNumber(y - 7) + " L " + svgNumber(x + 15) + " " + svgNumber(y + 1) + " Z\" fill=\"" + entry.colour +
               "\"/>\n";
        svg += svgText(x + 26, y, entry.text, "start", CAPTION_SIZE,
                       "class=\"current-legend\" data-sense=\"" + std::string(entry.sense) + "\" fill=\"" + entry.colour + "\"");
        y += CAPTION_LINE;
    }
    return svg;
}

}  // namespace

std::string currentMapSvg(const Depiction& depiction, const std::vector<PictureCurrent>& currents,
                          std::string_view title) {
    double minimumWidth = std::max({titleWidth(title, TITLE_SIZE), titleWidth(CAPTION[0], CAPTION_SIZE), 340.0});
    const double top = 28 + 4 * CAPTION_LINE + 4;
    const DepictionDrawing drawing = drawDepiction(depiction, {}, MARGIN, top, minimumWidth, 2 * PIXELS_PER_BOND);
    std::vector<DrawnArrow> arrows = arrowsOf(depiction, currents, drawing.atoms, drawing.pixelsPerUnit);
    std::string overlay = svgText(drawing.width / 2, 20, title, "middle", TITLE_SIZE, "class=\"title\" font-weight=\"bold\"");
    for (int line = 0; line < 2; ++line)
        overlay += svgText(drawing.width / 2, 35 + CAPTION_LINE * line, CAPTION[line], "middle", CAPTION_SIZE,
                           "class=\"caption\" fill=\"#555555\"");
    overlay += legendSvg(drawing.width, 35 + 2 * CAPTION_LINE + 2);
    LabelPlacer placer({2, top + 2, drawing.width - 2, drawing.height - 2}, drawnGeometry(drawing.svg));
    for (DrawnArrow& arrow : arrows) {
        clearOfTexts(arrow, placer);
        overlay += arrowSvg(arrow);
    }
    overlay += valuesSvg(arrows, placer);
    return withOverlay(drawing.svg, overlay);
}

}  // namespace pimol
