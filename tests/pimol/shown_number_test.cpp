/*
 * No writer shows a negative zero: the one rule (common/shown_number.h) on
 * its edge cases, and every output of the suite's molecules (the text
 * report, the JSON, every picture and the page, from pimol's engine and
 * from every pinet transcript of the suite) searched for a minus sign
 * followed by nothing but zeros.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <regex>

#include "pimol/common/shown_number.h"
#include "tests/pimol/pimol_runs.h"
#include "tests/pimol/test_files.h"

namespace {

namespace fs = std::filesystem;
using pimoltest::fileText;
using pimoltest::runPimol;
using pimoltest::ScratchDirectory;

TEST(ShownNumber, AValueThatPrintsAsZeroHasNoSign) {
    const struct {
        double value;
        int decimals;
        const char* shown;
    } cases[] = {
        {-0.0, 4, "0.0000"},
        {-1e-17, 5, "0.00000"},           // a node's coefficient as a diagonaliser leaves it
        {-0.000049999, 4, "0.0000"},
        {-0.00005001, 4, "-0.0001"},      // past the half-way point it is a number
        {0.00005001, 4, "0.0001"},
        {-0.5, 0, "0"},                   // to_chars rounds the half to even: zero, so no sign
        {-1.5, 0, "-2"},
        {-1.0, 4, "-1.0000"},
        {-123.456789, 2, "-123.46"},
        {std::numeric_limits<double>::quiet_NaN(), 4, "nan"},
        {-std::numeric_limits<double>::infinity(), 4, "-inf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pimol::fixedText(c.value, c.decimals), c.shown) << c.value << " to " << c.decimals;
        const double shown = pimol::shownValue(c.value, c.decimals);
        if (std::isfinite(c.value) && std::string(c.shown).find_first_not_of("-0.") == std::string::npos) {
            EXPECT_FALSE(std::signbit(shown)) << c.value << " to " << c.decimals;
        }
    }
}

// A minus sign (ASCII, U+2212 or its HTML reference, a space allowed after it) starting a number all of
// whose digits are zero; not the hyphen of a name such as "atom-0".
const std::regex NEGATIVE_ZERO("(?:^|[\\s>\"'(,=:;])(?:-|\xe2\x88\x92|&#8722;) ?0(?:\\.0+)?(?![0-9.])");

// The first negative zero of every file under `folder` and of `extra`, each named with its place.
std::vector<std::string> negativeZeros(const fs::path& folder, const std::vector<std::pair<std::string, std::string>>& extra) {
    std::vector<std::pair<std::string, std::string>> texts = extra;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) texts.emplace_back(entry.path().filename().string(), fileText(entry.path()));
    std::vector<std::string> found;
    for (const auto& [name, text] : texts) {
        std::smatch match;
        if (std::regex_search(text, match, NEGATIVE_ZERO)) {
            const size_t from = match.position() > 40 ? match.position() - 40 : 0;
            found.push_back(name + ": ..." + text.substr(from, 80) + "...");
        }
    }
    return found;
}

// Molecules with nodes, zero energies and zero charges: alternants, radicals, a degenerate open shell,
// trityl's many zero spin densities, and a porphyrin's currents and heteroatoms.
const std::vector<std::string> MOLECULES = {"c1ccccc1", "[CH2]c1ccccc1", "C1=CC=C1", "C=C([CH2])[CH2]", "[CH2]C=C",
                                            "c1ccc2cccc2cc1", "c1ccncc1", "c1ccc2ccccc2c1", "C=CC=C",
                                            "[C](c1ccccc1)(c1ccccc1)c1ccccc1",
                                            "c1cc2cc3ccc(cc4ccc(cc5ccc(cc1n2)[nH]5)n4)[nH]3"};

TEST(ShownNumber, NoOutputOfTheSuitesMoleculesShowsANegativeZero) {
    ScratchDirectory scratch;
    std::vector<std::pair<std::string, std::string>> printed;
    std::vector<std::string> calc = {"calc", "--indices", "--aromaticity", "--svg", (scratch.path / "calc").string(), "--html",
                                     (scratch.path / "calc.html").string(), "--json", (scratch.path / "calc.json").string()};
    calc.insert(calc.end(), MOLECULES.begin(), MOLECULES.end());
    ptyrun::RunResult run = runPimol(calc);
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> report = {"calc", "--indices", "--aromaticity"};
    report.insert(report.end(), MOLECULES.begin(), MOLECULES.end());
    run = runPimol(report);
    ASSERT_EQ(run.status, 0) << run.err;
    printed.emplace_back("calc's report", run.out + run.err);
    // A screen's records, whole: each molecule's calc JSON inside its line.
    std::string smilesFile;
    for (const std::string& smiles : MOLECULES) smilesFile += smiles + "\n";
    pimoltest::writeText(scratch.path / "screen.smi", smilesFile);
    run = runPimol({"screen", "--indices", "--aromaticity", "--full", (scratch.path / "screen.smi").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    printed.emplace_back("screen's records", run.out + run.err);
    // pinet's own report may print "-0.0000" (its bytes are its own); pimol's reading of it never does.
    int transcripts = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(TRANSCRIPT_CASES) / "pinet")) {
        if (entry.path().extension() != ".out" || fs::exists(fs::path(entry.path()).replace_extension(".status"))) continue;
        const std::string stem = entry.path().stem().string();
        run = runPimol({"read", "--json", (scratch.path / (stem + ".json")).string(), "--svg", (scratch.path / stem).string(),
                        "--html", (scratch.path / (stem + ".html")).string(), entry.path().string()});
        EXPECT_EQ(run.status, 0) << stem << ": " << run.err;
        ++transcripts;
    }
    EXPECT_GT(transcripts, 5);
    EXPECT_EQ(negativeZeros(scratch.path, printed), std::vector<std::string>{});
}

}  // namespace
