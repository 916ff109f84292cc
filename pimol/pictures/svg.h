/*
 * What the hand-written pictures share: the opening and closing of an SVG
 * document, text and numbers put safely into it, and the frame that places a
 * depicted molecule on the page (scaled to a chosen bond length, y flipped to
 * point down as SVG wants).
 */
#pragma once

#include <string>
#include <string_view>

#include "pimol/pictures/depiction.h"

namespace pimol {

// A coordinate or length for an attribute, to a tenth of a pixel.
std::string svgNumber(double value);

// `text` with the characters XML gives a meaning (& < > " ') escaped, and
// what XML cannot hold (ill-formed UTF-8, control characters) as U+FFFD.
std::string xmlEscaped(std::string_view text);

// A value as the report prints it: fixed, `decimals` places, asterisks for NaN.
std::string printedValue(double value, int decimals);

// A value with `digits` significant digits in exponent form (piroot's roots).
std::string printedSignificant(double value, int digits);

// The start of a standalone SVG document of `width` x `height` pixels on a
// white ground, with `title` as its accessible name; svgClose() ends it.
std::string svgOpen(double width, double height, std::string_view title);
std::string svgClose();

// <text> at (x, y) with `anchor` (start, middle, end), `size` in pixels and
// further attributes `extra` (e.g. a class); the text is escaped. With
// `halo`, a white outline keeps it readable over lines.
std::string svgText(double x, double y, std::string_view text, std::string_view anchor, double size,
                    std::string_view extra = {}, bool halo = false);

// About the width a bold title of `size` pixels needs, margins included.
double titleWidth(std::string_view title, double size);

// Opens a group that moves what is drawn in it right by `dx` (centring a
// narrow molecule in a picture widened for its title); svgGroupClose() ends it.
std::string svgShiftedGroup(double dx);
std::string svgGroupClose();

// Places the atoms of a depiction in a picture: `bondPixels` for a typical
// bond, `margin` pixels free on every side and `top` more above.
class Frame {
public:
    Frame(const Depiction& depiction, double bondPixels, double margin, double top = 0);
    Point place(const Point& atom) const;
    Point atom(int index) const { return place(depiction_.atoms[index]); }
    double width() const { return width_; }
    double height() const { return height_; }

private:
    const Depiction& depiction_;
    double scale_ = 1, minX_ = 0, maxY_ = 0, margin_ = 0, top_ = 0, width_ = 0, height_ = 0;
};

// The pi bonds of a depiction as lines of `colour`.
std::string skeletonSvg(const Frame& frame, const Depiction& depiction, std::string_view colour);

// The direction pointing away from an atom's neighbours (for a label or an
// arrow outside the skeleton), a unit vector in picture coordinates.
Point outwardDirection(const Frame& frame, const Depiction& depiction, int atom);

}  // namespace pimol
