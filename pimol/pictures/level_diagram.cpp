/*
 * Drawing the level diagram. The energy axis spans the levels with half a
 * unit to spare (at least -1 to 1), marked at every whole unit, or at every
 * second or fifth for a wide span. Levels are grouped into degenerate sets in
 * ascending order, and every set stands centred in one column, its levels
 * side by side: a level close to another but not degenerate with it stays in
 * the column, and where two such levels' electrons would touch, the pairs
 * stand to the left and right of the line in turn. Nothing here tells bonding
 * from antibonding, so an alternant's levels mirror about alpha, labels and
 * all. The labels are spread by merging overlapping runs of them into
 * clusters, each centred on the mean of its levels' heights.
 */
#include "pimol/pictures/level_diagram.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "pimol/pictures/svg.h"
#include "pimol/results/levels.h"
#include "pimol/transcript/transcript.h"

namespace pimol {

namespace {

constexpr double WIDTH = 380;
constexpr double PLOT_HEIGHT = 360, BELOW_PLOT = 34;
constexpr double TITLE_SIZE = 14, TITLE_LINE = 18, AXIS_SIZE = LEVEL_LABEL_SIZE, NOTE_SIZE = LEVEL_LABEL_SIZE;
// The rotated axis label's middle, and the space between it, the tick labels and the axis.
constexpr double AXIS_LABEL_X = 16, AXIS_GAPS = 8;
constexpr double TICK_LENGTH = 5;
constexpr double LEVELS_FROM_AXIS = 26;
constexpr double LEVEL_WIDTH = 44, LEVEL_GAP = 10;
// A set of many degenerate levels (C60's nine at -1) is no wider than this: its lines shorten,
// down to room for a pair of electrons, and their gaps narrow.
constexpr double WIDEST_SET = 240, NARROW_GAP = 6;
constexpr double ELECTRON_HALF = 8, ELECTRON_OFFSET = 7;
// Free above and below a set's line for its electrons, and a little more.
constexpr double ELECTRONS_CLEARANCE = ELECTRON_HALF + 2;
// How far a pair of electrons stands left or right of its line's middle when it would touch
// another, and how far apart two pairs' middles stand to be clear of each other.
constexpr double STAGGER = LEVEL_WIDTH / 4, PAIRS_APART = 20;
constexpr double LEADER_LENGTH = 24;
constexpr double FULL = 2, TOLERANCE = 1e-9;
constexpr const char* FILLED_COLOUR = "#1a1a1a";
constexpr const char* EMPTY_COLOUR = "#8a8a8a";

struct Axis {
    double low = -1, high = 1, step = 1;
    double top = 0, bottom = PLOT_HEIGHT;
    double x = 0;  // of the axis line, right of its tick labels
    double y(double energy) const { return bottom - (energy - low) / (high - low) * (bottom - top); }
};

// A marked value as its tick's data-value holds it, and as its label writes it (a true minus sign).
std::string tickValue(double value) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value == 0 ? 0.0 : value).ptr);
}
std::string tickText(double value) { return withTrueMinus(tickValue(value)); }

// The plot, from `top`, is tall enough for every label at its least spacing;
// the axis stands right of the rotated axis label and the widest tick label.
Axis axisFor(const std::vector<Level>& levels, size_t sets, double top) {
    Axis axis;
    axis.top = top;
    axis.bottom = top + std::max(PLOT_HEIGHT, LEVEL_LABEL_SPACING * static_cast<double>(sets + 1));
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
    double widest = 0;
    for (double mark = std::ceil(axis.low / axis.step); mark * axis.step <= axis.high; ++mark)
        widest = std::max(widest, textWidth(tickText(mark * axis.step), AXIS_SIZE));
    axis.x = AXIS_LABEL_X + (FONT_ASCENT + FONT_DESCENT) * AXIS_SIZE / 2 + AXIS_GAPS + widest + AXIS_GAPS;
    return axis;
}

std::string line(double x1, double y1, double x2, double y2, std::string_view extra) {
    return "<line x1=\"" + svgNumber(x1) + "\" y1=\"" + svgNumber(y1) + "\" x2=\"" + svgNumber(x2) + "\" y2=\"" +
           svgNumber(y2) + "\" " + std::string(extra) + "/>\n";
}

