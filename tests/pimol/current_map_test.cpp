// The current map by its geometry: an arrow on every bond that carries a
// current, pointing the way it flows, as wide as its magnitude says, in the
// colour of its sense (naphthalene's rings diatropic, coronene's hub
// paratropic, pentalene's perimeter paratropic), and its values off the atom
// numbers and off each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <regex>
#include <string>
#include <tuple>

#include "pimol/aromaticity/aromaticity.h"
#include "pimol/engine/huckel.h"
#include "pimol/molecule/molecule_input.h"
#include "pimol/pictures/current_map.h"
#include "pimol/pictures/depiction.h"
#include "svg_elements.h"

namespace {

struct Map {
    pimol::Depiction depiction;
    std::vector<pimol::PictureCurrent> currents;
    std::string svg;
};

Map mapOf(const char* smiles) {
    static const pimol::ParameterTable table = pimol::readParameterTable(PARAMETER_TABLE);
    pimol::Molecule molecule = pimol::readSmiles(smiles);
    pimol::PiSystem system = pimol::perceivePiSystem(molecule.plain, molecule.name, table);
    std::vector<unsigned> piAtoms;
    for (const pimol::PiAtom& atom : system.atoms) piAtoms.push_back(atom.atomIndex);
    Map map{pimol::depictMolecule(*molecule.graph, piAtoms), {}, {}};
    double bond = pimol::typicalBond(map.depiction);
    pimol::PlaneGeometry geometry;
    geometry.places.emplace();
    for (const pimol::Point& atom : map.depiction.atoms) geometry.places->push_back({atom.x / bond, atom.y / bond});
    pimol::Aromaticity aromaticity = pimol::computeAromaticity(system, pimol::computeHuckel(system), geometry);
    for (std::size_t b = 0; b < system.bonds.size(); ++b)
        map.currents.push_back({system.bonds[b].first - 1, system.bonds[b].second - 1, *aromaticity.bonds[b].current});
    map.svg = pimol::currentMapSvg(map.depiction, map.currents, "Bond currents");
    return map;
}

std::string bondName(const pimol::PictureCurrent& current) {
    return std::to_string(current.first + 1) + "-" + std::to_string(current.second + 1);
}

// The senses of the drawn arrows by bond.
std::map<std::string, std::string> sensesOf(const std::string& svg) {
    std::map<std::string, std::string> senses;
    for (const svgtest::Element& line : svgtest::elements(svg, "line", "current"))
        senses[line.get("data-bond")] = line.get("data-sense");
    return senses;
}

TEST(CurrentMap, ArrowsPointTheWayTheCurrentFlowsAsWideAsItIs) {
    Map naphthalene = mapOf("c1ccc2ccccc2c1");
    std::vector<svgtest::Element> arrows = svgtest::elements(naphthalene.svg, "line", "current");
    ASSERT_EQ(arrows.size(), 10u);  // every bond but the central one, which carries none
    std::map<std::string, svgtest::Element> byBond;
    for (const svgtest::Element& arrow : arrows) byBond.emplace(arrow.get("data-bond"), arrow);
    EXPECT_FALSE(byBond.count("4-9"));
    // The picture's atom places, from the numbers RDKit writes beside them, are not needed: the
    // depiction's own places, y flipped, give each bond's direction on the page.
    for (const pimol::PictureCurrent& current : naphthalene.currents) {
        if (std::abs(current.current) < pimol::CURRENT_ARROW_THRESHOLD) continue;
        const svgtest::Element& arrow = byBond.at(bondName(current));
        const pimol::Point& first = naphthalene.depiction.atoms[current.first];
        const pimol::Point& second = naphthalene.depiction.atoms[current.second];
        double alongX = arrow.number("x2") - arrow.number("x1"), alongY = arrow.number("y2") - arrow.number("y1");
        double bondX = second.x - first.x, bondY = -(second.y - first.y);
        EXPECT_EQ(alongX * bondX + alongY * bondY > 0, current.current > 0) << bondName(current);
        EXPECT_EQ(arrow.get("data-sense"), "diatropic") << bondName(current);
        EXPECT_NEAR(arrow.number("data-current"), std::abs(current.current), 5e-5);
    }
    // Wider for more current: the perimeter of coronene carries more than its hub.
    Map coronene = mapOf("c1cc2ccc3ccc4ccc5ccc6ccc1c1c2c3c4c5c61");
    double rim = 0, hub = 1e9;
    for (const svgtest::Element& arrow : svgtest::elements(coronene.svg, "line", "current")) {
        if (arrow.get("data-sense") == "diatropic") rim = std::max(rim, arrow.number("stroke-width"));
        else hub = std::min(hub, arrow.number("stroke-width"));
    }
    EXPECT_GT(rim, hub);
}

TEST(CurrentMap, SensesAreJudgedAgainstTheRingEachBondRunsRound) {
    // Coronene: a diatropic rim of 18 bonds round a paratropic hub of 6; its spokes carry none.
    std::map<std::string, std::string> coronene = sensesOf(mapOf("c1cc2ccc3ccc4ccc5ccc6ccc1c1c2c3c4c5c61").svg);
    EXPECT_EQ(std::count_if(coronene.begin(), coronene.end(), [](auto& s) { return s.second == "diatropic"; }), 18);
    EXPECT_EQ(std::count_if(coronene.begin(), coronene.end(), [](auto& s) { return s.second == "paratropic"; }), 6);
    // Pentalene's perimeter is paratropic all round; biphenyl's rings each diatropic all round.
    for (auto [smiles, sense, arrows] : {std::tuple("C1=CC2=CC=CC2=C1", "paratropic", 8),
                                         std::tuple("c1ccc(cc1)-c1ccccc1", "diatropic", 12)}) {
        std::map<std::string, std::string> senses = sensesOf(mapOf(smiles).svg);
        EXPECT_EQ(static_cast<int>(senses.size()), arrows) << smiles;
        for (const auto& [bond, drawn] : senses) EXPECT_EQ(drawn, sense) << smiles << " bond " << bond;
    }
    // The legend names both colours.
    std::string svg = mapOf("c1ccccc1").svg;
    for (const char* sense : {"diatropic", "paratropic"}) {
        bool named = false;
        for (const svgtest::Element& text : svgtest::elements(svg, "text", "current-legend"))
            named = named || (text.get("data-sense") == sense && text.text.find(sense) != std::string::npos);
        EXPECT_TRUE(named) << sense;
    }
}

TEST(CurrentMap, ValuesStayOffTheAtomNumbersAndEachOther) {
    for (const char* smiles : {"c1cc2ccc3ccc4ccc5ccc6ccc1c1c2c3c4c5c61", "c1ccc2cc3ccccc3cc2c1", "C1=CC2=CC=CC2=C1"}) {
        std::string svg = mapOf(smiles).svg;
        std::vector<svgtest::Element> values = svgtest::elements(svg, "text", "current-value");
        ASSERT_FALSE(values.empty()) << smiles;
        std::vector<svgtest::Element> numbers = svgtest::elements(svg, "text", "note");  // RDKit's atom numbers
        ASSERT_FALSE(numbers.empty());
        // A value's box: 10 px digits about 6 px wide, centred on x, its baseline 3.5 px below the middle.
        auto box = [](const svgtest::Element& text, double size) {
            double width = 0.6 * size * double(text.text.size());
            double x = text.number("x"), y = text.number("y") - 0.35 * size;
            return std::array<double, 4>{x - width / 2, y - size / 2, x + width / 2, y + size / 2};
        };
        auto meet = [](const std::array<double, 4>& a, const std::array<double, 4>& b) {
            return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
        };
        for (std::size_t i = 0; i < values.size(); ++i) {
            for (std::size_t j = i + 1; j < values.size(); ++j)
                EXPECT_FALSE(meet(box(values[i], 10), box(values[j], 10)))
                    << smiles << ": values of " << values[i].get("data-bond") << " and " << values[j].get("data-bond");
            for (const svgtest::Element& number : numbers) {
                // RDKit writes a number as one <text>, anchored at its start, its size in its style.
                std::smatch size;
                std::string style = number.get("style");
                ASSERT_TRUE(std::regex_search(style, size, std::regex("font-size:([0-9.]+)px")));
                double pixels = std::stod(size[1]);
                std::array<double, 4> digits{number.number("x"), number.number("y") - pixels * 0.75,
                                             number.number("x") + 0.6 * pixels * double(number.text.size()),
                                             number.number("y")};
                EXPECT_FALSE(meet(box(values[i], 10), digits))
                    << smiles << ": value of " << values[i].get("data-bond") << " on the atom number " << number.text;
            }
        }
    }
}

}  // namespace
