/*
 * The pieces of SVG the pictures share. Numbers are written as every writer
 * writes them (common/shown_number.h), so a picture reads the same everywhere
 * and shows no negative zero.
 */
#include "pimol/pictures/svg.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "pimol/common/shown_number.h"
#include "pimol/common/utf8.h"

namespace pimol {

std::string svgNumber(double value) { return fixedText(value, 1); }

// XML 1.0 admits no control character but tab, line feed and carriage
// return, not even as a reference, nor the noncharacters U+FFFE and U+FFFF;
// they go out as U+FFFD, as ill-formed UTF-8 does.
std::string xmlEscaped(std::string_view text) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        char c = text[at];
        if (static_cast<unsigned char>(c) >= 0x80) {
            Utf8Sequence sequence = utf8SequenceAt(text, at);
            std::string_view character = text.substr(at, sequence.length);
            bool admitted = sequence.wellFormed && character != "\xef\xbf\xbe" && character != "\xef\xbf\xbf";
            out += admitted ? character : REPLACEMENT_CHARACTER;
            at += sequence.length;
            continue;
        }
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            case '\t':
            case '\n':
            case '\r': out += c; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) out += REPLACEMENT_CHARACTER;
                else out += c;
        }
        ++at;
    }
    return out;
}

std::string printedValue(double value, int decimals) {
    if (!std::isfinite(value)) return std::string(static_cast<size_t>(decimals) + 3, '*');
    return fixedText(value, decimals);
}

std::string withTrueMinus(std::string printed) {
    if (printed.starts_with('-')) printed.replace(0, 1, "\xe2\x88\x92");
    return printed;
}

std::string pictureValue(double value, int decimals) { return withTrueMinus(printedValue(value, decimals)); }

std::string signedTerm(double x, int decimals) {
    return (shownValue(x, decimals) < 0 ? "\xe2\x88\x92 " : "+ ") + printedValue(std::abs(x), decimals);
}

std::string printedSignificant(double value, int digits) {
    if (!std::isfinite(value)) return std::string(static_cast<size_t>(digits) + 6, '*');
    char text[64];
    auto [end, error] = std::to_chars(text, text + sizeof text, value == 0 ? 0 : value, std::chars_format::scientific, digits - 1);
    return error == std::errc() ? std::string(text, end) : std::string("0");
}

std::string svgOpen(double width, double height, std::string_view title) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + svgNumber(width) + "\" height=\"" +
           svgNumber(height) + "\" viewBox=\"0 0 " + svgNumber(width) + " " + svgNumber(height) +
           "\" font-family=\"" + std::string(FONT_FAMILY) + "\">\n<title>" + xmlEscaped(title) +
           "</title>\n<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
}

std::string svgClose() { return "</svg>\n"; }

std::string svgFile(const std::string& svg) { return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + svg; }

namespace {

// DejaVu Sans's advances, in ems, regular and bold, rounded up: digits 0.636
// and 0.696, '.' 0.318 and 0.380, '-' 0.361 and 0.415, '+' and U+2212 0.838.
double characterWidth(unsigned char c, bool bold) {
    if (c >= '0' && c <= '9') return bold ? 0.70 : 0.64;
    switch (c) {
        case '.': case ',': case ' ': case ':': case ';': case '|': case '/': case '\'': return bold ? 0.40 : 0.34;
        case '-': return bold ? 0.42 : 0.37;
        case '+': case '=': case '<': case '>': return 0.84;
        case '(': case ')': case '[': case ']': return bold ? 0.46 : 0.40;
        case 'i': case 'j': case 'l': case 'I': case 'J': case 'f': case 't': case 'r': return bold ? 0.50 : 0.42;
        case 'm': case 'w': case 'M': case 'W': return bold ? 1.11 : 1.00;
        default: break;
    }
    if (c >= 'A' && c <= 'Z') return bold ? 0.86 : 0.80;
    return bold ? 0.72 : 0.65;  // the other letters, and a character beyond ASCII (alpha, beta, the minus sign)
}

}  // namespace

double textWidth(std::string_view text, double size, bool bold) {
    double ems = 0;
    for (std::size_t at = 0; at < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[at]);
        if (c < 0x80) {
            ems += characterWidth(c, bold);
            ++at;
            continue;
        }
        // Characters, not bytes: a UTF-8 sequence is one character; U+2212 is as wide as '+'.
        const Utf8Sequence sequence = utf8SequenceAt(text, at);
        ems += text.substr(at, sequence.length) == "\xe2\x88\x92" ? 0.84 : characterWidth(0x80, bold);
        at += sequence.length;
    }
    return ems * size;
}

