/*
 * The pictures checked by their geometry: where the levels, the electrons,
 * the lobes and the labels of the diagram are, against what the report says
 * and what Hückel theory gives for benzene and butadiene; and the text they
 * carry kept to what XML can hold.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "pimol/pictures/level_diagram.h"
#include "pimol/pictures/molecular_diagram.h"
#include "pimol/pictures/orbital_pictures.h"
#include "pimol/pictures/picture_set.h"
#include "pimol/pictures/svg.h"
#include "pimol/transcript/transcript.h"
#include "tests/pimol/svg_elements.h"
#include "tests/pimol/test_files.h"

namespace {

namespace fs = std::filesystem;
using svgtest::Element;
using svgtest::elements;

pimol::PinetResults pinetCase(const std::string& name) {
    return std::get<pimol::PinetResults>(
        pimol::readTranscript(pimoltest::fileText(fs::path(TRANSCRIPT_CASES) / "pinet" / name)));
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

TEST(LevelDiagram, BenzeneHasOneTwoTwoOneLevelsAtMinusTwoMinusOneOneTwoWithThreeFilled) {
    pimol::PinetResults benzene = pinetCase("benzene.out");
    std::vector<pimol::CompoundPictures> pictures = pimol::compoundPictures(benzene, pimol::transcriptViews(benzene));
    ASSERT_EQ(pictures.size(), 1u);
    const std::string& svg = pictures[0].levels.svg;
    std::vector<LevelSet> sets = levelSets(svg);
    const LevelSet expected[] = {{-2, 1, 1}, {-1, 2, 2}, {1, 2, 0}, {2, 1, 0}};
    ASSERT_EQ(sets.size(), std::size(expected));
    for (size_t i = 0; i < sets.size(); ++i) {
        EXPECT_NEAR(sets[i].energy, expected[i].energy, 0.01) << "set " << i;
        EXPECT_EQ(sets[i].levels, expected[i].levels) << "set " << i;
        EXPECT_EQ(sets[i].filled, expected[i].filled) << "set " << i;
    }
    // Two electrons, one of each spin, on each filled level and on nothing else.
    std::vector<Element> levels = elements(svg, "line", "level");
    std::vector<Element> electrons = elements(svg, "path", "electron");
    EXPECT_EQ(electrons.size(), 6u);
    EXPECT_EQ(elements(svg, "path", "up").size(), 3u);
    for (const Element& level : levels) {
        int on = 0;
        for (const Element& electron : electrons) {
            // The arrow's shaft is its first segment, "M x y1 L x y2".
            std::istringstream path(electron.get("d"));
            std::string m, l;
            double x, y1, x2, y2;
            path >> m >> x >> y1 >> l >> x2 >> y2;
            double lineY = level.number("y1");
            if (x > level.number("x1") && x < level.number("x2") && std::min(y1, y2) < lineY && std::max(y1, y2) > lineY) ++on;
        }
        EXPECT_EQ(on, level.hasClass("filled") ? 2 : 0) << "orbital " << level.get("data-orbital");
    }
    // HOMO beside the filled pair at -1, LUMO beside the empty pair at +1.
    std::vector<Element> frontier = elements(svg, "text", "frontier");
    ASSERT_EQ(frontier.size(), 2u);
    for (const Element& label : frontier) {
        double energy = energyAt(svg, label.number("y") - 4);
        EXPECT_NEAR(energy, label.text == "HOMO" ? -1 : 1, 0.01) << label.text;
    }
}

// The two levels of each of benzene's degenerate pairs stand side by side at
// one height, equally long, apart by a gap: neither hides the other.
TEST(LevelDiagram, DegenerateLevelsStandSideBySideWithAGap) {
    pimol::PinetResults benzene = pinetCase("benzene.out");
    std::vector<pimol::CompoundPictures> pictures = pimol::compoundPictures(benzene, pimol::transcriptViews(benzene));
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

TEST(LevelDiagram, RootsHaveNoElectronsAndNoFrontierOrbitals) {
    std::string svg = pimol::levelDiagramSvg({{1, 1.618034}, {2, -1.618034}, {3, 0.618034}, {4, -0.618034}}, std::nullopt, "roots");
    std::vector<LevelSet> sets = levelSets(svg);
    ASSERT_EQ(sets.size(), 4u);
    EXPECT_NEAR(sets[0].energy, -1.618, 0.01);
    EXPECT_NEAR(sets[3].energy, 1.618, 0.01);
    EXPECT_TRUE(elements(svg, "path", "electron").empty());
    EXPECT_TRUE(elements(svg, "text", "frontier").empty());
}

// A root far from the others (a matrix element typed as 1.0E+15) still gives
// a handful of marks, and both roots stand on the axis they span.
TEST(LevelDiagram, MarksAWideSpanWithAFewRoundSteps) {
    std::string svg = pimol::levelDiagramSvg({{1, 0.9999999e15}, {2, -99.99999}}, std::nullopt, "roots");
    std::vector<Element> ticks = elements(svg, "line", "tick");
    EXPECT_GE(ticks.size(), 2u);
    EXPECT_LE(ticks.size(), 12u);
    std::vector<LevelSet> sets = levelSets(svg);
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_NEAR(sets[1].energy, 0.9999999e15, 1e9);
}

// Butadiene's orbital k changes sign k - 1 times along the chain; every lobe
// sits on its atom (a bond's end) with a radius in proportion to |c|.
TEST(OrbitalPictures, ButadieneOrbitalsChangeSignZeroOneTwoThreeTimesAlongTheChain) {
    pimol::PinetResults butadiene = pinetCase("butadiene.out");
    std::vector<pimol::MoleculeView> views = pimol::transcriptViews(butadiene);
    const pimol::Compound& compound = butadiene.molecules[0].compounds[0];
    ASSERT_EQ(compound.orbitals.size(), 4u);
    for (const pimol::Orbital& orbital : compound.orbitals) {
        std::string svg = pimol::orbitalSvg(views[0].depiction, orbital, "");
        std::vector<Element> lobes = elements(svg, "circle", "lobe");
        ASSERT_EQ(lobes.size(), 4u);
        std::sort(lobes.begin(), lobes.end(), [](const Element& a, const Element& b) { return a.get("data-atom") < b.get("data-atom"); });
        int changes = 0;
        for (size_t i = 1; i < lobes.size(); ++i) changes += lobes[i].hasClass("positive") != lobes[i - 1].hasClass("positive");
        EXPECT_EQ(changes, orbital.number - 1) << "orbital " << orbital.number;
        std::vector<Element> bonds = elements(svg, "line", "bond");
        ASSERT_EQ(bonds.size(), 3u);
        for (const Element& lobe : lobes) {
            int atom = std::stoi(lobe.get("data-atom"));
            // Bond k joins atoms k and k + 1 along the chain.
            const Element& bond = bonds[std::min(atom, 3) - 1];
            double x = atom <= 3 ? bond.number("x1") : bond.number("x2"), y = atom <= 3 ? bond.number("y1") : bond.number("y2");
            EXPECT_NEAR(lobe.number("cx"), x, 0.051) << "atom " << atom;
            EXPECT_NEAR(lobe.number("cy"), y, 0.051) << "atom " << atom;
            double c = orbital.coefficients[atom - 1];
            EXPECT_NEAR(lobe.number("r"), pimol::LOBE_RADIUS_AT_ONE * std::abs(c), 0.051) << "atom " << atom;
            EXPECT_EQ(lobe.hasClass("positive"), c > 0);
        }
    }
}

// The red and blue parts of a "#rrggbb" colour.
std::pair<int, int> redAndBlue(const std::string& colour) {
    EXPECT_EQ(colour.size(), 7u) << colour;
    return {std::stoi(colour.substr(1, 2), nullptr, 16), std::stoi(colour.substr(5, 2), nullptr, 16)};
}

// A coefficient printed as zero, of either sign, has no lobe at all; a lobe's
// colour gives its sign, blue positive and orange (more red than blue) negative.
TEST(OrbitalPictures, AZeroCoefficientDrawsNoLobeAndEachSignTakesItsColour) {
    pimol::PinetResults butadiene = pinetCase("butadiene.out");
    std::vector<pimol::MoleculeView> views = pimol::transcriptViews(butadiene);
    const pimol::Orbital orbital{2, -0.618, {0.6, 0.0, -0.0, -0.6}};
    std::string svg = pimol::orbitalSvg(views[0].depiction, orbital, "");
    std::vector<Element> lobes = elements(svg, "circle", "lobe");
    ASSERT_EQ(lobes.size(), 2u) << svg;
    EXPECT_EQ(elements(svg, "circle", "positive").size() + elements(svg, "circle", "negative").size(), 2u);
    for (const Element& lobe : lobes) {
        int atom = std::stoi(lobe.get("data-atom"));
        EXPECT_TRUE(atom == 1 || atom == 4) << "a lobe for atom " << atom;
        auto [red, blue] = redAndBlue(lobe.get("fill"));
        EXPECT_EQ(lobe.hasClass("positive"), atom == 1) << "atom " << atom;
        if (lobe.hasClass("positive")) EXPECT_GT(blue, red) << "positive lobe " << lobe.get("fill");
        else EXPECT_GT(red, blue) << "negative lobe " << lobe.get("fill");
    }
}

// Pyridine: every number of the report in its place, the free valences
// pointing away from the ring.
TEST(MolecularDiagram, PutsChargesAtTheAtomsBondOrdersOnTheBondsAndFreeValencesOutside) {
    pimol::PinetResults pyridine = pinetCase("pyridine.out");
    std::vector<pimol::MoleculeView> views = pimol::transcriptViews(pyridine);
    const pimol::Compound& compound = pyridine.molecules[0].compounds[1];
    std::string svg = pimol::molecularDiagramSvg(views[0].depiction, compound, "pyridine");
    std::vector<Element> bonds = elements(svg, "line", "bond");
    std::vector<Element> charges = elements(svg, "text", "charge");
    std::vector<Element> orders = elements(svg, "text", "bond-order");
    std::vector<Element> arrows = elements(svg, "line", "free-valence");
    std::vector<Element> valences = elements(svg, "text", "free-valence-value");
    ASSERT_EQ(bonds.size(), 6u);
    ASSERT_EQ(charges.size(), 6u);
    ASSERT_EQ(orders.size(), 6u);
    ASSERT_EQ(arrows.size(), 6u);
    ASSERT_EQ(valences.size(), 6u);
    // Atom positions: the ends of the bonds.
    std::map<int, std::pair<double, double>> atoms;
    double middleX = 0, middleY = 0;
    for (const Element& charge : charges) {
        int atom = std::stoi(charge.get("data-atom"));
        atoms[atom] = {charge.number("x"), charge.number("y") - 4};
        middleX += charge.number("x") / 6, middleY += (charge.number("y") - 4) / 6;
        char printed[16];
        std::snprintf(printed, sizeof printed, "%.4f", compound.charges[atom - 1]);
        EXPECT_EQ(charge.text, printed) << "atom " << atom;
    }
    for (const Element& bond : bonds) {
        bool startsAtAnAtom = false;
        for (auto& [atom, at] : atoms)
            startsAtAnAtom = startsAtAnAtom || (std::abs(at.first - bond.number("x1")) < 0.06 && std::abs(at.second - bond.number("y1")) < 0.06);
        EXPECT_TRUE(startsAtAnAtom);
    }
    std::set<std::string> ring = {"1-2", "2-3", "3-4", "4-5", "5-6", "1-6"};
    for (const Element& order : orders) {
        EXPECT_EQ(ring.count(order.get("data-bond")), 1u) << order.get("data-bond");
        int i = std::stoi(order.get("data-bond")), j = std::stoi(order.get("data-bond").substr(order.get("data-bond").find('-') + 1));
        char printed[16];
        std::snprintf(printed, sizeof printed, "%.4f", compound.bondOrders[i - 1][j - 1]);
        EXPECT_EQ(order.text, printed);
        // Near the middle of its bond.
        double x = (atoms[i].first + atoms[j].first) / 2, y = (atoms[i].second + atoms[j].second) / 2;
        EXPECT_LT(std::hypot(order.number("x") - x, order.number("y") - 4 - y), 12) << order.get("data-bond");
    }
    for (const Element& arrow : arrows) {
        auto [x, y] = atoms[std::stoi(arrow.get("data-atom"))];
        double from = std::hypot(arrow.number("x1") - middleX, arrow.number("y1") - middleY);
        double to = std::hypot(arrow.number("x2") - middleX, arrow.number("y2") - middleY);
        EXPECT_GT(from, std::hypot(x - middleX, y - middleY)) << "starts outside its atom";
        EXPECT_GT(to, from) << "points away from the ring";
    }
    for (const Element& valence : valences) {
        char printed[16];
        std::snprintf(printed, sizeof printed, "%.4f", compound.freeValences[std::stoi(valence.get("data-atom")) - 1]);
        EXPECT_EQ(valence.text, printed);
    }
}

// Nothing is drawn past a picture's edges: every text (its width taken at
// 0.6 of its size a character) and every lobe lies inside, for molecules
// from a ring to perylene's twenty atoms with fourfold degenerate levels.
TEST(PictureBounds, EveryTextAndLobeLiesInsideItsPicture) {
    for (const char* name : {"ethylene.out", "butadiene.out", "pyridine.out", "naphthalene.out", "perylene.out",
                             "phenalenyl.out", "chain-eleven.out"}) {
        pimol::PinetResults run = pinetCase(name);
        std::vector<pimol::CompoundPictures> compounds = pimol::compoundPictures(run, pimol::transcriptViews(run));
        for (const pimol::Picture* picture : pimol::allPictures(compounds)) {
            if (picture->name.ends_with("structure")) continue;  // RDKit's own drawing
            const std::string& svg = picture->svg;
            std::vector<Element> roots = elements(svg, "svg");
            ASSERT_EQ(roots.size(), 1u);
            const double width = roots[0].number("width"), height = roots[0].number("height");
            // A group shifts what it holds to the right.
            double shift = 0;
            for (const Element& group : elements(svg, "g")) {
                std::string transform = group.get("transform");
                if (transform.starts_with("translate(")) shift = std::stod(transform.substr(10));
            }
            const size_t groupAt = svg.find("<g "), groupEnd = svg.find("</g>");
            for (const Element& text : elements(svg, "text")) {
                if (!text.get("transform").empty()) continue;  // the rotated axis title
                size_t at = svg.find(">" + text.text + "</text>");
                double dx = groupAt != std::string::npos && at > groupAt && at < groupEnd ? shift : 0;
                double characters = 0;
                for (char c : text.text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
                double textWidth = 0.6 * text.number("font-size") * characters;
                double x = text.number("x") + dx;
                std::string anchor = text.get("text-anchor");
                double left = anchor == "middle" ? x - textWidth / 2 : anchor == "end" ? x - textWidth : x;
                EXPECT_GE(left, -1) << name << " " << picture->name << ": " << text.text;
                EXPECT_LE(left + textWidth, width + 1) << name << " " << picture->name << ": " << text.text;
                EXPECT_GE(text.number("y") - text.number("font-size"), -1) << picture->name << ": " << text.text;
                EXPECT_LE(text.number("y"), height + 1) << picture->name << ": " << text.text;
            }
            for (const Element& lobe : elements(svg, "circle", "lobe")) {
                double r = lobe.number("r"), cx = lobe.number("cx") + shift, cy = lobe.number("cy");
                EXPECT_TRUE(cx - r >= -1 && cx + r <= width + 1 && cy - r >= -1 && cy + r <= height + 1)
                    << name << " " << picture->name << " atom " << lobe.get("data-atom");
            }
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
