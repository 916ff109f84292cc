/*
 * The pictures checked by their geometry: where the levels, the electrons,
 * the labels, the lobes and the values of the diagram are, against what the
 * report says and what Hückel theory gives for benzene, butadiene and the
 * allyl radical; that every number is SVG text; and the text they carry kept
 * to what XML can hold.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <regex>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "pimol/engine/huckel.h"
#include "pimol/molecule/molecule_input.h"
#include "pimol/molecule/parameters.h"
#include "pimol/molecule/pi_system.h"
#include "pimol/molecule/layout_bound.h"
#include "pimol/pictures/level_diagram.h"
#include "pimol/pictures/molecular_diagram.h"
#include "pimol/pictures/orbital_pictures.h"
#include "pimol/pictures/picture_set.h"
#include "pimol/pictures/svg.h"
#include "pimol/results/orbital_basis.h"
#include "pimol/transcript/transcript.h"
#include "tests/pimol/svg_elements.h"
#include "tests/pimol/test_files.h"

namespace {

namespace fs = std::filesystem;
using svgtest::Element;
using svgtest::elements;

// The orbitals as the pictures draw them: each degenerate level in its fixed basis.
std::vector<pimol::PictureOrbital> inDrawnBasis(std::vector<pimol::PictureOrbital> orbitals, const pimol::Decimals& decimals) {
    pimol::chooseDegenerateBasis(orbitals, decimals);
    return orbitals;
}

pimol::PinetResults pinetCase(const std::string& name) {
    return std::get<pimol::PinetResults>(
        pimol::readTranscript(pimoltest::fileText(fs::path(TRANSCRIPT_CASES) / "pinet" / name)));
}

std::vector<pimol::PictureCompound> compoundsOf(const pimol::PinetResults& run) {
    return pimol::transcriptCompounds(run, pimol::transcriptViews(run));
}

std::string fourDecimals(double value) {
    char printed[32];
    std::snprintf(printed, sizeof printed, "%.4f", value);
    return printed;
}

// The same as the pictures write it: a negative value with a true minus sign.
std::string shownFourDecimals(double value) {
    std::string printed = fourDecimals(value);
    if (printed.starts_with('-')) printed.replace(0, 1, "\xe2\x88\x92");
    return printed;
}

// The energy at height y, from the axis's marked values.
double energyAt(const std::string& svg, double y) {
    std::vector<Element> ticks = elements(svg, "line", "tick");
    EXPECT_GE(ticks.size(), 2u);
    const Element& a = ticks.front();
    const Element& b = ticks.back();
    double va = std::stod(a.get("data-value")), vb = std::stod(b.get("data-value"));
    return va + (y - a.number("y1")) * (vb - va) / (b.number("y1") - a.number("y1"));
}

struct LevelSet {
    double energy;
    int levels;
    int filled;
};

// Levels grouped by height, lowest energy first.
std::vector<LevelSet> levelSets(const std::string& svg) {
    std::map<double, LevelSet, std::greater<>> byHeight;  // larger y is lower
    for (const Element& level : elements(svg, "line", "level")) {
        EXPECT_EQ(level.number("y1"), level.number("y2")) << "a level is horizontal";
        LevelSet& set = byHeight.try_emplace(level.number("y1"), LevelSet{energyAt(svg, level.number("y1")), 0, 0}).first->second;
        ++set.levels;
        set.filled += level.hasClass("filled");
    }
    std::vector<LevelSet> sets;
    for (auto& [y, set] : byHeight) sets.push_back(set);
    return sets;
}

// An electron's shaft is its path's first segment, "M x y1 L x y2".
struct Shaft {
    double x, top, bottom;
};

Shaft shaftOf(const Element& electron) {
    std::istringstream path(electron.get("d"));
    std::string m, l;
    double x, y1, x2, y2;
    path >> m >> x >> y1 >> l >> x2 >> y2;
    return {x, std::min(y1, y2), std::max(y1, y2)};
}

// The electrons on a level's line.
std::vector<Element> electronsOn(const std::string& svg, const Element& level) {
    std::vector<Element> on;
    for (const Element& electron : elements(svg, "path", "electron")) {
        Shaft shaft = shaftOf(electron);
        double y = level.number("y1");
        if (shaft.x > level.number("x1") && shaft.x < level.number("x2") && shaft.top < y && shaft.bottom > y) on.push_back(electron);
    }
    return on;
}

TEST(LevelDiagram, BenzeneHasOneTwoTwoOneLevelsAtMinusTwoMinusOneOneTwoWithThreeFilled) {
    const std::string svg = pimol::compoundPictures(compoundsOf(pinetCase("benzene.out"))).at(0).levels.svg;
    std::vector<LevelSet> sets = levelSets(svg);
    const LevelSet expected[] = {{-2, 1, 1}, {-1, 2, 2}, {1, 2, 0}, {2, 1, 0}};
    ASSERT_EQ(sets.size(), std::size(expected));
    for (size_t i = 0; i < sets.size(); ++i) {
        EXPECT_NEAR(sets[i].energy, expected[i].energy, 0.01) << "set " << i;
        EXPECT_EQ(sets[i].levels, expected[i].levels) << "set " << i;
        EXPECT_EQ(sets[i].filled, expected[i].filled) << "set " << i;
    }
    // Two electrons, one of each spin, on each filled level and on nothing else.
    EXPECT_EQ(elements(svg, "path", "electron").size(), 6u);
    EXPECT_EQ(elements(svg, "path", "up").size(), 3u);
    for (const Element& level : elements(svg, "line", "level"))
        EXPECT_EQ(electronsOn(svg, level).size(), level.hasClass("filled") ? 2u : 0u) << "orbital " << level.get("data-orbital");
    // HOMO on the label of the filled pair at -1, LUMO on that of the empty pair at +1.
    std::map<std::string, std::string> labelOf;
    for (const Element& label : elements(svg, "text", "level-label"))
        for (const char* role : {"HOMO", "LUMO"})
            if (label.text.find(role) != std::string::npos) labelOf[role] = label.text;
    EXPECT_TRUE(labelOf["HOMO"].starts_with("\xe2\x88\x92" "1.0000  (2, 3)")) << labelOf["HOMO"];
    EXPECT_TRUE(labelOf["LUMO"].starts_with("1.0000  (4, 5)")) << labelOf["LUMO"];
    // The axis marks its values with the true minus sign of its "E \xe2\x88\x92 alpha", not a hyphen.
    std::set<std::string> ticks;
    for (const Element& tick : elements(svg, "text", "tick-label")) ticks.insert(tick.text);
    EXPECT_EQ(ticks, (std::set<std::string>{"\xe2\x88\x92" "2", "\xe2\x88\x92" "1", "0", "1", "2"}));
}

struct Box {
    double left, top, right, bottom;
    bool meets(const Box& other) const {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
};

// A label's box: DejaVu Sans digits are 0.636 em wide; the glyphs reach a
// font size above the baseline and a quarter of it below.
Box labelBox(const Element& label) {
    double characters = 0;
    for (char c : label.text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    const double size = label.number("font-size"), x = label.number("x"), y = label.number("y");
    return {x, y - size, x + 0.64 * size * characters, y + 0.25 * size};
}

// Pyridine's -1.0000 and -1.1672 and perylene's -1.5321 and -1.5936 stand
// close: no label box meets another label or an electron, no two electrons
// of different levels meet, and each label's leader line runs from its level.
TEST(LevelDiagram, LabelsAndElectronsOfCloseLevelsNeverMeet) {
    for (const char* name : {"pyridine.out", "perylene.out", "naphthalene.out", "chain-eleven.out"}) {
        for (const pimol::CompoundPictures& pictures : pimol::compoundPictures(compoundsOf(pinetCase(name)))) {
            SCOPED_TRACE(pictures.levels.name);
            const std::string& svg = pictures.levels.svg;
            std::vector<Box> labels, electrons;
            for (const Element& label : elements(svg, "text", "level-label")) labels.push_back(labelBox(label));
            for (const Element& electron : elements(svg, "path", "electron")) {
                Shaft shaft = shaftOf(electron);
                electrons.push_back({shaft.x - 3, shaft.top, shaft.x + 3, shaft.bottom});
            }
            for (size_t i = 0; i < labels.size(); ++i) {
                for (size_t j = i + 1; j < labels.size(); ++j) EXPECT_FALSE(labels[i].meets(labels[j])) << "labels " << i << ", " << j;
                for (const Box& electron : electrons) EXPECT_FALSE(labels[i].meets(electron)) << "label " << i;
            }
            for (size_t i = 0; i < electrons.size(); ++i)
                for (size_t j = i + 1; j < electrons.size(); ++j) EXPECT_FALSE(electrons[i].meets(electrons[j])) << "electrons " << i << ", " << j;
            // Every leader starts at the height of a level and ends at its label's middle.
            std::vector<Element> leaders = elements(svg, "line", "leader");
            ASSERT_EQ(leaders.size(), labels.size());
            std::set<double> levelHeights;
            for (const Element& level : elements(svg, "line", "level")) levelHeights.insert(level.number("y1"));
            for (size_t i = 0; i < leaders.size(); ++i) {
                EXPECT_EQ(levelHeights.count(leaders[i].number("y1")), 1u) << "leader " << i;
                EXPECT_NEAR(leaders[i].number("y2"), (labels[i].top + labels[i].bottom) / 2, 3) << "leader " << i;
            }
        }
    }
}

// The two levels of each of benzene's degenerate pairs stand side by side at
// one height, equally long, apart by a gap: neither hides the other.
TEST(LevelDiagram, DegenerateLevelsStandSideBySideWithAGap) {
    std::vector<pimol::CompoundPictures> pictures = pimol::compoundPictures(compoundsOf(pinetCase("benzene.out")));
    std::map<double, std::vector<Element>> byHeight;
    for (const Element& level : elements(pictures.at(0).levels.svg, "line", "level")) byHeight[level.number("y1")].push_back(level);
    int pairs = 0;
    for (auto& [y, levels] : byHeight) {
        if (levels.size() != 2) continue;
        ++pairs;
        std::sort(levels.begin(), levels.end(), [](const Element& a, const Element& b) { return a.number("x1") < b.number("x1"); });
        double leftLength = levels[0].number("x2") - levels[0].number("x1");
        double rightLength = levels[1].number("x2") - levels[1].number("x1");
        EXPECT_GT(leftLength, 0) << "at y " << y;
        EXPECT_DOUBLE_EQ(leftLength, rightLength) << "at y " << y;
        EXPECT_GT(levels[1].number("x1") - levels[0].number("x2"), 0) << "the pair at y " << y << " touches";
    }
    EXPECT_EQ(pairs, 2);
}

// Naphthalene's levels, an alternant's, stand in one column, none beside
// another (its -1.0000 is close to -1.3028, not degenerate with it), and mirror
// about alpha, bonding and antibonding alike: each level at x and its partner
// at -x are as far from the zero line, and so are their labels.
TEST(LevelDiagram, CloseLevelsStayInOneColumnAndAnAlternantsLevelsMirror) {
    const std::string svg = pimol::compoundPictures(compoundsOf(pinetCase("naphthalene.out"))).at(0).levels.svg;
    const std::vector<Element> levels = elements(svg, "line", "level");
    ASSERT_EQ(levels.size(), 10u);
    for (const Element& level : levels) {
        EXPECT_EQ(level.number("x1"), levels[0].number("x1")) << "orbital " << level.get("data-orbital");
        EXPECT_EQ(level.number("x2"), levels[0].number("x2")) << "orbital " << level.get("data-orbital");
    }
    double zero = 0;
    for (const Element& tick : elements(svg, "line", "tick"))
        if (tick.get("data-value") == "0") zero = tick.number("y1");
    ASSERT_GT(zero, 0);
    std::map<int, double> levelY, labelMiddle;  // by orbital number; orbital k pairs with 11 - k
    for (const Element& level : levels) levelY[std::stoi(level.get("data-orbital"))] = level.number("y1");
    for (const Element& label : elements(svg, "text", "level-label")) {
        const int number = std::stoi(label.text.substr(label.text.find('(') + 1));
        // A text's middle stands half its ascent less its descent above the baseline.
        labelMiddle[number] = label.number("y") - (pimol::FONT_ASCENT - pimol::FONT_DESCENT) / 2 * label.number("font-size");
    }
    ASSERT_EQ(labelMiddle.size(), 10u);
    for (int k = 1; k <= 5; ++k) {
        EXPECT_NEAR(levelY[k] - zero, zero - levelY[11 - k], 0.15) << "orbitals " << k << " and " << 11 - k;
        EXPECT_NEAR(labelMiddle[k] - zero, zero - labelMiddle[11 - k], 0.15) << "labels of " << k << " and " << 11 - k;
    }
}

// The allyl radical: the SOMO at alpha carries one arrow and is named, with
// no HOMO; a degenerate level sharing three electrons between two orbitals
// has them written, and no arrows.
TEST(LevelDiagram, ShowsSinglyAndPartlyFilledOrbitals) {
    const double root2 = std::sqrt(2.0);
    std::string allyl = pimol::levelDiagramSvg({{1, -root2, 2.0, 0}, {2, 0, 1.0, 1.0}, {3, root2, 0.0, 0}}, "allyl");
    std::vector<Element> levels = elements(allyl, "line", "level");
    ASSERT_EQ(levels.size(), 3u);
    const Element& somo = levels[1];
    EXPECT_TRUE(somo.hasClass("single"));
    std::vector<Element> on = electronsOn(allyl, somo);
    ASSERT_EQ(on.size(), 1u);
    EXPECT_TRUE(on[0].hasClass("up"));
    std::string roles;
    for (const Element& role : elements(allyl, "tspan", "frontier")) roles += role.text + " ";
    EXPECT_EQ(roles, "SOMO LUMO ");

    std::string shared = pimol::levelDiagramSvg({{1, -2, 2.0, 0}, {2, -1, 1.5, 0.5}, {3, -1, 1.5, 0.5}, {4, 2, 0.0, 0}}, "shared");
    EXPECT_EQ(elements(shared, "line", "partly").size(), 2u);
    EXPECT_EQ(elements(shared, "path", "electron").size(), 2u) << "the pair on the lowest level only";
    bool written = false;
    for (const Element& label : elements(shared, "text", "level-label"))
        written = written || label.text.find("1.500 electrons each") != std::string::npos;
    EXPECT_TRUE(written);
}

TEST(LevelDiagram, RootsHaveNoElectronsAndNoFrontierOrbitals) {
    std::string svg = pimol::levelDiagramSvg(
        {{1, 1.618034, std::nullopt, 0}, {2, -1.618034, std::nullopt, 0}, {3, 0.618034, std::nullopt, 0}, {4, -0.618034, std::nullopt, 0}},
        "roots");
    std::vector<LevelSet> sets = levelSets(svg);
    ASSERT_EQ(sets.size(), 4u);
    EXPECT_NEAR(sets[0].energy, -1.618, 0.01);
    EXPECT_NEAR(sets[3].energy, 1.618, 0.01);
    EXPECT_TRUE(elements(svg, "path", "electron").empty());
    EXPECT_TRUE(elements(svg, "tspan", "frontier").empty());
}

// A root far from the others (a matrix element typed as 1.0E+15) still gives
// a handful of marks, and both roots stand on the axis they span.
TEST(LevelDiagram, MarksAWideSpanWithAFewRoundSteps) {
    std::string svg = pimol::levelDiagramSvg({{1, 0.9999999e15, std::nullopt, 0}, {2, -99.99999, std::nullopt, 0}}, "roots");
    std::vector<Element> ticks = elements(svg, "line", "tick");
    EXPECT_GE(ticks.size(), 2u);
    EXPECT_LE(ticks.size(), 12u);
    std::vector<LevelSet> sets = levelSets(svg);
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_NEAR(sets[1].energy, 0.9999999e15, 1e9);
}

// RDKit's lobe of the RDKit atom K: <ellipse class='atom-K'>.
std::map<int, Element> lobesByAtom(const std::string& svg) {
    std::map<int, Element> lobes;
    for (const Element& ellipse : elements(svg, "ellipse")) {
        const std::string cls = ellipse.get("class");
        if (cls.starts_with("atom-")) lobes.emplace(std::stoi(cls.substr(5)) + 1, ellipse);
    }
    return lobes;
}

// The red, green and blue of a fill "#RRGGBBAA".
std::array<int, 3> fillOf(const Element& element) {
    const std::string style = element.get("style");
    const size_t at = style.find("fill:#");
    EXPECT_NE(at, std::string::npos) << style;
    return {std::stoi(style.substr(at + 6, 2), nullptr, 16), std::stoi(style.substr(at + 8, 2), nullptr, 16),
            std::stoi(style.substr(at + 10, 2), nullptr, 16)};
}

// Each atom's place in RDKit's drawing: the ends of its bonds' paths.
std::map<int, std::pair<double, double>> atomPlaces(const std::string& svg) {
    std::map<int, std::pair<double, double>> places;
    const std::regex bond("<path class='bond-\\d+ atom-(\\d+) atom-(\\d+)' d='M ([\\d.]+),([\\d.]+) L ([\\d.]+),([\\d.]+)'");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), bond); it != std::sregex_iterator(); ++it) {
        places.try_emplace(std::stoi((*it)[1]) + 1, std::stod((*it)[3]), std::stod((*it)[4]));
        places.try_emplace(std::stoi((*it)[2]) + 1, std::stod((*it)[5]), std::stod((*it)[6]));
    }
    return places;
}

// Butadiene's orbital k changes sign k - 1 times along the chain; every lobe
// sits on its atom, its colour says its sign (one blue, one orange for all)
// and its radius is in proportion to |c|, so its area to c^2.
TEST(OrbitalPictures, LobeColourFollowsTheSignAndAreaTheSquareOfTheCoefficient) {
    const pimol::PictureCompound butadiene = compoundsOf(pinetCase("butadiene.out")).at(0);
    ASSERT_EQ(butadiene.result.orbitals.size(), 4u);
    std::set<std::array<int, 3>> positiveFills, negativeFills;
    const pimol::CompoundPictures pictures = pimol::compoundPictures(butadiene);
    for (const pimol::PictureOrbital& orbital : butadiene.result.orbitals) {
        SCOPED_TRACE("orbital " + std::to_string(orbital.number));
        const std::string& svg = pictures.orbitals.at(static_cast<size_t>(orbital.number - 1)).svg;
        std::map<int, Element> lobes = lobesByAtom(svg);
        ASSERT_EQ(lobes.size(), 4u);
        std::map<int, std::pair<double, double>> places = atomPlaces(svg);
        int changes = 0;
        double radiusPerCoefficient = lobes.at(1).number("rx") / std::abs(orbital.coefficients[0]);
        for (auto& [atom, lobe] : lobes) {
            const double c = orbital.coefficients[atom - 1];
            (c > 0 ? positiveFills : negativeFills).insert(fillOf(lobe));
            if (atom > 1) changes += (c > 0) != (orbital.coefficients[atom - 2] > 0);
            EXPECT_EQ(lobe.number("rx"), lobe.number("ry")) << "a circle";
            EXPECT_NEAR(lobe.number("rx"), radiusPerCoefficient * std::abs(c), 0.1) << "atom " << atom;
            EXPECT_NEAR(lobe.number("cx"), places.at(atom).first, 0.11) << "atom " << atom;
            EXPECT_NEAR(lobe.number("cy"), places.at(atom).second, 0.11) << "atom " << atom;
        }
        EXPECT_EQ(changes, orbital.number - 1);
    }
    // One fill for every positive lobe, another for every negative one.
    ASSERT_EQ(positiveFills.size(), 1u);
    ASSERT_EQ(negativeFills.size(), 1u);
    const std::array<int, 3> blue = *positiveFills.begin(), orange = *negativeFills.begin();
    EXPECT_GT(blue[2], blue[0]) << "positive is blue";
    EXPECT_GT(orange[0], orange[2]) << "negative is orange";
}

// Every orbital picture of a compound is one size at one scale, whatever its
// title: benzene's six, two of them named HOMO and two LUMO (each orbital of
// the degenerate level, as the JSON names them), and pyridine's (after its
// parent, benzene), whose HOMO and LUMO are single orbitals. A lobe's radius per unit of |c| is the same in
// all of them.
TEST(OrbitalPictures, AreOneSizeAtOneScaleAndNameEveryOrbitalOfAFrontierLevel) {
    for (const char* name : {"benzene.out", "pyridine.out"}) {
        for (const pimol::PictureCompound& compound : compoundsOf(pinetCase(name))) {
            const pimol::CompoundPictures pictures = pimol::compoundPictures(compound);
            const std::vector<pimol::PictureOrbital> drawn = inDrawnBasis(compound.result.orbitals, compound.result.decimals);
            std::set<std::pair<std::string, std::string>> sizes;
            std::vector<double> radiusPerCoefficient;
            std::map<std::string, std::set<int>> named;
            for (size_t k = 0; k < pictures.orbitals.size(); ++k) {
                const std::string& svg = pictures.orbitals[k].svg;
                const Element root = elements(svg, "svg").at(0);
                sizes.insert({root.get("width"), root.get("height")});
                for (const auto& [atom, lobe] : lobesByAtom(svg)) {
                    const double c = std::abs(drawn[k].coefficients.at(size_t(atom - 1)));
                    if (c > 0.2) radiusPerCoefficient.push_back(lobe.number("rx") / c);  // radii carry a tenth of a pixel
                }
                for (const Element& title : elements(svg, "text", "title"))
                    for (const char* role : {"HOMO", "LUMO", "SOMO"})
                        if (title.text.find(role) != std::string::npos) named[role].insert(drawn[k].number);
            }
            SCOPED_TRACE(pictures.orbitals.at(0).name);
            EXPECT_EQ(sizes.size(), 1u) << "one size";
            const auto [least, most] = std::minmax_element(radiusPerCoefficient.begin(), radiusPerCoefficient.end());
            EXPECT_LT(*most - *least, 0.01 * *most) << "one scale";
            if (compound.compound == 1)  // benzene, or pyridine's parent, which is benzene
                EXPECT_EQ(named, (std::map<std::string, std::set<int>>{{"HOMO", {2, 3}}, {"LUMO", {4, 5}}}));
            else
                EXPECT_EQ(named, (std::map<std::string, std::set<int>>{{"HOMO", {3}}, {"LUMO", {4}}}));
        }
    }
}

// A coefficient printed as zero, of either sign, has no lobe at all: pyridine's
// orbital 3 has its node through atoms 1 and 4, and a butadiene orbital made by
// hand holds a 0.0 and a -0.0. A lobe's colour gives its sign, blue positive
// and orange (more red than blue) negative.
TEST(OrbitalPictures, AZeroCoefficientOfEitherSignDrawsNoLobeAndEachSignTakesItsColour) {
    const pimol::PictureCompound pyridine = compoundsOf(pinetCase("pyridine.out")).at(1);
    const pimol::PictureCompound butadiene = compoundsOf(pinetCase("butadiene.out")).at(0);
    const pimol::PictureOrbital signedZeros{2, -0.618, 2, 0, {0.6, 0.0, -0.0, -0.6}};
    struct Case {
        std::string what;
        const pimol::Depiction* depiction;
        pimol::PictureOrbital orbital;
        std::set<int> lobed;  // the atoms with a lobe
    };
    const std::vector<Case> cases = {
        {"pyridine's orbital 3", &pyridine.depiction, pyridine.result.orbitals.at(2), {2, 3, 5, 6}},
        {"0.0 and -0.0", &butadiene.depiction, signedZeros, {1, 4}},
    };
    ASSERT_EQ(pyridine.result.orbitals.at(2).coefficients[0], 0.0);
    ASSERT_EQ(pyridine.result.orbitals.at(2).coefficients[3], 0.0);
    for (const Case& c : cases) {
        std::map<int, Element> lobes = lobesByAtom(pimol::orbitalSvg(*c.depiction, c.orbital, "", pimol::orbitalFrame({c.orbital}, {""})));
        std::set<int> atoms;
        for (auto& [atom, lobe] : lobes) {
            atoms.insert(atom);
            const std::array<int, 3> fill = fillOf(lobe);  // red, green, blue
            if (c.orbital.coefficients.at(static_cast<std::size_t>(atom - 1)) > 0)
                EXPECT_GT(fill[2], fill[0]) << c.what << ": the positive lobe of atom " << atom;
            else
                EXPECT_GT(fill[0], fill[2]) << c.what << ": the negative lobe of atom " << atom;
        }
        EXPECT_EQ(atoms, c.lobed) << c.what;
    }
}

// Benzene's degenerate pairs come from the diagonaliser in some mixture;
// drawn, they are the level's fixed basis: any rotation of the pair gives the
// same two vectors, orthonormal and in the level. The first is the level's
// part of atom 1, so its c1 is the square root of the level's weight at atom
// 1, sum_k c_1k^2 = 2/6 (the pair holds a third of each atom), and the
// second, orthogonal to it in the level, has c1 = 0.
TEST(DegenerateOrbitals, AreDrawnInABasisFixedByTheLevelAlone) {
    const pimol::PictureCompound benzene = compoundsOf(pinetCase("benzene.out")).at(0);
    std::vector<pimol::PictureOrbital> pair(benzene.result.orbitals.begin() + 1, benzene.result.orbitals.begin() + 3);
    const std::vector<pimol::PictureOrbital> fixed = inDrawnBasis(pair, pimol::PRINTED_DECIMALS);
    EXPECT_NEAR(fixed[0].coefficients[0], std::sqrt(1.0 / 3), 2e-4);
    EXPECT_EQ(fixed[1].coefficients[0], 0.0);
    for (double angle : {0.3, 1.2, 2.5}) {
        std::vector<pimol::PictureOrbital> rotated = pair;
        for (size_t r = 0; r < 6; ++r) {
            const double a = pair[0].coefficients[r], b = pair[1].coefficients[r];
            rotated[0].coefficients[r] = std::cos(angle) * a - std::sin(angle) * b;
            rotated[1].coefficients[r] = std::sin(angle) * a + std::cos(angle) * b;
        }
        const std::vector<pimol::PictureOrbital> again = inDrawnBasis(rotated, pimol::PRINTED_DECIMALS);
        for (size_t k = 0; k < 2; ++k)
            for (size_t r = 0; r < 6; ++r) EXPECT_NEAR(again[k].coefficients[r], fixed[k].coefficients[r], 2e-4) << angle;
    }
    for (size_t k = 0; k < 2; ++k) {
        double norm = 0, cross = 0, inLevel = 0;
        for (size_t r = 0; r < 6; ++r) {
            norm += fixed[k].coefficients[r] * fixed[k].coefficients[r];
            cross += fixed[0].coefficients[r] * fixed[1].coefficients[r];
        }
        for (const pimol::PictureOrbital& original : pair) {
            double along = 0;
            for (size_t r = 0; r < 6; ++r) along += original.coefficients[r] * fixed[k].coefficients[r];
            inLevel += along * along;
        }
        EXPECT_NEAR(norm, 1, 1e-4);
        EXPECT_NEAR(cross, 0, 1e-4);
        EXPECT_NEAR(inLevel, 1, 1e-4) << "vector " << k << " lies in the level";
    }
}

// The pictures draw a degenerate level in the basis its result holds, by the
// one rule the engine follows: a computed result's orbitals are drawn bit for
// bit as calc's JSON gives them (C60's triply degenerate level 2 to 4 has a
// pivot of only 0.084 on atom 2, which a coarser clear-cut once passed over,
// drawing other vectors than the JSON's), and pinet's printed benzene comes
// out as the engine's benzene to the printed decimals in its two pairs (a
// single orbital keeps the sign pinet printed).
TEST(DegenerateOrbitals, AreDrawnInTheBasisTheEngineGivesThem) {
    const pimol::ParameterTable table = pimol::readParameterTable(PARAMETER_TABLE);
    auto computed = [&](const char* smiles) {
        pimol::Molecule molecule = pimol::readSmiles(smiles);
        return pimol::computeHuckel(pimol::perceivePiSystem(molecule.plain, molecule.name, table));
    };
    const char* c60 =
        "c12c3c4c5c1c1c6c7c2c2c8c3c3c9c4c4c%10c5c5c1c1c6c6c%11c7c2c2c7c8c3c3c8c9c4c4c9c%10c5c5c1c1c6c6c%11"
        "c2c2c7c3c3c8c4c4c9c5c1c1c6c2c3c41";
    for (const char* smiles : {"c1ccccc1", c60}) {
        const pimol::CompoundResult result = computed(smiles);
        const std::vector<pimol::PictureOrbital> drawn = inDrawnBasis(result.orbitals, result.decimals);
        for (size_t k = 0; k < drawn.size(); ++k)
            EXPECT_EQ(drawn[k].coefficients, result.orbitals[k].coefficients) << smiles << ", orbital " << k + 1;
    }
    const pimol::CompoundResult benzene = computed("c1ccccc1");
    const pimol::PictureCompound printed = compoundsOf(pinetCase("benzene.out")).at(0);
    const std::vector<pimol::PictureOrbital> drawn = inDrawnBasis(printed.result.orbitals, printed.result.decimals);
    for (size_t k = 1; k <= 4; ++k)
        for (size_t r = 0; r < 6; ++r)
            EXPECT_NEAR(drawn[k].coefficients[r], benzene.orbitals[k].coefficients[r], 2e-5)
                << "orbital " << k + 1 << ", atom " << r + 1;
}

// Every molecule picture numbers its pi atoms in SVG text (RDKit draws
// without FreeType: no glyph outlines, and the digits of 10 are one text).
TEST(PictureText, EveryMoleculePictureNumbersItsAtomsInSvgText) {
    for (const char* name : {"pyridine.out", "naphthalene.out"}) {
        pimol::PinetResults run = pinetCase(name);
        const int atoms = run.molecules[0].orbitalCount;
        for (const pimol::CompoundPictures& compound : pimol::compoundPictures(compoundsOf(run))) {
            std::vector<const pimol::Picture*> pictures = {&compound.structure, &compound.diagram};
            for (const pimol::Picture& orbital : compound.orbitals) pictures.push_back(&orbital);
            for (const pimol::Picture* picture : pictures) {
                SCOPED_TRACE(picture->name);
                std::multiset<std::string> texts;
                for (const Element& text : elements(picture->svg, "text")) texts.insert(text.text);
                for (int atom = 1; atom <= atoms; ++atom) EXPECT_EQ(texts.count(std::to_string(atom)), 1u) << "atom " << atom;
                for (const Element& path : elements(picture->svg, "path")) {
                    const std::string cls = path.get("class");
                    if (cls.find("atom-") != std::string::npos) {
                        EXPECT_NE(cls.find("bond-"), std::string::npos) << "a glyph drawn as a path";
                    }
                }
            }
        }
    }
}

// Pyridine's net charges, from a bare transcript, are the printed 1 - q
// (every atom a carbon giving one electron), each beside its atom; the bond orders stand at their bonds'
// middles; the free valences point away from the ring.
TEST(MolecularDiagram, PutsNetChargesByTheAtomsBondOrdersOnTheBondsAndFreeValencesOutside) {
    pimol::PinetResults pyridine = pinetCase("pyridine.out");
    const pimol::PrintedCompound& printed = pyridine.molecules[0].compounds[1];
    const pimol::PictureCompound compound = compoundsOf(pyridine).at(1);
    std::string svg = pimol::molecularDiagramSvg(compound, "pyridine");
    std::map<int, std::pair<double, double>> places = atomPlaces(svg);
    ASSERT_EQ(places.size(), 6u);
    double middleX = 0, middleY = 0;
    for (auto& [atom, at] : places) middleX += at.first / 6, middleY += at.second / 6;
    std::vector<Element> charges = elements(svg, "text", "charge");
    ASSERT_EQ(charges.size(), 6u);
    const double bond = std::hypot(places[1].first - places[2].first, places[1].second - places[2].second);
    for (const Element& charge : charges) {
        int atom = std::stoi(charge.get("data-atom"));
        const double value = printed.charges[atom - 1];
        EXPECT_EQ(charge.text, (value > 0 ? "+" : "") + shownFourDecimals(value)) << "atom " << atom;
        auto [x, y] = places[atom];
        EXPECT_LT(std::hypot(charge.number("x") - x, charge.number("y") - 4 - y), 0.5 * bond) << "atom " << atom;
    }
    std::vector<Element> orders = elements(svg, "text", "bond-order");
    ASSERT_EQ(orders.size(), 6u);
    std::set<std::string> ring = {"1-2", "2-3", "3-4", "4-5", "5-6", "1-6"};
    for (const Element& order : orders) {
        const std::string pair = order.get("data-bond");
        EXPECT_EQ(ring.count(pair), 1u) << pair;
        int i = std::stoi(pair), j = std::stoi(pair.substr(pair.find('-') + 1));
        EXPECT_EQ(order.text, fourDecimals(printed.bondOrders[i - 1][j - 1]));
        double x = (places[i].first + places[j].first) / 2, y = (places[i].second + places[j].second) / 2;
        // Near its bond's middle, where the charges' true minus signs leave it room.
        EXPECT_LT(std::hypot(order.number("x") - x, order.number("y") - 4 - y), 0.3 * bond) << pair;
    }
    std::vector<Element> arrows = elements(svg, "line", "free-valence");
    ASSERT_EQ(arrows.size(), 6u) << "a bare transcript's atoms are all carbons";
    for (const Element& arrow : arrows) {
        auto [x, y] = places[std::stoi(arrow.get("data-atom"))];
        double from = std::hypot(arrow.number("x1") - middleX, arrow.number("y1") - middleY);
        double to = std::hypot(arrow.number("x2") - middleX, arrow.number("y2") - middleY);
        EXPECT_GT(from, std::hypot(x - middleX, y - middleY)) << "starts outside its atom";
        EXPECT_GT(to, from) << "points away from the ring";
    }
    for (const Element& valence : elements(svg, "text", "free-valence-value"))
        EXPECT_EQ(valence.text, fourDecimals(printed.freeValences[std::stoi(valence.get("data-atom")) - 1]));
    EXPECT_FALSE(elements(svg, "text", "caption").empty());
}

// Pyrrole's nitrogen gives two electrons: its net charge is 2 - q =
// (1 - q) + 1, so the printed -0.7196 is +0.2804, and it has no free-valence arrow.
TEST(MolecularDiagram, NetChargeCountsTheElectronsEachAtomGives) {
    pimol::PinetResults pyrrole = pinetCase("pyrrole.out");
    std::vector<pimol::MoleculeView> views = pimol::transcriptViews(pyrrole);
    views[0].atoms.assign(5, {"C", "C", 1, 0, 0});
    views[0].atoms[0] = {"N", "N2", 2, 0, 1.5};
    const pimol::PictureCompound compound = pimol::transcriptCompounds(pyrrole, views).at(0);
    EXPECT_NEAR(compound.result.atoms[0].netCharge, 0.2804, 1e-9);
    EXPECT_FALSE(compound.result.atoms[0].freeValence);
    std::string svg = pimol::molecularDiagramSvg(compound, "pyrrole");
    std::map<std::string, std::string> chargeOf;
    for (const Element& charge : elements(svg, "text", "charge")) chargeOf[charge.get("data-atom")] = charge.text;
    EXPECT_EQ(chargeOf["1"], "+0.2804");
    EXPECT_EQ(chargeOf["2"], "\xe2\x88\x92" "0.0346");
    EXPECT_EQ(elements(svg, "line", "free-valence").size(), 4u);
}

// Benzene's carbons are all at zero: the diagram writes them lightly.
TEST(MolecularDiagram, WritesZeroChargesLightly) {
    std::string svg = pimol::molecularDiagramSvg(compoundsOf(pinetCase("benzene.out")).at(0), "benzene");
    std::vector<Element> charges = elements(svg, "text", "charge");
    ASSERT_EQ(charges.size(), 6u);
    for (const Element& charge : charges) {
        EXPECT_TRUE(charge.hasClass("zero"));
        EXPECT_EQ(charge.text, "0.0000");
    }
}

// The allyl radical from pimol's own engine, made by hand: one unpaired
// electron in the orbital (1, 0, -1)/sqrt 2, so spin densities 1/2, 0, 1/2.
TEST(MolecularDiagram, ShowsSpinDensitiesOfAnOpenShell) {
    pimol::MoleculeView view;
    view.name = view.heading = "allyl";
    view.depiction = view.parent = pimol::depictConnectivity({{0}, {1, 0}, {0, 1, 0}});
    const double half = std::sqrt(0.5);
    pimol::CompoundResult allyl;
    allyl.electrons = 3;
    allyl.multiplicity = 2;
    allyl.orbitals = {{1, -std::sqrt(2.0), 2, 0, {0.5, half, 0.5}}, {2, 0, 1, 1, {half, 0, -half}}, {3, std::sqrt(2.0), 0, 0, {0.5, -half, 0.5}}};
    for (int atom = 1; atom <= 3; ++atom)
        allyl.atoms.push_back({.number = atom, .element = "C", .type = "C", .electrons = 1, .formalCharge = 0, .h = 0.0,
                               .source = {}, .density = 1.0, .netCharge = 0.0, .freeValence = std::nullopt,
                               .spinDensity = atom == 2 ? 0.0 : 0.5, .pinetCharge = std::nullopt});
    allyl.bonds = {{1, 2, 1, half, {}}, {2, 3, 1, half, {}}};
    const pimol::CompoundPictures pictures = pimol::compoundPictures(pimol::calcCompound(allyl, view, 1));
    std::map<std::string, std::string> spinOf;
    for (const Element& spin : elements(pictures.diagram.svg, "text", "spin-density")) spinOf[spin.get("data-atom")] = spin.text;
    EXPECT_EQ(spinOf, (std::map<std::string, std::string>{{"1", "0.5000"}, {"2", "0.0000"}, {"3", "0.5000"}}));
    bool spinCaption = false;
    for (const Element& caption : elements(pictures.diagram.svg, "text", "caption"))
        spinCaption = spinCaption || caption.text.find("spin densities") != std::string::npos;
    EXPECT_TRUE(spinCaption);
    EXPECT_EQ(elements(pictures.levels.svg, "line", "single").size(), 1u);
    EXPECT_EQ(pictures.orbitals.size(), 3u);
}

pimol::MoleculeView laidOutView(const char* smiles, const char* name) {
    const pimol::ParameterTable table = pimol::readParameterTable(PARAMETER_TABLE);
    pimol::Molecule molecule = pimol::readSmiles(smiles);
    const pimol::PiSystem system = pimol::perceivePiSystem(molecule.plain, molecule.name, table);
    return pimol::moleculeView(*molecule.graph, system, 1, name, true);
}

pimol::MoleculeView pyridineView() { return laidOutView("c1ccncc1", "pyridine"); }

// Pyrrole's parent, its NH made a CH, has no Kekule structure; it is laid out all the same.
TEST(CompoundHeading, AParentWithNoKekuleStructureIsLaidOutToo) {
    const pimol::MoleculeView pyrrole = laidOutView("c1cc[nH]c1", "pyrrole");
    EXPECT_EQ(pyrrole.parent.atoms.size(), 5u);
    EXPECT_EQ(pyrrole.parent.bonds.size(), 5u);
}

// The heading names what a derivative changes: the heteroatom of a molecule
// read by structure (c1ccncc1 has its N at atom 4), or the replacements of a
// bare transcript (this one's N is atom 1, its bonds given k = 1 again). Its
// parent is drawn all carbon.
TEST(CompoundHeading, NamesTheChangeAndTheParentIsDrawnAllCarbon) {
    pimol::PinetResults pyridine = pinetCase("pyridine.out");
    const pimol::MoleculeResult results = pimol::printedMoleculeResult(pyridine.molecules[0], {}, {});
    const pimol::CompoundResult& parent = results.piSystems[0].compounds[0];
    const pimol::CompoundResult& derivative = results.piSystems[0].compounds[1];
    const pimol::MoleculeView bare = pimol::transcriptViews(pyridine)[0], molecule = pyridineView();
    EXPECT_EQ(pimol::compoundHeading(parent, molecule), "parent compound (all carbon)");
    EXPECT_EQ(pimol::compoundHeading(derivative, molecule), "N at atom 4: h = 0.500, k = 1.000");
    EXPECT_EQ(pimol::compoundHeading(derivative, bare), "atom 1: h = 0.500; bond 1-2: k = 1.000; bond 1-6: k = 1.000");
    std::vector<pimol::CompoundPictures> pictures = pimol::compoundPictures(pimol::transcriptCompounds(pyridine, {molecule}));
    auto letters = [](const std::string& svg) {
        std::set<std::string> found;
        for (const Element& text : elements(svg, "text"))
            if (!text.text.empty() && std::isalpha(static_cast<unsigned char>(text.text[0]))) found.insert(text.text);
        return found;
    };
    EXPECT_EQ(letters(pictures[0].structure.svg).count("N"), 0u) << "the parent is benzene";
    EXPECT_EQ(letters(pictures[1].structure.svg).count("N"), 1u);
}

// Nothing of pimol's own is drawn past a picture's edges: every text (its
// width taken at 0.6 of its size a character) and every lobe lies inside,
// for molecules from a ring to perylene's twenty atoms.
TEST(PictureBounds, EveryTextAndLobeLiesInsideItsPicture) {
    for (const char* name : {"ethylene.out", "butadiene.out", "pyridine.out", "naphthalene.out", "perylene.out",
                             "phenalenyl.out", "chain-eleven.out"}) {
        const std::vector<pimol::CompoundPictures> compounds = pimol::compoundPictures(compoundsOf(pinetCase(name)));
        {
            for (const pimol::Picture* picture : pimol::allPictures(compounds)) {
                const std::string& svg = picture->svg;
                std::vector<Element> roots = elements(svg, "svg");
                ASSERT_EQ(roots.size(), 1u);
                const double width = roots[0].number("width"), height = roots[0].number("height");
                for (const Element& text : elements(svg, "text")) {
                    if (!text.get("transform").empty() || text.get("font-size").empty()) continue;  // the axis title; RDKit's own
                    double characters = 0;
                    for (char c : text.text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
                    double textWidth = 0.6 * text.number("font-size") * characters;
                    double x = text.number("x");
                    std::string anchor = text.get("text-anchor");
                    double left = anchor == "middle" ? x - textWidth / 2 : anchor == "end" ? x - textWidth : x;
                    EXPECT_GE(left, -1) << picture->name << ": " << text.text;
                    EXPECT_LE(left + textWidth, width + 1) << picture->name << ": " << text.text;
                    EXPECT_GE(text.number("y") - text.number("font-size"), -1) << picture->name << ": " << text.text;
                    EXPECT_LE(text.number("y"), height + 1) << picture->name << ": " << text.text;
                }
                for (const Element& lobe : elements(svg, "ellipse")) {
                    double r = lobe.number("rx"), cx = lobe.number("cx"), cy = lobe.number("cy");
                    EXPECT_TRUE(cx - r >= -1 && cx + r <= width + 1 && cy - r >= -1 && cy + r <= height + 1)
                        << name << " " << picture->name << " " << lobe.get("class");
                }
            }
        }
    }
}

// A chain of as many carbons as pimol lays out, one double bond in it, may be drawn; one
// carbon more is refused before any layout, with its size and the bound.
TEST(PictureBounds, MoleculesAreLaidOutUpToTheDrawingBound) {
    for (unsigned atoms : {pimol::MAX_DRAWN_ATOMS, pimol::MAX_DRAWN_ATOMS + 1}) {
        SCOPED_TRACE(atoms);
        pimol::Molecule chain = pimol::readSmiles("C=" + std::string(atoms - 1, 'C'));
        std::string reason;
        try {
            pimol::refuseOversizedDrawing(chain.graph->getNumAtoms());
        } catch (const pimol::Refusal& refusal) {
            reason = refusal.reason;
        }
        EXPECT_EQ(reason.empty(), atoms <= pimol::MAX_DRAWN_ATOMS);
        if (!reason.empty()) {
            EXPECT_NE(reason.find(std::to_string(atoms) + " atoms"), std::string::npos) << reason;
            EXPECT_NE(reason.find("at most " + std::to_string(pimol::MAX_DRAWN_ATOMS)), std::string::npos) << reason;
        }
    }
}

// Names come from outside (an SDF title, a transcript's compound name): the
// characters XML gives a meaning are escaped, and what no XML document may
// hold becomes U+FFFD, so one stray byte cannot spoil a picture or a page.
TEST(PictureText, IsEscapedAndKeptToWhatXmlCanHold) {
    const struct {
        std::string text;
        std::string escaped;
    } cases[] = {
        {"a<b & \"c\" 'd'>", "a&lt;b &amp; &quot;c&quot; &apos;d&apos;&gt;"},
        {"tab\tline\ncr\r", "tab\tline\ncr\r"},
        {"bell\x07 nul" + std::string(1, '\0') + " esc\x1b", "bell\uFFFD nul\uFFFD esc\uFFFD"},
        {"H\xc3\xbc" "ckel \xce\xb2 \xf0\x9f\x98\x80", "H\xc3\xbc" "ckel \xce\xb2 \xf0\x9f\x98\x80"},
        {"M\xfcller", "M\uFFFDller"},
        {"cut \xe2\x82", "cut \uFFFD"},
        {"\xef\xbf\xbe and \xef\xbf\xbf", "\uFFFD and \uFFFD"},
        {"\xed\xa0\x80", "\uFFFD\uFFFD\uFFFD"},
    };
    for (const auto& c : cases) EXPECT_EQ(pimol::xmlEscaped(c.text), c.escaped) << c.text;
}

}  // namespace
