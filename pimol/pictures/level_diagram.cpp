/*
 * Drawing the level diagram. The energy axis spans the levels with half a
 * unit to spare (at least -1 to 1), marked at every whole unit, or at every
 * second or fifth for a wide span. Levels are grouped into degenerate sets in
 * ascending order; a set's levels stand side by side about the middle, and a
 * set whose electrons would touch those of a set already placed moves right
 * of it. The labels are spread by merging overlapping runs of them into
 * clusters, each centred on the mean of its levels' heights.
 */
#include "pimol/pictures/level_diagram.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "pimol/pictures/svg.h"
#include "pimol/results/levels.h"
#include "pimol/transcript/transcript.h"

namespace pimol {

namespace {

constexpr double WIDTH = 360;
constexpr double PLOT_TOP = 50, PLOT_HEIGHT = 360, BELOW_PLOT = 30;
constexpr double AXIS_X = 56;
constexpr double LEVELS_LEFT = AXIS_X + 24;
constexpr double LEVEL_WIDTH = 34, LEVEL_GAP = 10;
constexpr double ELECTRON_HALF = 8, ELECTRON_OFFSET = 7;
// Free above and below a set's line: its electrons and a little more, or the line alone.
constexpr double ELECTRONS_CLEARANCE = ELECTRON_HALF + 2, LINE_CLEARANCE = 3;
constexpr double LEADER_LENGTH = 24;
constexpr double TITLE_SIZE = 14;
constexpr double LABEL_CHARACTER_WIDTH = 0.64 * LEVEL_LABEL_SIZE;  // DejaVu Sans digits are 0.636 em
constexpr double FULL = 2, TOLERANCE = 1e-9;
constexpr const char* FILLED_COLOUR = "#1a1a1a";
constexpr const char* EMPTY_COLOUR = "#8a8a8a";

struct Axis {
    double low = -1, high = 1, step = 1;
    double top = PLOT_TOP, bottom = PLOT_TOP + PLOT_HEIGHT;
    double y(double energy) const { return bottom - (energy - low) / (high - low) * (bottom - top); }
};

// The plot is tall enough for every label at its least spacing.
Axis axisFor(const std::vector<Level>& levels, size_t sets) {
    Axis axis;
    axis.bottom = PLOT_TOP + std::max(PLOT_HEIGHT, LEVEL_LABEL_SPACING * static_cast<double>(sets + 1));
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
    std::string svg = line(AXIS_X, axis.top - 10, AXIS_X, axis.bottom + 10, "class=\"axis\" stroke=\"#444444\" stroke-width=\"1\"");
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
    svg += svgText(14, (axis.top + axis.bottom) / 2, "(E \xe2\x88\x92 \xce\xb1) / |\xce\xb2|", "middle", 12,
                   "fill=\"#444444\" transform=\"rotate(-90 14 " + svgNumber((axis.top + axis.bottom) / 2) + ")\"");
    svg += svgText(AXIS_X + 4, axis.bottom + 24, "bonding below, antibonding above", "start", 10, "fill=\"#777777\"");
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

std::vector<Level> ascending(std::vector<Level> levels) {
    std::stable_sort(levels.begin(), levels.end(), [](const Level& a, const Level& b) { return a.energy < b.energy; });
    return levels;
}

// The levels in ascending order of energy, cut into the degenerate sets of results/levels.h.
std::vector<std::vector<Level>> degenerateSets(const std::vector<Level>& levels, double tolerance) {
    const std::vector<Level> sorted = ascending(levels);
    std::vector<double> energies;
    for (const Level& level : sorted) energies.push_back(level.energy);
    std::vector<std::vector<Level>> sets;
    for (const EnergyLevel& set : levelsOf(energies, tolerance))
        sets.emplace_back(sorted.begin() + set.first, sorted.begin() + set.first + set.size);
    return sets;
}

double setWidth(const std::vector<Level>& set) {
    return static_cast<double>(set.size()) * LEVEL_WIDTH + static_cast<double>(set.size() - 1) * LEVEL_GAP;
}

enum class Filling { EMPTY, SINGLE, PARTLY, FULL_PAIR };

Filling fillingOf(const Level& level) {
    const double n = level.occupation.value_or(0);
    if (n < TOLERANCE) return Filling::EMPTY;
    if (std::abs(n - FULL) < TOLERANCE) return Filling::FULL_PAIR;
    if (std::abs(n - 1) < TOLERANCE && std::abs(level.unpaired - 1) < TOLERANCE) return Filling::SINGLE;
    return Filling::PARTLY;
}

const char* fillingClass(Filling filling) {
    switch (filling) {
        case Filling::FULL_PAIR: return "filled";
        case Filling::SINGLE: return "single";
        case Filling::PARTLY: return "partly";
        case Filling::EMPTY: break;
    }
    return "empty";
}

// The orbitals the diagram names: the frontier levels of results/levels.h, the SOMO's named
// SOMO and then no level HOMO. A matrix's roots, which hold no electrons, have none.
struct Roles {
    std::vector<int> homo, lumo, somo;
};

Roles rolesOf(const std::vector<Level>& levels, double tolerance) {
    std::vector<OrbitalResult> orbitals;
    for (const Level& level : ascending(levels)) {
        if (!level.occupation) return {};
        orbitals.push_back({level.number, level.energy, *level.occupation, level.unpaired, {}});
    }
    const Frontier frontier = frontierOf(orbitals, tolerance);
    Roles roles;
    if (frontier.somo) roles.somo = frontier.somo->orbitals;
    else if (frontier.homo) roles.homo = frontier.homo->orbitals;
    if (frontier.lumo) roles.lumo = frontier.lumo->orbitals;
    return roles;
}

bool holds(const std::vector<int>& orbitals, int number) {
    return std::find(orbitals.begin(), orbitals.end(), number) != orbitals.end();
}

std::string roleText(const std::vector<Level>& set, const Roles& frontier) {
    std::string role;
    auto add = [&](const char* name) {
        if (role.find(name) == std::string::npos) role += (role.empty() ? "" : "/") + std::string(name);
    };
    for (const Level& level : set) {
        if (holds(frontier.homo, level.number)) add("HOMO");
        if (holds(frontier.lumo, level.number)) add("LUMO");
        if (holds(frontier.somo, level.number)) add("SOMO");
    }
    return role;
}

// ", 1.333 electrons each" for a partly filled set, else empty.
std::string occupationText(const std::vector<Level>& set) {
    if (fillingOf(set[0]) != Filling::PARTLY) return "";
    return ", " + printedValue(*set[0].occupation, OCCUPATION_DECIMALS) + (set.size() > 1 ? " electrons each" : " electrons");
}

// The label's text without markup, for its width.
std::string plainLabel(const std::vector<Level>& set, const Roles& frontier) {
    std::string role = roleText(set, frontier);
    return printedValue(set[0].energy, LIST_DECIMALS) + "  (" + numbersText(set) + ")" + occupationText(set) +
           (role.empty() ? "" : "  " + role);
}

struct PlacedSet {
    double left = 0, right = 0, y = 0;
    double clearance = 0;  // free above and below y
};

// Each set centred on the middle of the widest, unless its electrons would
// touch a set already placed, in which case it stands right of that one.
std::vector<PlacedSet> placeSets(const std::vector<std::vector<Level>>& sets, const Axis& axis) {
    double widest = 0;
    for (const std::vector<Level>& set : sets) widest = std::max(widest, setWidth(set));
    const double middle = LEVELS_LEFT + widest / 2;
    std::vector<PlacedSet> placed;
    for (const std::vector<Level>& set : sets) {
        const double y = std::isfinite(set[0].energy) ? axis.y(set[0].energy) : axis.top;
        const bool arrows = fillingOf(set[0]) == Filling::FULL_PAIR || fillingOf(set[0]) == Filling::SINGLE;
        PlacedSet here{middle - setWidth(set) / 2, middle + setWidth(set) / 2, y, arrows ? ELECTRONS_CLEARANCE : LINE_CLEARANCE};
        for (bool moved = true; moved;) {
            moved = false;
            for (const PlacedSet& other : placed)
                if (std::abs(other.y - here.y) < other.clearance + here.clearance && here.left < other.right + LEVEL_GAP &&
                    other.left < here.right + LEVEL_GAP) {
                    here.right += other.right + 2 * LEVEL_GAP - here.left;
                    here.left = other.right + 2 * LEVEL_GAP;
                    moved = true;
                }
        }
        placed.push_back(here);
    }
    return placed;
}

// The labels' heights: each as near its level as it can be, none nearer
// than LEVEL_LABEL_SPACING to the next, all between `top` and `bottom`.
std::vector<double> spreadLabels(const std::vector<double>& wanted, double top, double bottom) {
    std::vector<size_t> order(wanted.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return wanted[a] < wanted[b]; });
    struct Cluster {
        size_t first = 0, count = 0;
        double wantedSum = 0, start = 0;
    };
    auto settle = [&](Cluster& cluster) {
        const double span = static_cast<double>(cluster.count - 1) * LEVEL_LABEL_SPACING;
        cluster.start = cluster.wantedSum / static_cast<double>(cluster.count) - span / 2;
        cluster.start = std::max(top, std::min(cluster.start, bottom - span));
    };
    std::vector<Cluster> clusters;
    for (size_t k = 0; k < order.size(); ++k) {
        clusters.push_back({k, 1, wanted[order[k]], 0});
        settle(clusters.back());
        while (clusters.size() > 1) {
            Cluster& below = clusters.back();
            Cluster& above = clusters[clusters.size() - 2];
            if (above.start + static_cast<double>(above.count) * LEVEL_LABEL_SPACING <= below.start) break;
            above.count += below.count;
            above.wantedSum += below.wantedSum;
            clusters.pop_back();
            settle(clusters.back());
        }
    }
    std::vector<double> heights(wanted.size());
    for (const Cluster& cluster : clusters)
        for (size_t j = 0; j < cluster.count; ++j)
            heights[order[cluster.first + j]] = cluster.start + static_cast<double>(j) * LEVEL_LABEL_SPACING;
    return heights;
}

std::string levelsSvg(const std::vector<Level>& set, const PlacedSet& at) {
    std::string svg;
    for (size_t k = 0; k < set.size(); ++k) {
        const Level& level = set[k];
        const Filling filling = fillingOf(level);
        const double x = at.left + static_cast<double>(k) * (LEVEL_WIDTH + LEVEL_GAP);
        const bool occupied = filling != Filling::EMPTY;
        svg += line(x, at.y, x + LEVEL_WIDTH, at.y,
                    "class=\"level " + std::string(fillingClass(filling)) + "\" data-orbital=\"" +
                        std::to_string(level.number) + "\" stroke=\"" + (occupied ? FILLED_COLOUR : EMPTY_COLOUR) +
                        "\" stroke-width=\"2.5\"" + (filling == Filling::PARTLY ? " stroke-dasharray=\"5 2\"" : ""));
        const double centre = x + LEVEL_WIDTH / 2;
        if (filling == Filling::FULL_PAIR) {
            svg += electron(centre - ELECTRON_OFFSET / 2 - 1, at.y, true);
            svg += electron(centre + ELECTRON_OFFSET / 2 + 1, at.y, false);
        } else if (filling == Filling::SINGLE) {
            svg += electron(centre, at.y, true);
        }
    }
    return svg;
}

std::string labelSvg(const std::vector<Level>& set, const Roles& frontier, double x, double y) {
    const std::string role = roleText(set, frontier);
    std::string text = xmlEscaped(printedValue(set[0].energy, LIST_DECIMALS) + "  (" + numbersText(set) + ")" + occupationText(set));
    if (!role.empty()) text += "  <tspan class=\"frontier\" font-weight=\"bold\">" + role + "</tspan>";
    return "<text class=\"level-label\" x=\"" + svgNumber(x) + "\" y=\"" + svgNumber(y + 4) + "\" font-size=\"" +
           svgNumber(LEVEL_LABEL_SIZE) + "\" xml:space=\"preserve\">" + text + "</text>\n";
}

}  // namespace

std::string orbitalRole(const std::vector<Level>& levels, int number, double levelTolerance) {
    for (const Level& level : levels)
        if (level.number == number) return roleText({level}, rolesOf(levels, levelTolerance));
    return "";
}

std::string levelDiagramSvg(const std::vector<Level>& levels, std::string_view title, double levelTolerance) {
    const std::vector<std::vector<Level>> sets = degenerateSets(levels, levelTolerance);
    const Axis axis = axisFor(levels, sets.size());
    const Roles frontier = rolesOf(levels, levelTolerance);
    const std::vector<PlacedSet> placed = placeSets(sets, axis);
    double labelX = LEVELS_LEFT;
    for (const PlacedSet& at : placed) labelX = std::max(labelX, at.right + LEADER_LENGTH);
    double width = std::max(WIDTH, titleWidth(title, TITLE_SIZE));
    std::vector<double> wanted;
    for (size_t i = 0; i < sets.size(); ++i) {
        wanted.push_back(placed[i].y);
        width = std::max(width, labelX + LABEL_CHARACTER_WIDTH * static_cast<double>(plainLabel(sets[i], frontier).size()) + 10);
    }
    const double height = axis.bottom + BELOW_PLOT;
    const std::vector<double> labelY = spreadLabels(wanted, axis.top - 10, axis.bottom + 6);
    std::string svg = svgOpen(width, height, title);
    svg += svgText(width / 2, 24, title, "middle", TITLE_SIZE, "font-weight=\"bold\"");
    svg += axisSvg(axis, labelX - 6);
    for (size_t i = 0; i < sets.size(); ++i) {
        svg += levelsSvg(sets[i], placed[i]);
        svg += line(placed[i].right + 3, placed[i].y, labelX - 3, labelY[i], "class=\"leader\" stroke=\"#bbbbbb\" stroke-width=\"0.8\"");
        svg += labelSvg(sets[i], frontier, labelX, labelY[i]);
    }
    return svg + svgClose();
}

}  // namespace pimol