Box textBox(double x, double baseline, std::string_view text, double size, std::string_view anchor, bool bold) {
    const double width = textWidth(text, size, bold);
    const double left = anchor == "middle" ? x - width / 2 : anchor == "end" ? x - width : x;
    return {left, baseline - FONT_ASCENT * size, left + width, baseline + FONT_DESCENT * size};
}

double titleWidth(std::string_view title, double size) { return textWidth(title, size, true) + 24; }

std::string shortened(std::string_view text, size_t characters) {
    std::vector<size_t> starts;  // of each character, a UTF-8 sequence
    for (size_t at = 0; at < text.size(); at += utf8SequenceAt(text, at).length) starts.push_back(at);
    if (starts.size() <= characters || characters == 0) return std::string(text);
    return std::string(text.substr(0, starts[characters - 1])) + "\xe2\x80\xa6";  // U+2026
}

std::vector<std::string> titleLines(std::string_view title, double width, double size) {
    std::vector<std::string> lines;
    if (titleWidth(title, size) <= width) {
        lines.emplace_back(title);
    } else {
        // The first part names the picture ("Orbital energies"); the rest follows on lines of its own.
        std::vector<std::string> parts;
        for (size_t from = 0; from < title.size();) {
            const size_t comma = title.find(", ", from);
            const size_t end = comma == std::string_view::npos ? title.size() : comma + 1;
            parts.emplace_back(title.substr(from, end - from));
            from = comma == std::string_view::npos ? title.size() : comma + 2;
        }
        for (size_t k = 0; k < parts.size(); ++k) {
            if (k > 1 && titleWidth(lines.back() + " " + parts[k], size) <= width) lines.back() += " " + parts[k];
            else lines.push_back(parts[k]);
        }
    }
    for (std::string& line : lines) {
        if (line.ends_with(',')) line.pop_back();  // the comma a line was broken after
        size_t characters = line.size();
        while (characters > 1 && titleWidth(shortened(line, characters), size) > width) --characters;
        line = shortened(line, characters);
    }
    return lines;
}

std::string svgText(double x, double y, std::string_view text, std::string_view anchor, double size,
                    std::string_view extra, bool halo) {
    std::string element = "<text x=\"" + svgNumber(x) + "\" y=\"" + svgNumber(y) + "\" text-anchor=\"" +
                          std::string(anchor) + "\" font-size=\"" + svgNumber(size) + "\"";
    if (halo) element += " stroke=\"#ffffff\" stroke-width=\"3\" paint-order=\"stroke\"";
    if (!extra.empty()) element += " " + std::string(extra);
    return element + ">" + xmlEscaped(text) + "</text>\n";
}

Point outwardDirection(const std::vector<Point>& atoms, const std::vector<std::pair<int, int>>& bonds, int atom) {
    const Point here = atoms[atom];
    Point middle{0, 0};
    for (const Point& p : atoms) {
        middle.x += p.x / static_cast<double>(atoms.size());
        middle.y += p.y / static_cast<double>(atoms.size());
    }
    std::vector<double> bondAngles;
    for (auto [a, b] : bonds) {
        if (a != atom && b != atom) continue;
        Point other = atoms[a == atom ? b : a];
        bondAngles.push_back(std::atan2(other.y - here.y, other.x - here.x));
    }
    if (bondAngles.empty()) {
        // A lone atom points away from the molecule's middle, or else up.
        double length = std::hypot(here.x - middle.x, here.y - middle.y);
        if (length < 1e-6) return {0, -1};
        return {(here.x - middle.x) / length, (here.y - middle.y) / length};
    }
    // The middle of the widest gap between the atom's bonds; of gaps equally
    // wide (three bonds at 120 degrees), the one that looks away from the molecule.
    constexpr double PI = 3.14159265358979323846, SAME_GAP = 0.02;
    std::sort(bondAngles.begin(), bondAngles.end());
    Point best{0, -1};
    double widest = -1, bestAway = 0;
    for (size_t i = 0; i < bondAngles.size(); ++i) {
        double from = bondAngles[i];
        double to = i + 1 < bondAngles.size() ? bondAngles[i + 1] : bondAngles[0] + 2 * PI;
        double gap = to - from, bisector = from + gap / 2;
        Point direction{std::cos(bisector), std::sin(bisector)};
        double away = direction.x * (here.x - middle.x) + direction.y * (here.y - middle.y);
        if (gap > widest + SAME_GAP || (gap > widest - SAME_GAP && away > bestAway)) {
            widest = std::max(widest, gap);
            best = direction;
            bestAway = away;
        }
    }
    return best;
}

}  // namespace pimol
