/*
 * Drawing the level diagram. The energy axis spans the levels with half a
 * unit to spare (at least -1 to 1), marked at every whole unit, or at every
 * second or fifth for a wide span. Levels are grouped into degenerate sets in
 * ascending order; a set's levels stand side by side about the middle.
 */
#include "pimol/pictures/level_diagram.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "pimol/pictures/svg.h"
#include "pimol/transcript/transcript.h"

namespace pimol {

namespace {

constexpr double WIDTH = 360, HEIGHT = 440;
constexpr double PLOT_TOP = 50, PLOT_BOTTOM = 410;
constexpr double AXIS_X = 56;
constexpr double LEVELS_MIDDLE = 200;
constexpr double LEVEL_WIDTH = 34, LEVEL_GAP = 10;
constexpr double ELECTRON_HALF = 8, ELECTRON_OFFSET = 7;
constexpr double TEXT_SPACING = 13;
constexpr double TITLE_SIZE = 14;
constexpr double TEXT_CHARACTER_WIDTH = 6.5;  // of the 11-pixel value texts
constexpr const char* FILLED_COLOUR = "#1a1a1a";
constexpr const char* EMPTY_COLOUR = "#8a8a8a";

struct Axis {
    double low = -1, high = 1, step = 1;
    double y(double energy) const { return PLOT_BOTTOM - (energy - low) / (high - low) * (PLOT_BOTTOM - PLOT_TOP); }
};

Axis axisFor(const std::vector<Level>& levels) {
    Axis axis;
    double low = -0.5, high = 0.5;
    for (const Level& level : levels) {
        if (!std::isfinite(level.energy)) continue;
        low = std::min(low, level.energy);
        high = std::max(high, level.energy);
    }
    axis.low = std::min(low - 0.5, -1.0);
    axis.high = std::max(high + 0.5, 1.0);
    // About eight marks at most: a step of 1, 2 or 5 times a power of ten,
    // never less than one unit.
    const double rough = (axis.high - axis.low) / 8;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    axis.step = power;
    for (double factor : {1.0, 2.0, 5.0, 10.0})
        if (factor * power >= rough) {
            axis.step = factor * power;
            break;
        }
    axis.step = std::max(axis.step, 1.0);
    return axis;
}

std::string line(double x1, double y1, double x2, double y2, std::string_view extra) {
    return "<line x1=\"" + svgNumber(x1) + "\" y1=\"" + svgNumber(y1) + "\" x2=\"" + svgNumber(x2) + "\" y2=\"" +
           svgNumber(y2) + "\" " + std::string(extra) + "/>\n";
}

std::string axisSvg(const Axis& axis, double width) {
    std::string svg = line(AXIS_X, PLOT_TOP - 10, AXIS_X, PLOT_BOTTOM + 10, "class=\"axis\" stroke=\"#444444\" stroke-width=\"1\"");
    for (double mark = std::ceil(axis.low / axis.step); mark * axis.step <= axis.high; ++mark) {
        const double value = mark * axis.step;
        const double y = axis.y(value);
        char text[32];
        const std::string label(text, std::to_chars(text, text + sizeof text, value == 0 ? 0.0 : value).ptr);
        svg += line(AXIS_X - 5, y, AXIS_X, y, "class=\"tick\" data-value=\"" + label + "\" stroke=\"#444444\"");
        svg += svgText(AXIS_X - 8, y + 4, label, "end", 11, "class=\"tick-label\" fill=\"#444444\"");
        if (value == 0) svg += line(AXIS_X, y, width - 10, y, "class=\"alpha\" stroke=\"#cccccc\" stroke-dasharray=\"3 3\"");
    }
    svg += svgText(AXIS_X - 6, axis.y(0) - 6, "\xce\xb1", "end", 11, "fill=\"#444444\" font-style=\"italic\"");
    svg += svgText(14, (PLOT_TOP + PLOT_BOTTOM) / 2, "(E \xe2\x88\x92 \xce\xb1) / |\xce\xb2|", "middle", 12,
                   "fill=\"#444444\" transform=\"rotate(-90 14 " + svgNumber((PLOT_TOP + PLOT_BOTTOM) / 2) + ")\"");
    svg += svgText(AXIS_X + 4, PLOT_BOTTOM + 24, "bonding below, antibonding above", "start", 10, "fill=\"#777777\"");
    return svg;
}

// An arrow for one electron on the level at (x, y), spin up or down.
std::string electron(double x, double y, bool up) {
    double tip = up ? y - ELECTRON_HALF : y + ELECTRON_HALF;
    double tail = up ? y + ELECTRON_HALF : y - ELECTRON_HALF;
    double barb = up ? tip + 4 : tip - 4;
    return "<path class=\"electron " + std::string(up ? "up" : "down") + "\" d=\"M " + svgNumber(x) + " " +
           svgNumber(tail) + " L " + svgNumber(x) + " " + svgNumber(tip) + " M " + svgNumber(x - 3) + " " +
           svgNumber(barb) + " L " + svgNumber(x) + " " + svgNumber(tip) + " L " + svgNumber(x + 3) + " " +
           svgNumber(barb) + "\" fill=\"none\" stroke=\"#c0392b\" stroke-width=\"1.6\"/>\n";
}

// The numbers of a set of levels, runs written as ranges: "2, 3", "6-9".
std::string numbersText(const std::vector<Level>& set) {
    std::vector<int> numbers;
    for (const Level& level : set) numbers.push_back(level.number);
    std::sort(numbers.begin(), numbers.end());
    std::string text;
    for (size_t first = 0; first < numbers.size();) {
        size_t last = first;
        while (last + 1 < numbers.size() && numbers[last + 1] == numbers[last] + 1) ++last;
        text += (text.empty() ? "" : ", ") + std::to_string(numbers[first]);
        if (last > first + 1) text += "-" + std::to_string(numbers[last]);
        else if (last == first + 1) text += ", " + std::to_string(numbers[last]);
        first = last + 1;
    }
    return text;
}

// The levels in ascending order of energy, cut into degenerate sets.
std::vector<std::vector<Level>> degenerateSets(std::vector<Level> levels) {
    std::stable_sort(levels.begin(), levels.end(), [](const Level& a, const Level& b) { return a.energy < b.energy; });
    std::vector<std::vector<Level>> sets;
    for (size_t i = 0; i < levels.size(); ++i) {
        if (i == 0 || !(levels[i].energy - levels[i - 1].energy <= DEGENERACY_TOLERANCE)) sets.emplace_back();
        sets.back().push_back(levels[i]);
    }
    return sets;
}

double setWidth(const std::vector<Level>& set) {
    return static_cast<double>(set.size()) * LEVEL_WIDTH + static_cast<double>(set.size() - 1) * LEVEL_GAP;
}

std::string valueText(const std::vector<Level>& set) {
    return printedValue(set[0].energy, LIST_DECIMALS) + "  (" + numbersText(set) + ")";
}

}  // namespace

std::string levelDiagramSvg(std::vector<Level> levels, std::optional<int> filled, std::string_view title) {
    const Axis axis = axisFor(levels);
    const std::vector<std::vector<Level>> sets = degenerateSets(levels);
    // Wide enough for the widest set and its value.
    double width = std::max(WIDTH, titleWidth(title, TITLE_SIZE));
    for (const std::vector<Level>& set : sets)
        width = std::max(width, LEVELS_MIDDLE + setWidth(set) / 2 + 16 + TEXT_CHARACTER_WIDTH * static_cast<double>(valueText(set).size()));
    std::string svg = svgOpen(width, HEIGHT, title);
    svg += svgText(width / 2, 24, title, "middle", TITLE_SIZE, "font-weight=\"bold\"");
    svg += axisSvg(axis, width);
    std::optional<int> homo = filled ? homoNumber(*filled, static_cast<int>(levels.size())) : std::nullopt;
    std::optional<int> lumo = filled ? lumoNumber(*filled, static_cast<int>(levels.size())) : std::nullopt;
    double lastTextY = HEIGHT + TEXT_SPACING;
    for (const std::vector<Level>& set : sets) {
        const double y = std::isfinite(set[0].energy) ? axis.y(set[0].energy) : PLOT_TOP;
        const double left = LEVELS_MIDDLE - setWidth(set) / 2;
        std::string frontier;
        for (size_t k = 0; k < set.size(); ++k) {
            const Level& level = set[k];
            // Orbitals are filled in the order of their numbers, lowest energy first.
            bool isFilled = filled && level.number <= *filled;
            double x = left + static_cast<double>(k) * (LEVEL_WIDTH + LEVEL_GAP);
            svg += line(x, y, x + LEVEL_WIDTH, y,
                        "class=\"level " + std::string(isFilled ? "filled" : "empty") + "\" data-orbital=\"" +
                            std::to_string(level.number) + "\" stroke=\"" + (isFilled ? FILLED_COLOUR : EMPTY_COLOUR) +
                            "\" stroke-width=\"2.5\"");
            if (isFilled) {
                svg += electron(x + LEVEL_WIDTH / 2 - ELECTRON_OFFSET / 2 - 1, y, true);
                svg += electron(x + LEVEL_WIDTH / 2 + ELECTRON_OFFSET / 2 + 1, y, false);
            }
            if (level.number == homo) frontier += frontier.empty() ? "HOMO" : "/HOMO";
            if (level.number == lumo) frontier += frontier.empty() ? "LUMO" : "/LUMO";
        }
        // Close levels keep their lines where they are, but their texts move
        // up far enough not to overprint the one below.
        const double textY = std::min(y, lastTextY - TEXT_SPACING);
        lastTextY = textY;
        svg += svgText(left + setWidth(set) + 8, textY + 4, valueText(set), "start", 11, "class=\"level-value\"");
        if (!frontier.empty()) svg += svgText(left - 8, textY + 4, frontier, "end", 11, "class=\"frontier\" font-weight=\"bold\"");
    }
    return svg + svgClose();
}

}  // namespace pimol
