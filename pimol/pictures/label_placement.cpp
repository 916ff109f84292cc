/*
 * The placement of labels; see label_placement.h. Candidates stand on rings
 * round the anchor, RING_STEP pixels apart, in ANGLES directions; each costs
 * its distance plus ANGLE_COST pixels a radian away from the preferred
 * direction, and the cheapest free one wins. A box stands in direction u at
 * distance d when its side nearest the anchor is d away along u: its centre
 * is at anchor + (d + s(u)) u, s(u) = |u_x| w/2 + |u_y| h/2 being how far
 * the box reaches from its centre along u.
 */
#include "pimol/pictures/label_placement.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pimol {

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr int ANGLES = 36;           // 10 degrees apart
constexpr double RING_STEP = 2;      // pixels
constexpr double FURTHEST = 120;     // pixels past the gap
constexpr double ANGLE_COST = 9;     // pixels a radian
// Pixels kept free between two texts (so that two values never read as one)
// and between a text and a stroke.
constexpr double TEXT_PAD = 4, STROKE_PAD = 1.5;
constexpr double LEADER_START = 3;   // pixels from the anchor
constexpr double LEADER_GAP = 2;     // pixels short of the label

struct Candidate {
    double cost = 0;
    double distance = 0;
    Point direction;
};

std::vector<Candidate> candidatesFor(const LabelRequest& label) {
    const bool preferred = label.toward.x != 0 || label.toward.y != 0;
    const double start = preferred ? std::atan2(label.toward.y, label.toward.x) : -PI / 2;  // else above first
    std::vector<Candidate> candidates;
    for (int a = 0; a < ANGLES; ++a) {
        // 0, +1, -1, +2, -2, ... steps from the preferred direction.
        const int step = (a + 1) / 2 * (a % 2 == 1 ? 1 : -1);
        const double off = 2 * PI * step / ANGLES;
        const Point direction{std::cos(start + off), std::sin(start + off)};
        for (double distance = label.gap; distance <= label.gap + FURTHEST; distance += RING_STEP)
            candidates.push_back({distance + (preferred ? ANGLE_COST * std::abs(off) : 0), distance, direction});
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) { return a.cost < b.cost; });
    return candidates;
}

Box boxAt(const LabelRequest& label, const Candidate& candidate) {
    const Point u = candidate.direction;
    const double reach = std::abs(u.x) * label.width / 2 + std::abs(u.y) * label.height / 2;
    const Point centre{label.anchor.x + u.x * (candidate.distance + reach), label.anchor.y + u.y * (candidate.distance + reach)};
    return {centre.x - label.width / 2, centre.y - label.height / 2, centre.x + label.width / 2, centre.y + label.height / 2};
}

bool contains(const Box& box, Point p) { return p.x >= box.left && p.x <= box.right && p.y >= box.top && p.y <= box.bottom; }

// The point of `box` nearest `p`.
Point nearestPoint(const Box& box, Point p) {
    return {std::clamp(p.x, box.left, box.right), std::clamp(p.y, box.top, box.bottom)};
}

double cross(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool onSegment(Point a, Point b, Point p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y);
}

bool samePoint(Point a, Point b) { return std::abs(a.x - b.x) < 1e-9 && std::abs(a.y - b.y) < 1e-9; }

}  // namespace

bool boxesMeet(const Box& a, const Box& b, double pad) {
    return a.left < b.right + pad && b.left < a.right + pad && a.top < b.bottom + pad && b.top < a.bottom + pad;
}

// The segment clipped to the box grown by half the stroke's width and `pad`
// (Liang and Barsky's clipping): it meets the box when anything is left.
bool strokeMeetsBox(const Stroke& stroke, const Box& box, double pad) {
    const double grow = stroke.width / 2 + pad;
    const Box grown{box.left - grow, box.top - grow, box.right + grow, box.bottom + grow};
    const double dx = stroke.to.x - stroke.from.x, dy = stroke.to.y - stroke.from.y;
    double enter = 0, leave = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {stroke.from.x - grown.left, grown.right - stroke.from.x, stroke.from.y - grown.top,
                         grown.bottom - stroke.from.y};
    for (int side = 0; side < 4; ++side) {
        if (p[side] == 0) {
            if (q[side] < 0) return false;
            continue;
        }
        const double t = q[side] / p[side];
        if (p[side] < 0) enter = std::max(enter, t);
        else leave = std::min(leave, t);
        if (enter > leave) return false;
    }
    return true;
}

