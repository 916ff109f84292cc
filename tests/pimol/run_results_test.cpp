/*
 * `pimol run ... --json/--html/--svg` on the real programs, and `pimol calc`
 * with --html/--svg: the results are
 * those of the transcript the run wrote, and the pictures are drawn on the
 * input molecule itself, its heteroatoms labelled.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "tests/pimol/json_value.h"
#include "tests/pimol/svg_elements.h"
#include "tests/support/pty_run.h"
#include "tests/pimol/pimol_runs.h"
#include "tests/pimol/test_files.h"

namespace {

namespace fs = std::filesystem;
using pimoltest::fileText;

using pimoltest::runPimol;

// The same document: the same kinds, numbers as written, strings, items and members.
bool sameJson(const jsontest::Value& a, const jsontest::Value& b) {
    if (a.kind != b.kind || a.boolean != b.boolean || a.text != b.text || a.items.size() != b.items.size() ||
        a.members.size() != b.members.size())
        return false;
    for (size_t i = 0; i < a.items.size(); ++i)
        if (!sameJson(a.items[i], b.items[i])) return false;
    for (const auto& [name, value] : a.members) {
        auto other = b.members.find(name);
        if (other == b.members.end() || !sameJson(value, other->second)) return false;
    }
    return true;
}

TEST(PimolRunResults, AreThoseOfItsTranscriptDrawnOnTheMoleculeItself) {
    pimoltest::ScratchDirectory scratch("pimol-run");
    const fs::path json = scratch.path / "run.json", html = scratch.path / "run.html", svg = scratch.path / "pictures";
    // Pyridine after its all-carbon parent; the nitrogen is atom 4.
    ptyrun::RunResult run = runPimol({"run", "--parent", "c1ccncc1", "--json", json.string(), "--html", html.string(),
                                   "--svg", svg.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    ptyrun::RunResult read = runPimol({"read", "-"}, run.out);
    ASSERT_EQ(read.status, 0) << read.err;
    // The JSON is that of the transcript on standard output, with the molecule's name and
    // what the run knows of its atoms: their facts, and the net charges and carbon free valences.
    jsontest::Value written = jsontest::parse(fileText(json)), bare = jsontest::parse(read.out);
    jsontest::Value& molecule = written.members["molecules"].items.at(0);
    EXPECT_EQ(molecule["name"].text, "c1ccncc1");
    EXPECT_EQ(molecule["smiles"].text, "c1ccncc1");
    const jsontest::Value& nitrogen = jsontest::compoundOf(molecule, 1)["atoms"][3];
    EXPECT_EQ(nitrogen["type"].text, "N1");
    EXPECT_TRUE(nitrogen["free_valence"].isNull());
    EXPECT_EQ(jsontest::compoundOf(molecule, 0)["atoms"][3]["element"].text, "C");  // the parent is benzene
    EXPECT_TRUE(jsontest::compoundOf(bare.members["molecules"][0], 1)["atoms"][3]["element"].isNull());
    molecule.members["name"] = bare["molecules"][0]["name"];
    molecule.members["smiles"] = bare["molecules"][0]["smiles"];
    for (jsontest::Value* document : {&written, &bare})
        for (jsontest::Value& compound : document->members["molecules"].items.at(0).members["pi_systems"].items.at(0).members["compounds"].items)
            compound.members.erase("atoms");
    EXPECT_TRUE(sameJson(written, bare));

    const std::string stem = (svg / "molecule-1-c1ccncc1-compound-").string();
    // The nitrogen's net charge is pyridine's; the all-carbon parent, benzene, has none,
    // and its picture has no nitrogen.
    for (auto [compound, charge] : {std::pair{"1", "0.0000"}, std::pair{"2", "\xe2\x88\x92" "0.1952"}}) {
        const std::string diagram = fileText(stem + compound + "-diagram.svg");
        std::vector<svgtest::Element> charges = svgtest::elements(diagram, "text", "charge");
        ASSERT_EQ(charges.size(), 6u);
        EXPECT_EQ(charges[3].text, charge) << "compound " << compound;
        EXPECT_EQ(diagram.find(">N</text>") != std::string::npos, compound == std::string("2")) << "compound " << compound;
    }
    // The molecule is pimol draw's numbered drawing, not a skeleton of carbons.
    ptyrun::RunResult draw = runPimol({"draw", "c1ccncc1"});
    ASSERT_EQ(draw.status, 0) << draw.err;
    EXPECT_EQ(fileText(stem + "2-structure.svg"), draw.out);
    // One article a compound, with the molecule's name as given.
    const std::string page = fileText(html);
    EXPECT_NE(page.find("<h2>c1ccncc1</h2>"), std::string::npos);
    EXPECT_NE(page.find("data-compound=\"2\""), std::string::npos);
    EXPECT_EQ(page.find("data-compound=\"3\""), std::string::npos);
}

TEST(PimolRunResults, JsonOnStandardOutputTakesThePlaceOfTheTranscript) {
    ptyrun::RunResult run = runPimol({"run", "C=CC=C", "--json", "-"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out.starts_with("{\n  \"format\": 2,\n  \"program\": \"pinet\"")) << run.out.substr(0, 80);
    EXPECT_EQ(run.out.find("Program QAB"), std::string::npos);
}

// calc draws pimol's own results with the same pictures. The benzyl
// radical's SOMO, at alpha, has one arrow and is named; its coefficients are
// 2/sqrt 7 at the CH2 and 1/sqrt 7 at the ortho and para carbons, so the
// diagram's spin densities are 4/7 = 0.5714 and 1/7 = 0.1429 there, 0 at the
// others; with --indices the summary line gives the delocalisation energy.
TEST(PimolCalcPictures, AreTheSamePicturesDrawnFromPimolsOwnResults) {
    pimoltest::ScratchDirectory scratch("pimol-calc");
    const fs::path html = scratch.path / "calc.html", svg = scratch.path / "pictures";
    ptyrun::RunResult calc = runPimol({"calc", "--indices", "--html", html.string(), "--svg", svg.string(), "[CH2]c1ccccc1"});
    ASSERT_EQ(calc.status, 0) << calc.err;
    const std::string stem = (svg / "molecule-1-_CH2_c1ccccc1-").string();
    const std::string levels = fileText(stem + "levels.svg");
    EXPECT_EQ(svgtest::elements(levels, "line", "single").size(), 1u);
    std::vector<svgtest::Element> roles = svgtest::elements(levels, "tspan", "frontier");
    ASSERT_FALSE(roles.empty());
    EXPECT_EQ(roles[0].text, "SOMO");
    std::map<std::string, std::string> spinOf;
    for (const svgtest::Element& spin : svgtest::elements(fileText(stem + "diagram.svg"), "text", "spin-density"))
        spinOf[spin.get("data-atom")] = spin.text;
    const std::map<std::string, std::string> expected = {{"1", "0.5714"}, {"2", "0.0000"}, {"3", "0.1429"}, {"4", "0.0000"},
                                                         {"5", "0.1429"}, {"6", "0.0000"}, {"7", "0.1429"}};
    EXPECT_EQ(spinOf, expected);
    EXPECT_TRUE(fs::exists(stem + "orbital-07.svg"));
    const std::string page = fileText(html);
    EXPECT_NE(page.find("doublet (2S + 1 = 2)"), std::string::npos);
    EXPECT_NE(page.find("delocalisation energy"), std::string::npos);
}

}  // namespace
