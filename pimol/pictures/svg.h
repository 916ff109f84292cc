/*
 * What the pictures share: the opening and closing of an SVG document, text
 * and numbers put safely into it, and where a label beside an atom goes.
 */
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pimol/pictures/depiction.h"

namespace pimol {

// A coordinate or length for an attribute, to a tenth of a pixel.
std::string svgNumber(double value);

// `text` with the characters XML gives a meaning (& < > " ') escaped, and
// what XML cannot hold (ill-formed UTF-8, control characters) as U+FFFD.
std::string xmlEscaped(std::string_view text);

// A value as the report prints it: fixed, `decimals` places, asterisks for
// what is not finite, and one that prints as zero without a sign.
std::string printedValue(double value, int decimals);

// A printed number as the pictures write it: a leading "-" as a true minus
// sign (U+2212), as in their "E \xe2\x88\x92 alpha" and "alpha \xe2\x88\x92 1.0000 |beta|".
std::string withTrueMinus(std::string printed);

// printedValue() as the pictures write it, with a true minus sign.
std::string pictureValue(double value, int decimals);

// x as a term after alpha: "\xe2\x88\x92 1.0000" (a true minus sign) or "+ 1.0000"; one that prints as zero is "+ 0.0000".
std::string signedTerm(double x, int decimals);

// A value with `digits` significant digits in exponent form (piroot's roots).
std::string printedSignificant(double value, int digits);

// A picture as a file of its own: the XML declaration, then the picture.
std::string svgFile(const std::string& svg);

// The font of every text pimol writes.
constexpr std::string_view FONT_FAMILY = "DejaVu Sans, Arial, sans-serif";

// The start of a standalone SVG document of `width` x `height` pixels on a
// white ground, with `title` as its accessible name; svgClose() ends it.
std::string svgOpen(double width, double height, std::string_view title);
std::string svgClose();

// <text> at (x, y) with `anchor` (start, middle, end), `size` in pixels and
// further attributes `extra` (e.g. a class); the text is escaped. With
// `halo`, a white outline keeps it readable over lines.
std::string svgText(double x, double y, std::string_view text, std::string_view anchor, double size,
                    std::string_view extra = {}, bool halo = false);

// A box in the picture's pixels, y down.
struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;

    double width() const { return right - left; }
    double height() const { return bottom - top; }
    Point centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
};

// The font's ascent and descent, of its size: a text's cell reaches this far
// above and below its baseline (DejaVu Sans: 1901 and 483 of 2048 units).
inline constexpr double FONT_ASCENT = 0.928, FONT_DESCENT = 0.236;

// The advance of `text` at `size` pixels in pimol's font, DejaVu Sans (its
// widths, a little generous, by kind of character).
double textWidth(std::string_view text, double size, bool bold = false);

// The cell of a text at (x, baseline) with `anchor` (start, middle, end):
// its advance wide, from the ascent above the baseline to the descent below,
// as a browser measures its bounding box.
Box textBox(double x, double baseline, std::string_view text, double size, std::string_view anchor, bool bold = false);

// The width a bold title of `size` pixels needs, margins included.
double titleWidth(std::string_view title, double size);

// A bold title as the lines it takes in `width` pixels at `size`: broken after
// its commas where it is wider, and a part wider still cut short with an
// ellipsis, so that a title never widens its picture.
std::vector<std::string> titleLines(std::string_view title, double width, double size);

// `text` cut to `characters` characters, its last an ellipsis, when it is longer.
std::string shortened(std::string_view text, size_t characters);

// The direction pointing away from an atom's neighbours (for a label or an
// arrow outside the skeleton), a unit vector in the coordinates of `atoms`,
// the places of the pi atoms; `bonds` joins them.
Point outwardDirection(const std::vector<Point>& atoms, const std::vector<std::pair<int, int>>& bonds, int atom);

}  // namespace pimol