bool segmentsCross(Point a, Point b, Point c, Point d) {
    // Segments that share an end meet there by construction (two bonds of one atom).
    if (samePoint(a, c) || samePoint(a, d) || samePoint(b, c) || samePoint(b, d)) return false;
    const double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    return (d1 == 0 && onSegment(c, d, a)) || (d2 == 0 && onSegment(c, d, b)) || (d3 == 0 && onSegment(a, b, c)) ||
           (d4 == 0 && onSegment(a, b, d));
}

LabelPlacer::LabelPlacer(Box frame, Occupied occupied) : frame_(frame), occupied_(std::move(occupied)) {}

bool LabelPlacer::isFree(const Box& box) const {
    if (box.left < frame_.left || box.right > frame_.right || box.top < frame_.top || box.bottom > frame_.bottom) return false;
    for (const Box& other : occupied_.boxes)
        if (boxesMeet(box, other, TEXT_PAD)) return false;
    for (const Stroke& stroke : occupied_.strokes)
        if (strokeMeetsBox(stroke, box, STROKE_PAD)) return false;
    return true;
}

bool LabelPlacer::isClear(const Stroke& stroke) const {
    for (const Box& other : occupied_.boxes)
        if (strokeMeetsBox(stroke, other)) return false;
    return true;
}

// A leader from the anchor to `box`: it starts LEADER_START pixels out, or
// further, past any text it would start in (the anchor's own atom label).
std::optional<Stroke> LabelPlacer::leaderTo(Point anchor, const Box& box) const {
    const Point edge = nearestPoint(box, anchor);
    const double length = std::hypot(edge.x - anchor.x, edge.y - anchor.y) - LEADER_GAP;
    if (length <= 2 * LEADER_START) return std::nullopt;
    const Point along{(edge.x - anchor.x) / (length + LEADER_GAP), (edge.y - anchor.y) / (length + LEADER_GAP)};
    const Point end{anchor.x + along.x * length, anchor.y + along.y * length};
    for (double from = LEADER_START; from < length - LEADER_START; from += 1) {
        const Point start{anchor.x + along.x * from, anchor.y + along.y * from};
        const bool inside = std::any_of(occupied_.boxes.begin(), occupied_.boxes.end(),
                                        [&](const Box& other) { return contains(other, start); });
        if (!inside) return Stroke{start, end, LEADER_WIDTH};
    }
    return std::nullopt;
}

// How much of the occupied boxes `box` covers, a stroke across it counting as a box of its own size.
double LabelPlacer::covered(const Box& box) const {
    double area = 0;
    for (const Box& other : occupied_.boxes) {
        const double width = std::min(box.right, other.right) - std::max(box.left, other.left);
        const double height = std::min(box.bottom, other.bottom) - std::max(box.top, other.top);
        if (width > 0 && height > 0) area += width * height;
    }
    for (const Stroke& stroke : occupied_.strokes)
        if (strokeMeetsBox(stroke, box)) area += box.width() * box.height();
    return area;
}

PlacedLabel LabelPlacer::place(const LabelRequest& label) {
    PlacedLabel placed;
    double least = std::numeric_limits<double>::infinity();
    for (const Candidate& candidate : candidatesFor(label)) {
        const Box box = boxAt(label, candidate);
        const bool standsOff = candidate.distance - label.gap > LEADER_DISTANCE;
        const std::optional<Stroke> leader = standsOff ? leaderTo(label.anchor, box) : std::nullopt;
        if (isFree(box) && (!standsOff || (leader && isClear(*leader)))) {
            placed = {box, true, leader};
            break;
        }
        const double cover = covered(box);
        if (cover < least) {
            least = cover;
            placed = {box, false, leader};
        }
    }
    occupy(placed.box);
    if (placed.leader) occupy(*placed.leader);
    return placed;
}

}  // namespace pimol
