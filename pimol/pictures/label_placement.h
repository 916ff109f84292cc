/*
 * Where a label goes: the one placement every label set beside a point of a
 * drawing goes through (a charge by its atom, an order by its bond, a free
 * valence at its arrow, a current by its arrow). The drawing's geometry
 * comes first (its bonds as strokes, its own texts and dots as boxes, from
 * drawn_geometry.h); each label then takes the first free place among
 * candidates round its anchor, nearest and closest to the direction it
 * prefers first, and once placed is itself occupied for the labels after it.
 * A label that has to stand further off than LEADER_DISTANCE is joined to
 * its anchor by a leader line, which crosses no text either.
 *
 * The invariant: a placed label's box meets no occupied box and no stroke,
 * and lies inside the frame, unless no candidate is free at all; then it
 * takes the candidate that covers least, and `free` says so.
 *
 * Boxes are a text's cell as a browser measures it (svg.h's textBox), so
 * that what this routine keeps apart a browser's bounding boxes find apart.
 */
#pragma once

#include <optional>
#include <vector>

#include "pimol/pictures/svg.h"

namespace pimol {

// A straight stroke of the drawing (a bond, an arrow, a leader line), `width` pixels wide.
struct Stroke {
    Point from, to;
    double width = 1;
};

// What a picture holds already, which no label may cover.
struct Occupied {
    std::vector<Box> boxes;
    std::vector<Stroke> strokes;
};

bool boxesMeet(const Box& a, const Box& b, double pad = 0);

// Whether the stroke comes within `pad` pixels of the box (its width counted).
bool strokeMeetsBox(const Stroke& stroke, const Box& box, double pad = 0);

// Whether two segments cross or touch, ends shared with the other excepted.
bool segmentsCross(Point a, Point b, Point c, Point d);

struct LabelRequest {
    Point anchor;                // what the label belongs to, in pixels
    double width = 0, height = 0;  // its box
    Point toward{0, 0};          // the direction it stands in best, a unit vector; none when zero
    double gap = 2;              // pixels between the anchor and the box's nearest side, at the least
};

struct PlacedLabel {
    Box box;
    bool free = true;                // false: no free place was found, this one covers least
    std::optional<Stroke> leader;    // from the anchor's side to the box, when it stands off
};

// Labels further than this many pixels past their gap get a leader line, this wide.
inline constexpr double LEADER_DISTANCE = 14;
inline constexpr double LEADER_WIDTH = 0.8;

class LabelPlacer {
public:
    // `frame`: the part of the picture labels may use; `occupied`: what is drawn already.
    LabelPlacer(Box frame, Occupied occupied);

    // The first free place for `label`, which is then occupied (with its leader).
    PlacedLabel place(const LabelRequest& label);

    void occupy(const Box& box) { occupied_.boxes.push_back(box); }
    void occupy(const Stroke& stroke) { occupied_.strokes.push_back(stroke); }
    const Occupied& occupied() const { return occupied_; }

    // Whether `box` is free: inside the frame, meeting nothing occupied.
    bool isFree(const Box& box) const;
    // Whether a stroke drawn now would cross no occupied box.
    bool isClear(const Stroke& stroke) const;

private:
    double covered(const Box& box) const;
    std::optional<Stroke> leaderTo(Point anchor, const Box& box) const;

    Box frame_;
    Occupied occupied_;
};

}  // namespace pimol