// The axis, its ticks and their labels left of it, "alpha" right of it above the dashed line at
// zero (clear of the "0" left of it), and the axis label, rotated, left of the tick labels.
std::string axisSvg(const Axis& axis, double width) {
    std::string svg = line(axis.x, axis.top - 10, axis.x, axis.bottom + 10, "class=\"axis\" stroke=\"#444444\" stroke-width=\"1\"");
    const double middle = (FONT_ASCENT - FONT_DESCENT) / 2;  // of the font size, the baseline below a text's middle
    for (double mark = std::ceil(axis.low / axis.step); mark * axis.step <= axis.high; ++mark) {
        const double value = mark * axis.step;
        const double y = axis.y(value);
        const std::string label = tickText(value);
        svg += line(axis.x - TICK_LENGTH, y, axis.x, y, "class=\"tick\" data-value=\"" + tickValue(value) + "\" stroke=\"#444444\"");
        svg += svgText(axis.x - AXIS_GAPS, y + middle * AXIS_SIZE, label, "end", AXIS_SIZE, "class=\"tick-label\" fill=\"#444444\"");
        if (value == 0) svg += line(axis.x, y, width - 10, y, "class=\"alpha\" stroke=\"#cccccc\" stroke-dasharray=\"3 3\"");
    }
    svg += svgText(axis.x + 4, axis.y(0) - 4, "\xce\xb1", "start", AXIS_SIZE,
                   "class=\"alpha-label\" fill=\"#444444\" font-style=\"italic\"");
    const double centre = (axis.top + axis.bottom) / 2;
    svg += svgText(AXIS_LABEL_X + middle * AXIS_SIZE, centre, "(E \xe2\x88\x92 \xce\xb1) / |\xce\xb2|", "middle", AXIS_SIZE,
                   "class=\"axis-label\" fill=\"#444444\" transform=\"rotate(-90 " + svgNumber(AXIS_LABEL_X + middle * AXIS_SIZE) +
                       " " + svgNumber(centre) + ")\"");
    svg += svgText(axis.x + 4, axis.bottom + 26, "bonding below, antibonding above", "start", NOTE_SIZE, "fill=\"#666666\"");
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

// A set's line and the gap between its lines.
struct SetLines {
    double width = LEVEL_WIDTH, gap = LEVEL_GAP;
};

SetLines linesOf(const std::vector<Level>& set) {
    const double count = static_cast<double>(set.size());
    if (count * LEVEL_WIDTH + (count - 1) * LEVEL_GAP <= WIDEST_SET) return {};
    return {std::max(2 * ELECTRON_OFFSET + 6, (WIDEST_SET - (count - 1) * NARROW_GAP) / count), NARROW_GAP};
}

double setWidth(const std::vector<Level>& set) {
    const SetLines lines = linesOf(set);
    return static_cast<double>(set.size()) * lines.width + static_cast<double>(set.size() - 1) * lines.gap;
}

// The left end of the set's line k.
double lineLeft(const std::vector<Level>& set, double left, size_t k) {
    const SetLines lines = linesOf(set);
    return left + static_cast<double>(k) * (lines.width + lines.gap);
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
    return pictureValue(set[0].energy, LIST_DECIMALS) + "  (" + numbersText(set) + ")" + occupationText(set) +
           (role.empty() ? "" : "  " + role);
}

struct PlacedSet {
    double left = 0, right = 0, y = 0;
    double electronsOffset = 0;  // of each pair from its line's middle, right when positive
};

bool hasArrows(const std::vector<Level>& set) {
    return fillingOf(set[0]) == Filling::FULL_PAIR || fillingOf(set[0]) == Filling::SINGLE;
}

// The middles of the set's electron pairs, one a line.
std::vector<double> pairMiddles(const std::vector<Level>& set, const PlacedSet& at) {
    std::vector<double> middles;
    for (size_t k = 0; k < set.size(); ++k)
        middles.push_back(lineLeft(set, at.left, k) + linesOf(set).width / 2 + at.electronsOffset);
    return middles;
}

// Whether two placed sets' electrons would touch, were their pairs at the middles of their lines.
bool electronsNear(const std::vector<Level>& a, const PlacedSet& at, const std::vector<Level>& b, const PlacedSet& bt) {
    return hasArrows(a) && hasArrows(b) && std::abs(at.y - bt.y) < 2 * ELECTRONS_CLEARANCE;
}

// The least distance between the pair middles of two near sets of a run, over every pair of them.
double leastApart(const std::vector<std::vector<Level>>& sets, const std::vector<PlacedSet>& placed, size_t first, size_t end) {
    double least = std::numeric_limits<double>::infinity();
    for (size_t i = first; i < end; ++i)
        for (size_t j = i + 1; j < end; ++j) {
            if (!electronsNear(sets[i], placed[i], sets[j], placed[j])) continue;
            for (double a : pairMiddles(sets[i], placed[i]))
                for (double b : pairMiddles(sets[j], placed[j])) least = std::min(least, std::abs(a - b));
        }
    return least;
}

// Every set centred on `middle`. In a run of sets each of whose electrons
// would touch the next one's, the pairs stand off the middles of their lines,
// left or right, the way that keeps them furthest apart (of ways as good, the
// one that moves fewest): tried every way for a run of up to RUN_TRIED sets,
// in turn for a longer one.
constexpr size_t RUN_TRIED = 7;

std::vector<PlacedSet> placeSets(const std::vector<std::vector<Level>>& sets, const Axis& axis, double middle) {
    std::vector<PlacedSet> placed;
    for (const std::vector<Level>& set : sets) {
        const double y = std::isfinite(set[0].energy) ? axis.y(set[0].energy) : axis.top;
        placed.push_back({middle - setWidth(set) / 2, middle + setWidth(set) / 2, y, 0});
    }
    const double offsets[] = {0, -STAGGER, STAGGER};
    for (size_t first = 0; first < sets.size();) {
        size_t end = first + 1;
        while (end < sets.size() && electronsNear(sets[end - 1], placed[end - 1], sets[end], placed[end])) ++end;
        const size_t length = end - first;
        if (length > 1 && length <= RUN_TRIED) {
            size_t ways = 1;
            for (size_t k = 0; k < length; ++k) ways *= 3;
            double bestApart = -1;
            int bestMoved = 0;
            std::vector<double> best(length, 0);
            for (size_t way = 0; way < ways; ++way) {
                int moved = 0;
                for (size_t k = 0, digits = way; k < length; ++k, digits /= 3) {
                    placed[first + k].electronsOffset = offsets[digits % 3];
                    moved += digits % 3 != 0;
                }
                const double apart = std::min(leastApart(sets, placed, first, end), PAIRS_APART);
                if (apart > bestApart || (apart == bestApart && moved < bestMoved)) {
                    bestApart = apart;
                    bestMoved = moved;
                    for (size_t k = 0; k < length; ++k) best[k] = placed[first + k].electronsOffset;
                }
            }
            for (size_t k = 0; k < length; ++k) placed[first + k].electronsOffset = best[k];
        } else if (length > 1) {
            for (size_t k = 0; k < length; ++k) placed[first + k].electronsOffset = k % 2 == 0 ? -STAGGER : STAGGER;
        }
        first = end;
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
        const double x = lineLeft(set, at.left, k), width = linesOf(set).width;
        const bool occupied = filling != Filling::EMPTY;
        svg += line(x, at.y, x + width, at.y,
                    "class=\"level " + std::string(fillingClass(filling)) + "\" data-orbital=\"" +
                        std::to_string(level.number) + "\" stroke=\"" + (occupied ? FILLED_COLOUR : EMPTY_COLOUR) +
                        "\" stroke-width=\"2.5\"" + (filling == Filling::PARTLY ? " stroke-dasharray=\"5 2\"" : ""));
        const double centre = x + width / 2 + at.electronsOffset;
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
    std::string text = xmlEscaped(pictureValue(set[0].energy, LIST_DECIMALS) + "  (" + numbersText(set) + ")" + occupationText(set));
    if (!role.empty()) text += "  <tspan class=\"frontier\" font-weight=\"bold\">" + role + "</tspan>";
    const double middle = (FONT_ASCENT - FONT_DESCENT) / 2 * LEVEL_LABEL_SIZE;  // the baseline below the text's middle
    return "<text class=\"level-label\" x=\"" + svgNumber(x) + "\" y=\"" + svgNumber(y + middle) + "\" font-size=\"" +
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
    const std::vector<std::string> titles = titleLines(title, WIDTH, TITLE_SIZE);
    const Axis axis = axisFor(levels, sets.size(), 14 + TITLE_LINE * double(titles.size()) + 16);
    const Roles frontier = rolesOf(levels, levelTolerance);
    double widest = 0;
    for (const std::vector<Level>& set : sets) widest = std::max(widest, setWidth(set));
    const double levelsLeft = axis.x + LEVELS_FROM_AXIS;
    const std::vector<PlacedSet> placed = placeSets(sets, axis, levelsLeft + widest / 2);
    const double labelX = levelsLeft + widest + LEADER_LENGTH;
    double width = WIDTH;
    std::vector<double> wanted;
    for (size_t i = 0; i < sets.size(); ++i) {
        wanted.push_back(placed[i].y);
        const std::string role = roleText(sets[i], frontier);
        const double labelWidth = textWidth(plainLabel(sets[i], {}), LEVEL_LABEL_SIZE) +
                                  (role.empty() ? 0 : textWidth("  ", LEVEL_LABEL_SIZE) + textWidth(role, LEVEL_LABEL_SIZE, true));
        width = std::max(width, labelX + labelWidth + 10);
    }
    const double height = axis.bottom + BELOW_PLOT;
    // Bounds as far above the plot as below it, so that mirrored levels' labels mirror too.
    const std::vector<double> labelY = spreadLabels(wanted, axis.top - 8, axis.bottom + 8);
    std::string svg = svgOpen(width, height, title);
    for (size_t line = 0; line < titles.size(); ++line)
        svg += svgText(width / 2, 14 + TITLE_LINE * double(line + 1) - 4, titles[line], "middle", TITLE_SIZE,
                       "class=\"title\" font-weight=\"bold\"");
    svg += axisSvg(axis, labelX - 6);
    for (size_t i = 0; i < sets.size(); ++i) {
        svg += levelsSvg(sets[i], placed[i]);
        svg += line(placed[i].right + 3, placed[i].y, labelX - 3, labelY[i], "class=\"leader\" stroke=\"#bbbbbb\" stroke-width=\"0.8\"");
        svg += labelSvg(sets[i], frontier, labelX, labelY[i]);
    }
    return svg + svgClose();
}

}  // namespace pimol
