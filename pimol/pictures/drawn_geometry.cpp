/*
 * Reading a drawing's geometry back; see drawn_geometry.h. Only the elements
 * RDKit draws are read (one to a line, attributes in single quotes); pimol's
 * own overlay, in double quotes, is not.
 */
#include "pimol/pictures/drawn_geometry.h"

#include <cstdlib>
#include <regex>
#include <sstream>

namespace pimol {

namespace {

// The stroke width of a style "...;stroke-width:2.0px;...", or 1.
double strokeWidth(const std::string& style) {
    const size_t at = style.find("stroke-width:");
    return at == std::string::npos ? 1 : std::atof(style.c_str() + at + 13);
}

// The points of a path's data, each subpath ("M x,y L x,y ...") a list of its own.
std::vector<std::vector<Point>> subpaths(const std::string& data) {
    std::vector<std::vector<Point>> paths;
    std::istringstream in(data);
    for (std::string word; in >> word;) {
        if (word == "M") paths.emplace_back();
        if (word.size() == 1 && std::isalpha(static_cast<unsigned char>(word[0]))) continue;
        const size_t comma = word.find(',');
        if (comma == std::string::npos || paths.empty()) continue;
        paths.back().push_back({std::atof(word.c_str()), std::atof(word.c_str() + comma + 1)});
    }
    return paths;
}

Box boxAround(const std::vector<Point>& points) {
    Box box{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const Point& p : points)
        box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x), std::max(box.bottom, p.y)};
    return box;
}

}  // namespace

Occupied drawnGeometry(const std::string& svg) {
    static const std::regex path("^<path class='([^']*)' d='([^']*)'[^>]*style='([^']*)'");
    static const std::regex text("^<text x='([-0-9.]+)' y='([-0-9.]+)'[^>]*font-size:([0-9.]+)px[^>]*>([^<]*)</text>");
    Occupied occupied;
    std::istringstream lines(svg);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_search(line, match, text)) {
            occupied.boxes.push_back(textBox(std::stod(match[1]), std::stod(match[2]), match[4].str(), std::stod(match[3]), "start"));
            continue;
        }
        if (!std::regex_search(line, match, path)) continue;
        const bool bond = match[1].str().starts_with("bond-");
        for (const std::vector<Point>& points : subpaths(match[2])) {
            if (points.empty()) continue;
            if (!bond) {
                occupied.boxes.push_back(boxAround(points));
                continue;
            }
            for (size_t k = 1; k < points.size(); ++k) occupied.strokes.push_back({points[k - 1], points[k], strokeWidth(match[3])});
        }
    }
    return occupied;
}

}  // namespace pimol
