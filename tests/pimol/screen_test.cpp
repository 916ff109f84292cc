// pimol screen on the real program: records against single runs of the same
// molecules, the refusals, an SDF against the same SMILES, the exit status,
// an interrupt, the progress line on a terminal, molecules from a slow pipe,
// and the parts of a sharded screen against the whole.
#include <GraphMol/FileParsers/FileParsers.h>
#include <GraphMol/SmilesParse/SmilesParse.h>
#include <GraphMol/SmilesParse/SmilesWrite.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/pimol/json_value.h"
#include "tests/pimol/pimol_runs.h"
#include "tests/pimol/test_files.h"
#include "tests/support/printed_report.h"

namespace {

// ---- files and runs ------------------------------------------------------

using pimoltest::RunResult;
using pimoltest::runPimol;

// The folder of this process's files, gone once its tests have run.
const std::filesystem::path& scratchFolder() {
    static const pimoltest::ScratchDirectory folder("pimol-screen");
    return folder.path;
}

std::string writeFile(const std::string& name, const std::string& text) {
    std::filesystem::path path = scratchFolder() / name;
    pimoltest::writeText(path, text);
    return path.string();
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The records of a screen, one JSON object a line.
std::vector<jsontest::Value> recordsOf(const std::string& out) {
    std::vector<jsontest::Value> records;
    for (const std::string& line : linesOf(out)) records.push_back(jsontest::parse(line));
    return records;
}

bool has(const jsontest::Value& record, const std::string& name) { return record.members.count(name) != 0; }

// The sample: every STRIDE-th molecule of the benchmark's generated library.
constexpr int LIBRARY_SIZE = 10000;
constexpr int SAMPLE_STRIDE = 50;
constexpr int RUN_EVERY = 10;  // of the sample, so 20 single runs

std::string librarySample() {
    std::string library = (scratchFolder() / "library.smi").string();
    std::string command = std::string(MAKE_MOLECULES) + " " + std::to_string(LIBRARY_SIZE) + " > " + library;
    if (std::system(command.c_str()) != 0) throw std::runtime_error("cannot run " + command);
    std::ifstream in(library);
    std::string sample;
    int number = 0;
    for (std::string line; std::getline(in, line);)
        if (!line.starts_with("#") && number++ % SAMPLE_STRIDE == 0) sample += line + "\n";
    return sample;
}

// One `pimol run` of a molecule: its transcript, of one molecule.
std::string singleRun(const std::string& smiles) {
    RunResult run = runPimol({"run", smiles});
    EXPECT_EQ(run.status, 0) << smiles << ": " << run.err;
    EXPECT_EQ(run.out.find("MOLECULE NO."), run.out.rfind("MOLECULE NO.")) << smiles;
    EXPECT_NE(run.out.find("MOLECULE NO.   1"), std::string::npos) << smiles;
    return run.out;
}

// Each number of a JSON array is the one read from the transcript: both are pinet's
// printed decimals, so they are the same double.
void expectSameNumbers(const jsontest::Value& array, const std::vector<double>& expected, const std::string& what) {
    ASSERT_EQ(array.size(), expected.size()) << what;
    for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(array[k].number, expected[k]) << what << " " << k + 1;
}

// The whole report of a --full record against the single run's printed
// figures; the run has as many atoms as its first compound prints charges.
void expectReportOf(const jsontest::Value& report, const std::string& transcript) {
    std::size_t atoms = reporttest::printedAtoms(transcript);
    EXPECT_EQ(report["connectivity"].size(), atoms);
    std::vector<reporttest::PrintedCompound> printed = reporttest::printedCompounds(transcript, atoms);
    ASSERT_FALSE(printed.empty()) << transcript;
    const jsontest::Value& compounds = report["pi_systems"][0]["compounds"];
    ASSERT_EQ(compounds.size(), printed.size());
    for (std::size_t c = 0; c < compounds.size(); ++c) {
        const reporttest::PrintedCompound& expected = printed[c];
        const jsontest::Value& compound = compounds[c];
        EXPECT_EQ(compound["total_pi_energy"].number, expected.totalPiEnergy);
        const jsontest::Value& atomValues = compound["atoms"];
        ASSERT_EQ(atomValues.size(), atoms);
        for (std::size_t r = 0; r < atoms; ++r) {
            EXPECT_EQ(atomValues[r]["pinet_charge"].number, expected.charges[r]) << "charge " << r + 1;
            // pinet's free valence is kept for the carbons, whose reference it is.
            if (atomValues[r]["element"].text == "C")
                EXPECT_EQ(atomValues[r]["free_valence"].number, expected.freeValences[r]) << "free valence " << r + 1;
            else
                EXPECT_TRUE(atomValues[r]["free_valence"].isNull()) << "free valence " << r + 1;
        }
        ASSERT_EQ(compound["orbitals"].size(), expected.energies.size());
        for (std::size_t k = 0; k < expected.energies.size(); ++k) {
            EXPECT_EQ(compound["orbitals"][k]["energy"].number, expected.energies[k]) << "orbital " << k + 1;
            expectSameNumbers(compound["orbitals"][k]["coefficients"], expected.coefficients[k],
                              "orbital " + std::to_string(k + 1) + ", coefficient");
        }
        ASSERT_EQ(compound["bond_order_matrix"].size(), atoms);
        for (std::size_t i = 0; i < atoms; ++i)
            expectSameNumbers(compound["bond_order_matrix"][i], expected.bondOrders[i],
                              "bond order row " + std::to_string(i + 1));
    }
}

// A JSON number as pinet prints it, right-aligned in `width` columns and
// without a zero before the decimal point.
std::string printed(std::string number, std::size_t width) {
    if (number.starts_with("0.")) number.erase(0, 1);
    if (number.starts_with("-0.")) number.erase(1, 1);
    return std::string(width - number.size(), ' ') + number;
}

TEST(PimolScreen, PinetRouteRecordsAreWhatSingleRunsPrint) {
    std::string sample = librarySample();
    ptyrun::RunResult screen =
        runPimol({"screen", writeFile("sample.smi", sample), "--pinet-route", "--full", "--jobs", "2"});
    ASSERT_EQ(screen.status, 0) << screen.err;
    EXPECT_EQ(screen.err, "");
    std::vector<std::string> molecules = linesOf(sample);
    std::vector<jsontest::Value> records = recordsOf(screen.out);
    ASSERT_EQ(records.size(), molecules.size());
    bool sawTwoBlocks = false;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const jsontest::Value& record = records[i];
        std::string smiles = molecules[i].substr(0, molecules[i].find(' '));
        ASSERT_EQ(jsontest::serialise(record["smiles"]), "\"" + smiles + "\"");
        ASSERT_EQ(jsontest::serialise(record["number"]), std::to_string(i + 1));
        if (i % RUN_EVERY != 0) continue;
        SCOPED_TRACE(smiles);
        std::string transcript = singleRun(smiles);
        expectReportOf(record["report"], transcript);
        // The summary's figures stand in the run's own text as pinet printed them.
        EXPECT_NE(transcript.find("TOTAL PI-ELECTRON ENERGY=" + printed(record["total_pi_energy"].text, 10)),
                  std::string::npos);
        EXPECT_NE(transcript.find(printed(record["homo_energy"].text, 8)), std::string::npos);
        EXPECT_NE(transcript.find(printed(record["lumo_energy"].text, 8)), std::string::npos);
        sawTwoBlocks = sawTwoBlocks || record["pi_atoms"].number > 10;
    }
    EXPECT_TRUE(sawTwoBlocks) << "the sample holds no molecule of more than 10 pi atoms";
}

// Each refusal on both ways of computing: the pinet route refuses what
// pinet cannot take (a radical, more than 20 pi atoms), the engine computes it.
TEST(PimolScreen, EachRefusalGivesItsRecordAndTheRunGoesOn) {
    const struct {
        std::string line;
        std::string pinetRouteReason, engineReason;  // empty: computed
    } molecules[] = {
        {"c1ccccc1 benzene", "", ""},
        {"C1CC( broken", "SMILES", "SMILES"},
        {"CC ethane", "no pi system", "no pi system"},
        {"c1ccc2cc3cc4cc5ccccc5cc4cc3cc2c1 pentacene", "22 atoms", ""},
        {"C=C[CH2] allyl", "radical", ""},
        {"c1ccsc1 thiophene", "no parameters", "no parameters"},
        {std::string(1 << 21, 'C') + " endless", "longer than", "longer than"},
        {"O=Cc1ccncc1 isonicotinaldehyde", "", ""},
        {"C=C=O ketene", "", ""},  // two perpendicular pi systems, each computed
        {"[CH2]C=C=C allenylmethyl", "open shell", ""},
    };
    std::string file;
    for (const auto& molecule : molecules) file += molecule.line + "\n";
    std::string path = writeFile("refusals.smi", file);
    for (bool pinetRoute : {true, false}) {
        std::vector<std::string> arguments = {"screen", path, "--jobs", "3"};
        if (pinetRoute) arguments.push_back("--pinet-route");
        ptyrun::RunResult screen = runPimol(arguments);
        EXPECT_EQ(screen.status, 1);
        EXPECT_EQ(screen.err, "");
        std::vector<std::string> lines = linesOf(screen.out);
        std::vector<jsontest::Value> records = recordsOf(screen.out);
        ASSERT_EQ(records.size(), std::size(molecules));
        for (std::size_t i = 0; i < records.size(); ++i) {
            const std::string& reason = pinetRoute ? molecules[i].pinetRouteReason : molecules[i].engineReason;
            SCOPED_TRACE((pinetRoute ? "pinet route: " : "engine: ") + lines[i].substr(0, 200));
            EXPECT_EQ(jsontest::serialise(records[i]["number"]), std::to_string(i + 1));
            EXPECT_EQ(jsontest::serialise(records[i]["line"]), std::to_string(i + 1));
            if (reason.empty()) {
                EXPECT_FALSE(has(records[i], "refused"));
                EXPECT_TRUE(has(records[i], "total_pi_energy"));
            } else {
                EXPECT_NE(records[i]["refused"].text.find(reason), std::string::npos);
            }
        }
        EXPECT_EQ(jsontest::serialise(records[7]["heteroatoms"]),
                  R"([{"atom":1,"input_atom":1,"type":"O1"},{"atom":6,"input_atom":6,"type":"N1"}])");
    }
}

// The engine's records against pinet's on the sample: the same molecules,
// fields and counts, and every energy within the last printed digit
// (pinet rounds its own single-precision values; the gap is the difference
// of two rounded energies).
TEST(PimolScreen, EngineRecordsAgreeWithPinetsToTheLastDigit) {
    std::string path = writeFile("agree.smi", librarySample());
    ptyrun::RunResult engine = runPimol({"screen", path, "--jobs", "2"});
    ptyrun::RunResult pinetRoute = runPimol({"screen", path, "--jobs", "2", "--pinet-route"});
    ASSERT_EQ(engine.status, 0) << engine.err;
    ASSERT_EQ(pinetRoute.status, 0) << pinetRoute.err;
    std::vector<std::string> ours = linesOf(engine.out), pinets = linesOf(pinetRoute.out);
    ASSERT_EQ(ours.size(), pinets.size());
    const std::pair<const char*, double> energies[] = {
        {"total_pi_energy", 1.1e-4}, {"homo_energy", 1.1e-4}, {"lumo_energy", 1.1e-4}, {"gap", 2.1e-4}};
    for (std::size_t i = 0; i < ours.size(); ++i) {
        SCOPED_TRACE(pinets[i]);
        jsontest::Value got = jsontest::parse(ours[i]), want = jsontest::parse(pinets[i]);
        for (const auto& [name, value] : want.members) {
            bool energy = value.kind == jsontest::Value::Kind::number && value.text.find('.') != std::string::npos;
            if (!energy) {
                EXPECT_EQ(jsontest::serialise(got[name]), jsontest::serialise(value)) << name;
            }
        }
        for (const auto& [name, tolerance] : energies) EXPECT_NEAR(got[name].number, want[name].number, tolerance) << name;
        EXPECT_EQ(got.members.size(), want.members.size());
    }
}

// A molecule of perpendicular pi systems: the record's figures are the molecule's, its systems'
// in "pi_systems". Allene is two ethylenes (x = -1, 1 each: E_pi -2 a system, -4 in all), CO2 two
// O-C-O of carbonyl O (x = -2, -1, 1 each: -6 a system, -12 in all, HOMO -1, LUMO 1). Sixty allenes
// and CO2 are 122 pinet molecules, more than one dialogue holds, in one batch: the pinet route
// runs them in two, and its records are the engine's to the last printed digit.
TEST(PimolScreen, PerpendicularPiSystemsGiveTheMoleculesFiguresAndEachSystems) {
    std::string file;
    for (int i = 1; i <= 60; ++i) file += "C=C=C allene-" + std::to_string(i) + "\n";
    file += "O=C=O carbon-dioxide\n";
    std::string path = writeFile("cumulated.smi", file);
    ptyrun::RunResult engine = runPimol({"screen", path, "--jobs", "1"});
    ptyrun::RunResult pinetRoute = runPimol({"screen", path, "--jobs", "1", "--pinet-route"});
    ASSERT_EQ(engine.status, 0) << engine.err;
    ASSERT_EQ(pinetRoute.status, 0) << pinetRoute.err;
    std::vector<jsontest::Value> ours = recordsOf(engine.out), pinets = recordsOf(pinetRoute.out);
    ASSERT_EQ(ours.size(), 61u);
    ASSERT_EQ(pinets.size(), 61u);
    for (std::size_t i = 0; i < ours.size(); ++i) {
        bool dioxide = i == 60;
        for (const jsontest::Value* record : {&ours[i], &pinets[i]}) {
            SCOPED_TRACE(jsontest::serialise(*record).substr(0, 300));
            EXPECT_NEAR((*record)["total_pi_energy"].number, dioxide ? -12 : -4, 1e-9);
            EXPECT_EQ((*record)["pi_electrons"].number, dioxide ? 8 : 4);
            EXPECT_NEAR((*record)["homo_energy"].number, -1, 1e-9);
            EXPECT_NEAR((*record)["lumo_energy"].number, 1, 1e-9);
            const jsontest::Value& systems = (*record)["pi_systems"];
            ASSERT_EQ(systems.size(), 2u);
            EXPECT_EQ(systems[0]["label"].text, "in plane");
            EXPECT_EQ(systems[1]["label"].text, "perpendicular");
            for (std::size_t s = 0; s < 2; ++s)
                EXPECT_NEAR(systems[s]["total_pi_energy"].number, dioxide ? -6 : -2, 1e-9);
        }
        EXPECT_EQ(jsontest::serialise(ours[i]), jsontest::serialise(pinets[i]));
    }
    EXPECT_EQ(jsontest::serialise(ours[60]["pi_systems"][1]["heteroatoms"]),
              R"([{"atom":1,"input_atom":1,"type":"O1"},{"atom":3,"input_atom":3,"type":"O1"}])");
}

// What pinet cannot take, against closed forms: the allyl radical
// (x = -sqrt 2, 0, +sqrt 2, three electrons: E = -2 sqrt 2, a doublet whose
// HOMO is the nonbonding orbital), a polyene of 32 atoms (x_k = -2 cos(k pi / 33),
// whose gap 4 sin(pi / 66) = 0.19033 is not the difference 0.1904 of its rounded HOMO
// and LUMO)
// and cyclobutadiene (x = -2, 0, 0, 2: two electrons shared by the
// nonbonding pair, a triplet, with the level's warning).
TEST(PimolScreen, TheEngineScreensOpenShellsAndLargeSystems) {
    std::string polyene;
    for (int i = 0; i < 16; ++i) polyene += "C=C";
    double polyeneEnergy = 0;
    for (int k = 1; k <= 16; ++k) polyeneEnergy += 2 * -2 * std::cos(k * M_PI / 33);
    double polyeneHomo = -2 * std::cos(16 * M_PI / 33);
    const struct {
        std::string smiles;
        int piAtoms, filled, multiplicity;
        double total, homo, lumo;
    } cases[] = {
        {"C=C[CH2]", 3, 1, 2, -2 * std::sqrt(2.0), 0, std::sqrt(2.0)},
        {polyene, 32, 16, 1, polyeneEnergy, polyeneHomo, -polyeneHomo},
        {"c1ccc1", 4, 1, 3, -4, 0, 2},
    };
    std::string file;
    for (const auto& c : cases) file += c.smiles + "\n";
    ptyrun::RunResult screen = runPimol({"screen", writeFile("open.smi", file)});
    ASSERT_EQ(screen.status, 0) << screen.err;
    std::vector<std::string> records = linesOf(screen.out);
    ASSERT_EQ(records.size(), std::size(cases));
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(records[i]);
        jsontest::Value record = jsontest::parse(records[i]);
        EXPECT_EQ(record["pi_atoms"].number, c.piAtoms);
        EXPECT_EQ(record["filled_orbitals"].number, c.filled);
        EXPECT_EQ(record.members.count("multiplicity") ? record["multiplicity"].number : 1, c.multiplicity);
        EXPECT_NEAR(record["total_pi_energy"].number, c.total, 5e-5);
        EXPECT_NEAR(record["homo_energy"].number, c.homo, 5e-5);
        EXPECT_NEAR(record["lumo_energy"].number, c.lumo, 5e-5);
        EXPECT_NEAR(record["gap"].number, c.lumo - c.homo, 5e-5);
    }
    EXPECT_NE(jsontest::serialise(jsontest::parse(records[2])["warnings"]).find("degenerate level at x = 0.0000 (2 orbitals) is partly filled"),
              std::string::npos);
}

// On the pinet route cyclobutadiene's nonbonding pair takes its two electrons as one filled
// orbital (a gap of 0): the record warns of it, as pimol run does, and benzene's has no warning.
TEST(PimolScreen, ThePinetRouteWarnsOfTheDegenerateLevelsPinetSplits) {
    ptyrun::RunResult screen = runPimol({"screen", writeFile("split.smi", "C1=CC=C1\nc1ccccc1\n"), "--pinet-route"});
    ASSERT_EQ(screen.status, 0) << screen.err;
    std::vector<std::string> records = linesOf(screen.out);
    ASSERT_EQ(records.size(), 2u);
    jsontest::Value cyclobutadiene = jsontest::parse(records[0]);
    EXPECT_EQ(cyclobutadiene["filled_orbitals"].number, 2);
    EXPECT_EQ(jsontest::serialise(cyclobutadiene["warnings"]),
              R"(["pinet fills its orbitals in pairs, which splits the degenerate level at x = 0.0000 (2 orbitals, 2 )"
              R"(electrons); pimol calc shares them equally"])");
    EXPECT_EQ(jsontest::parse(records[1]).members.count("warnings"), 0u) << records[1];
}

// --full carries, for each molecule, the object pimol calc gives for it,
// with the default parameters and with a list of sets (thiophene's sulfur
// is only in van-catledge's).
TEST(PimolScreen, FullCarriesCalcsResults) {
    const std::string molecules[] = {"c1ccncc1", "C=C[CH2]", "c1ccc1", "c1ccsc1"};
    std::string file;
    for (const std::string& smiles : molecules) file += smiles + "\n";
    std::string path = writeFile("full.smi", file);
    for (std::string parameters : {"", "van-catledge,streitwieser"}) {
        std::vector<std::string> chosen;
        if (!parameters.empty()) chosen = {"--parameters", parameters};
        std::vector<std::string> arguments = {"screen", path, "--full"};
        arguments.insert(arguments.end(), chosen.begin(), chosen.end());
        ptyrun::RunResult screen = runPimol(arguments);
        EXPECT_EQ(screen.status, parameters.empty() ? 1 : 0) << screen.err;
        std::vector<std::string> records = linesOf(screen.out);
        ASSERT_EQ(records.size(), std::size(molecules));
        for (std::size_t i = 0; i < records.size(); ++i) {
            SCOPED_TRACE(molecules[i] + " with parameters '" + parameters + "'");
            std::vector<std::string> calcArguments = {"calc", "--json", "-", molecules[i]};
            calcArguments.insert(calcArguments.end(), chosen.begin(), chosen.end());
            jsontest::Value want = jsontest::parse(runPimol(calcArguments).out)["molecules"].items.at(0);
            jsontest::Value record = jsontest::parse(records[i]);
            if (want.members.count("refused")) {
                EXPECT_EQ(record["refused"].text, want["refused"].text);
                continue;
            }
            jsontest::Value got = record["report"];
            EXPECT_EQ(got["number"].number, static_cast<double>(i + 1));
            got.members.erase("number");
            want.members.erase("number");
            EXPECT_EQ(jsontest::serialise(got), jsontest::serialise(want));
        }
    }
}

// A record without --full is computed from the energies alone, and is the
// same bytes as the record with it, less the report: on the sample and on
// open shells and partly filled levels.
TEST(PimolScreen, ARecordIsTheSameWithOrWithoutItsReport) {
    std::string openShells = "C=C[CH2]\nc1ccc1\n[CH2]c1ccccc1\nC1=CC=CC=CC=C1\n";
    std::string path = writeFile("with-without.smi", librarySample() + openShells);
    ptyrun::RunResult bare = runPimol({"screen", path});
    ptyrun::RunResult full = runPimol({"screen", path, "--full"});
    ASSERT_EQ(bare.status, 0) << bare.err;
    ASSERT_EQ(full.status, 0) << full.err;
    std::vector<std::string> bareRecords = linesOf(bare.out), fullRecords = linesOf(full.out);
    ASSERT_EQ(bareRecords.size(), fullRecords.size());
    for (std::size_t i = 0; i < bareRecords.size(); ++i) {
        std::size_t report = fullRecords[i].find(",\"report\":");
        ASSERT_NE(report, std::string::npos) << fullRecords[i].substr(0, 200);
        EXPECT_EQ(bareRecords[i], fullRecords[i].substr(0, report) + "}");
    }
    EXPECT_NE(bareRecords.back().find("partly filled"), std::string::npos) << bareRecords.back();
}

// --indices gives calc's indices at the record's four decimals, the gap once (the record's own).
TEST(PimolScreen, IndicesAreCalcsAtTheRecordsDecimals) {
    const std::string molecules[] = {"c1ccncc1", "[CH2]c1ccccc1", "C1=CC=C1"};
    std::string file;
    for (const std::string& smiles : molecules) file += smiles + "\n";
    ptyrun::RunResult screen = runPimol({"screen", writeFile("indices.smi", file), "--indices"});
    ASSERT_EQ(screen.status, 0) << screen.err;
    std::vector<std::string> records = linesOf(screen.out);
    ASSERT_EQ(records.size(), std::size(molecules));
    for (std::size_t i = 0; i < records.size(); ++i) {
        ptyrun::RunResult calc = runPimol({"calc", "--indices", "--json", "-", molecules[i]});
        jsontest::Value document = jsontest::parse(calc.out);
        const jsontest::Value& want = jsontest::compoundOf(document["molecules"][0]);
        jsontest::Value got = jsontest::parse(records[i]);
        EXPECT_EQ(records[i].find("\"gap\""), records[i].rfind("\"gap\"")) << records[i];
        EXPECT_NEAR(got["gap"].number, want["gap"].number, 1e-4) << molecules[i];
        EXPECT_NEAR(got["delocalization_energy"].number, want["delocalization_energy"].number, 0.5e-4) << molecules[i];
        EXPECT_EQ(jsontest::serialise(got["null_reasons"]), jsontest::serialise(want["null_reasons"])) << molecules[i];
        for (std::size_t r = 0; r < want["atoms"].size(); ++r)
            for (const char* attack : {"electrophilic", "nucleophilic", "radical"}) {
                const jsontest::Value& wanted = want["atoms"][r]["localization"];
                const jsontest::Value& given = got["atoms"][r]["localization"];
                if (wanted.isNull()) EXPECT_TRUE(given.isNull());
                else EXPECT_NEAR(given[attack].number, wanted[attack].number, 0.5e-4) << molecules[i] << " " << r;
            }
    }
    ptyrun::RunResult pinetRoute = runPimol({"screen", writeFile("indices.smi", file), "--indices", "--pinet-route"});
    EXPECT_EQ(pinetRoute.status, 2);
    EXPECT_NE(pinetRoute.err.find("--indices computes on pimol's own engine"), std::string::npos) << pinetRoute.err;
}

// --aromaticity gives calc's molecule values at the record's four decimals, and the reasons for
// those of them that are null (cyclobutadiene's triplet has no magnetic ones).
TEST(PimolScreen, AromaticityIsCalcsAtTheRecordsDecimals) {
    const std::string molecules[] = {"c1ccc2ccccc2c1", "c1ccncc1", "C1=CC=C1"};
    std::string file;
    for (const std::string& smiles : molecules) file += smiles + "\n";
    ptyrun::RunResult screen = runPimol({"screen", writeFile("aromaticity.smi", file), "--aromaticity"});
    ASSERT_EQ(screen.status, 0) << screen.err;
    std::vector<std::string> records = linesOf(screen.out);
    ASSERT_EQ(records.size(), std::size(molecules));
    const char* values[] = {"topological_resonance_energy", "percent_topological_resonance_energy",
                            "magnetic_resonance_energy", "susceptibility"};
    for (std::size_t i = 0; i < records.size(); ++i) {
        ptyrun::RunResult calc = runPimol({"calc", "--aromaticity", "--json", "-", molecules[i]});
        jsontest::Value document = jsontest::parse(calc.out);
        const jsontest::Value& want = jsontest::compoundOf(document["molecules"][0]);
        jsontest::Value got = jsontest::parse(records[i]);
        for (const char* value : values) {
            if (want[value].isNull()) {
                EXPECT_TRUE(got[value].isNull()) << molecules[i] << " " << value;
                EXPECT_EQ(got["null_reasons"][value].text, want["null_reasons"][value].text);
            } else {
                EXPECT_NEAR(got[value].number, want[value].number, 0.5e-4) << molecules[i] << " " << value;
            }
        }
        EXPECT_EQ(got.members.count("circuits"), 0u) << "a record states the molecule's values alone";
    }
    EXPECT_EQ(jsontest::serialise(jsontest::parse(records[0])["null_reasons"]), "{}");
    ptyrun::RunResult pinetRoute =
        runPimol({"screen", writeFile("aromaticity.smi", file), "--aromaticity", "--pinet-route"});
    EXPECT_EQ(pinetRoute.status, 2);
    EXPECT_NE(pinetRoute.err.find("--aromaticity computes on pimol's own engine"), std::string::npos) << pinetRoute.err;
}

// A pinet that stops half-way gives the molecules it finished, and a refusal
// that says so for each of the others: on an error (here, its dialogue cut
// short) and when a signal ends it in the middle of a record.
TEST(PimolScreen, APinetThatStopsIsNeverPassedOffAsAResult) {
    const struct {
        std::string script;
        std::size_t leastComputed;
        std::string reason;
    } cases[] = {
        {"head -c 60 | " PINET_BINARY, 1, "pinet gave no result (exit status 1: run-time error"},
        {PINET_BINARY " | head -c 2000; kill -9 $$", 0, "pinet gave no result (killed by signal 9"},
    };
    std::string file = writeFile("stopped.smi", "C=C\nc1ccccc1\nc1ccncc1\nc1ccc2ccccc2c1\nC=CC=C\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        std::string pinet = writeFile("stopping-pinet", "#!/bin/sh\n" + c.script + "\n");
        chmod(pinet.c_str(), 0755);
        ptyrun::RunResult screen = runPimol({"screen", file, "--pinet", pinet});  // --pinet: the pinet route
        EXPECT_EQ(screen.status, 1) << screen.err;
        std::vector<jsontest::Value> records = recordsOf(screen.out);
        ASSERT_EQ(records.size(), 5u);
        std::size_t computed = 0;
        while (computed < records.size() && !has(records[computed], "refused")) ++computed;
        EXPECT_GE(computed, c.leastComputed);
        EXPECT_LT(computed, records.size());
        for (std::size_t i = computed; i < records.size(); ++i)
            EXPECT_NE(records[i]["refused"].text.find(c.reason), std::string::npos) << jsontest::serialise(records[i]);
    }
}

TEST(PimolScreen, ExitStatusSaysWhatHappened) {
    std::string good = writeFile("good.smi", "C=C ethylene\nc1ccccc1\n");
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string message;
    } cases[] = {
        {{"screen", good}, 0, ""},
        {{"screen"}, 2, "no molecule file"},
        {{"screen", good, "--jobs", "0"}, 2, "--jobs"},
        {{"screen", good, "--jobs", "1024"}, 0, ""},
        {{"screen", good, "--jobs", "1025"}, 2, "from 1 to 1024"},
        {{"screen", good, "--jobs", "5000"}, 2, "from 1 to 1024"},
        {{"screen", good, "--frobnicate"}, 2, "unexpected argument"},
        {{"screen", (scratchFolder() / "absent.smi").string()}, 2, "cannot read"},
        {{"screen", good, "--pinet", (scratchFolder() / "no-pinet").string()}, 2, "no-pinet"},
        {{"screen", good, "--shard", "0/3"}, 2, "needs K/N, whole numbers"},
        {{"screen", good, "--shard", "4/3"}, 2, "needs K/N, whole numbers"},
        {{"screen", good, "--shard", "2"}, 2, "needs K/N, whole numbers"},
        {{"screen", good, "--shard"}, 2, "--shard needs a value"},
        {{"screen", "-", "--shard", "1/2"}, 2, "not a pipe"},
    };
    for (const auto& c : cases) {
        ptyrun::RunResult run = runPimol(c.arguments);
        SCOPED_TRACE(c.arguments.back());
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        if (c.status == 0) {
            std::vector<jsontest::Value> records = recordsOf(run.out);
            ASSERT_EQ(records.size(), 2u);
            EXPECT_EQ(jsontest::serialise(records[0]["name"]), "\"ethylene\"");
            EXPECT_EQ(jsontest::serialise(records[0]["gap"]), "2.0000");
        }
    }
}

TEST(PimolScreen, AnSdfGivesTheRecordsOfTheSameSmiles) {
    const char* molecules[] = {"c1ccncc1", "O=Cc1ccccc1", "c1ccc2ccccc2c1", "[cH-]1cccc1", "Clc1ccc(F)cc1",
                               "c1cc[nH+]cc1", "C=CC=CC=O", "c1ccoc1"};
    std::string smilesFile;
    std::string sdf;
    int number = 0;
    for (const char* given : molecules) {
        std::unique_ptr<RDKit::RWMol> molecule(RDKit::SmilesToMol(given));
        std::string canonical = RDKit::MolToSmiles(*molecule);
        std::string name = "molecule " + std::to_string(++number);
        smilesFile += canonical + " " + name + "\n";
        std::unique_ptr<RDKit::RWMol> again(RDKit::SmilesToMol(canonical));
        again->setProp(RDKit::common_properties::_Name, name);
        sdf += RDKit::MolToMolBlock(*again) + "$$$$\n";
    }
    // A record that is not a molecule, at the end of the SDF only.
    sdf += "broken\n  not a molecule\n$$$$\n";
    ptyrun::RunResult fromSmiles = runPimol({"screen", writeFile("same.smi", smilesFile), "--full"});
    ptyrun::RunResult fromSdf = runPimol({"screen", writeFile("same.sdf", sdf), "--full"});
    EXPECT_EQ(fromSmiles.status, 0) << fromSmiles.err;
    EXPECT_EQ(fromSdf.status, 1) << fromSdf.err;
    std::vector<std::string> sdfRecords = linesOf(fromSdf.out);
    ASSERT_EQ(sdfRecords.size(), std::size(molecules) + 1);
    jsontest::Value broken = jsontest::parse(sdfRecords.back());
    EXPECT_EQ(jsontest::serialise(broken["name"]), "\"broken\"");
    EXPECT_NE(broken["refused"].text.find("not a MOL block"), std::string::npos) << sdfRecords.back();
    // Only the line each record starts on differs between the two files.
    std::regex line(R"("line":\d+,)");
    std::string computed = fromSdf.out.substr(0, fromSdf.out.size() - sdfRecords.back().size() - 1);
    EXPECT_EQ(std::regex_replace(computed, line, ""), std::regex_replace(fromSmiles.out, line, ""));
}

// The records of parts 1 to N of a file, one part's screen after the other.
std::string screenInParts(const std::string& file, int parts) {
    std::string records;
    for (int part = 1; part <= parts; ++part) {
        std::string shard = std::to_string(part) + "/" + std::to_string(parts);
        ptyrun::RunResult run = runPimol({"screen", file, "--shard", shard, "--jobs", "2"});
        EXPECT_LE(run.status, 1) << shard << ": " << run.err;
        records += run.out;
    }
    return records;
}

// An SDF of the sample's molecules in which the record a third of the way
// in carries a property half as long as all the others together, so that
// the cuts of 3 and 7 parts fall inside it.
std::string sampleSdf(const std::string& sample) {
    std::vector<std::string> blocks;
    std::size_t bytes = 0;
    for (const std::string& line : linesOf(sample)) {
        std::unique_ptr<RDKit::RWMol> molecule(RDKit::SmilesToMol(line.substr(0, line.find(' '))));
        molecule->setProp(RDKit::common_properties::_Name, "molecule " + std::to_string(blocks.size() + 1));
        blocks.push_back(RDKit::MolToMolBlock(*molecule));
        bytes += blocks.back().size();
    }
    blocks[blocks.size() / 3] += "> <notes>\n" + std::string(bytes / 2, 'n') + "\n\n";
    std::string sdf;
    for (const std::string& block : blocks) sdf += block + "$$$$\n";
    return sdf;
}

TEST(PimolScreen, PartsOneAfterTheOtherAreTheWholeScreen) {
    std::string sample = librarySample() + "CC no pi system\nc1ccc2cc3cc4cc5ccccc5cc4cc3cc2c1 pentacene\n";
    const std::string files[] = {writeFile("parts.smi", "# a comment\n\n" + sample),
                                 writeFile("parts.sdf", sampleSdf(sample))};
    for (const std::string& file : files) {
        ptyrun::RunResult whole = runPimol({"screen", file});
        ASSERT_EQ(whole.status, 1) << whole.err;
        for (int parts : {1, 3, 7}) EXPECT_EQ(screenInParts(file, parts), whole.out) << file << " in " << parts;
    }
}

// A name column in Latin-1, computed and refused alike, still gives records
// that a strict JSON reader takes, with U+FFFD where the byte was.
TEST(PimolScreen, RecordsStayJsonWhateverBytesTheNamesHold) {
    std::string file = writeFile("latin1.smi", "c1ccccc1 Benzol-M\xfc" "ller\nCC \xe9than\n");
    ptyrun::RunResult screen = runPimol({"screen", file});
    EXPECT_EQ(screen.status, 1) << screen.err;
    std::string records = writeFile("latin1.jsonl", screen.out);
    std::string names = (scratchFolder() / "latin1-names.txt").string();
    std::string command = "python3 -c 'import json, sys\n"
                          "for line in open(sys.argv[1], \"rb\"):\n"
                          "    record = json.loads(line.decode(\"utf-8\"))\n"
                          "    print(ascii(record[\"name\"]), \"refused\" in record)' " +
                          records + " > " + names;
    ASSERT_EQ(std::system(command.c_str()), 0) << screen.out;
    EXPECT_EQ(pimoltest::fileText(names), "'Benzol-M\\ufffdller' False\n'\\ufffdthan' True\n") << screen.out;
}

// ---- runs watched as they go ---------------------------------------------

struct WatchedRun {
    std::string out;
    std::string err;
    int status = -1;  // exit status, or -1 when a signal ended it
};

// Starts pimol with `arguments` in a child process that `prepare` gives its
// standard streams (and process group) before pimol replaces it.
pid_t startPimol(const std::vector<std::string>& arguments, const std::function<void()>& prepare) {
    std::vector<std::string> command = {PIMOL_BINARY};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : command) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = fork();
    if (child == 0) {
        prepare();
        execv(argv[0], argv.data());
        _exit(127);
    }
    return child;
}

// Runs pimol with standard error on a terminal or a pipe, and sends its
// process group, pinet processes included, one interrupt once
// `interruptAfter` bytes of standard output have come (never when 0).
WatchedRun watchPimol(const std::vector<std::string>& arguments, bool errorOnTerminal, std::size_t interruptAfter) {
    int out[2];
    int err[2];
    EXPECT_EQ(pipe2(out, O_CLOEXEC), 0);
    std::string terminal;
    if (errorOnTerminal) {
        err[0] = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        EXPECT_TRUE(err[0] >= 0 && grantpt(err[0]) == 0 && unlockpt(err[0]) == 0);
        terminal = ptsname(err[0]);
        err[1] = open(terminal.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    } else {
        EXPECT_EQ(pipe2(err, O_CLOEXEC), 0);
    }
    pid_t child = startPimol(arguments, [&] {
        setpgid(0, 0);  // a process group of its own, like a job the shell starts
        dup2(open("/dev/null", O_RDONLY), 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
    });
    close(out[1]);
    close(err[1]);
    WatchedRun run;
    bool sent = false;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    pollfd streams[] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* texts[] = {&run.out, &run.err};
    while ((streams[0].fd >= 0 || streams[1].fd >= 0) && std::chrono::steady_clock::now() < deadline) {
        if (poll(streams, 2, 1000) <= 0) continue;
        for (int i = 0; i < 2; ++i) {
            if (streams[i].fd < 0 || !streams[i].revents) continue;
            char buffer[65536];
            ssize_t got = read(streams[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                texts[i]->append(buffer, static_cast<std::size_t>(got));
            } else {  // the end, or EIO once the terminal's last writer is gone
                close(streams[i].fd);
                streams[i].fd = -1;
            }
        }
        if (interruptAfter && !sent && run.out.size() >= interruptAfter) {
            kill(-child, SIGINT);  // to the whole group, as Ctrl-C at a terminal does
            sent = true;
        }
    }
    if (streams[0].fd >= 0 || streams[1].fd >= 0) {
        ADD_FAILURE() << "pimol screen did not end";
        kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    return run;
}

std::string manyMolecules(int count) {
    std::string file;
    for (int i = 1; i <= count; ++i)
        file += (i % 2 ? "c1ccc2ccccc2c1 naphthalene-" : "C=CC=C butadiene-") + std::to_string(i) + "\n";
    return file;
}

TEST(PimolScreen, AnInterruptLeavesWholeRecordsInOrder) {
    constexpr int COUNT = 20000;
    std::string file = writeFile("many.smi", manyMolecules(COUNT));
    WatchedRun run = watchPimol({"screen", file, "--jobs", "2"}, false, 1);
    EXPECT_EQ(run.status, 128 + SIGINT) << run.err;
    EXPECT_EQ(run.err, "");
    std::vector<std::string> records = linesOf(run.out);
    EXPECT_LT(records.size(), static_cast<std::size_t>(COUNT));
    EXPECT_TRUE(run.out.ends_with("}\n"));
    // No pinet the interrupt ended is passed off as a refusal either.
    EXPECT_EQ(run.out.find("refused"), std::string::npos);
    for (std::size_t i = 0; i < records.size(); ++i) {
        ASSERT_TRUE(records[i].ends_with("]}")) << records[i];
        ASSERT_EQ(jsontest::serialise(jsontest::parse(records[i])["number"]), std::to_string(i + 1));
    }
}

// Runs pimol with standard output into a pipe that is full but for one page, so that pimol's
// first write of records fills it and waits there with part of its batch out; interrupts pimol
// once the first of its bytes are in the pipe. A reader that stays still reads only once pimol
// has ended; the other reads on at once. The pipe's own filling is left out of `out`.
WatchedRun interruptedWithABatchHalfWritten(const std::vector<std::string>& arguments, bool readerStaysStill) {
    constexpr std::size_t PAGE = 4096;
    int out[2];
    EXPECT_EQ(pipe2(out, O_CLOEXEC), 0);
    const std::string page(PAGE, '#');
    fcntl(out[1], F_SETFL, O_NONBLOCK);
    std::size_t queued = 0;
    while (write(out[1], page.data(), PAGE) == static_cast<ssize_t>(PAGE)) queued += PAGE;
    fcntl(out[1], F_SETFL, 0);
    char buffer[65536];
    EXPECT_EQ(read(out[0], buffer, PAGE), static_cast<ssize_t>(PAGE));
    queued -= PAGE;
    const std::string errors = (scratchFolder() / "half-written.err").string();
    pid_t child = startPimol(arguments, [&] {
        dup2(open("/dev/null", O_RDONLY), 0);
        dup2(out[1], 1);
        dup2(open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
    });
    close(out[1]);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int inPipe = 0;
    while (ioctl(out[0], FIONREAD, &inPipe) == 0 && static_cast<std::size_t>(inPipe) <= queued &&
           std::chrono::steady_clock::now() < deadline)
        usleep(1000);
    kill(child, SIGINT);
    int status = 0;
    if (readerStaysStill) {
        while (waitpid(child, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < deadline) usleep(1000);
        if (std::chrono::steady_clock::now() >= deadline) {
            ADD_FAILURE() << "pimol screen did not end while its output was full";
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
        }
    }
    std::string all;
    for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;) all.append(buffer, static_cast<std::size_t>(got));
    close(out[0]);
    if (!readerStaysStill) waitpid(child, &status, 0);
    WatchedRun run;
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    run.out = all.substr(std::min(queued, all.size()));
    run.err = pimoltest::fileText(errors);
    return run;
}

// An interrupt that comes while a write of records waits on a full pipe stops between two
// records, also when the reader has stopped reading: records go in pieces that a pipe takes
// whole or not at all. A record longer than that (naphthalene's with --full) that the pipe took
// part of is finished while the reader takes it; a reader that takes none of it leaves it cut
// short after a second, which is said, rather than holding the screen for ever.
TEST(PimolScreen, AnInterruptOnAFullPipeStopsBetweenRecords) {
    struct Case {
        std::vector<std::string> options;
        bool readerStaysStill;
        bool lastCut;
    };
    std::string file = writeFile("half-written.smi", manyMolecules(2000));
    for (const Case& run : {Case{{}, true, false}, Case{{"--full"}, false, false}, Case{{"--full"}, true, true}}) {
        std::vector<std::string> arguments = {"screen", file, "--jobs", "1"};
        arguments.insert(arguments.end(), run.options.begin(), run.options.end());
        SCOPED_TRACE(arguments.back() + (run.readerStaysStill ? ", the reader still" : ", the reader reading"));
        WatchedRun interrupted = interruptedWithABatchHalfWritten(arguments, run.readerStaysStill);
        EXPECT_EQ(interrupted.status, 128 + SIGINT);
        EXPECT_EQ(interrupted.err.find("the last record is cut short") != std::string::npos, run.lastCut)
            << interrupted.err;
        const std::string& out = interrupted.out;
        ASSERT_EQ(out.ends_with("}\n"), !run.lastCut) << out.substr(out.size() - std::min<std::size_t>(200, out.size()));
        std::vector<std::string> records = linesOf(out.substr(0, out.rfind('\n') + 1));
        EXPECT_LT(records.size(), 99u);  // fewer than the first batch
        for (std::size_t i = 0; i < records.size(); ++i)
            ASSERT_EQ(jsontest::serialise(jsontest::parse(records[i])["number"]), std::to_string(i + 1)) << records[i];
    }
}

TEST(PimolScreen, ProgressGoesToATerminalOnly) {
    std::string file = writeFile("progress.smi", manyMolecules(500));
    WatchedRun onTerminal = watchPimol({"screen", file}, true, 0);
    EXPECT_EQ(onTerminal.status, 0);
    EXPECT_EQ(linesOf(onTerminal.out).size(), 500u);
    EXPECT_NE(onTerminal.err.find("\r\033[K500 molecules in "), std::string::npos) << onTerminal.err;
    WatchedRun onPipe = watchPimol({"screen", file}, false, 0);
    EXPECT_EQ(onPipe.out, onTerminal.out);
    EXPECT_EQ(onPipe.err, "");
}

// Molecules typed one by one, or written by a slow program: each comes back
// as it comes in, not when a full batch of 99 has gathered or the input ends.
TEST(PimolScreen, MoleculesFromASlowPipeComeBackAsTheyCome) {
    int in[2];
    int out[2];
    ASSERT_EQ(pipe2(in, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
    pid_t child = fork();
    if (child == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        execl(PIMOL_BINARY, PIMOL_BINARY, "screen", "-", "--jobs", "2", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    std::string records;
    // Reads until `count` records have come, or gives up after a while.
    auto awaitRecords = [&](std::size_t count) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (linesOf(records).size() < count && std::chrono::steady_clock::now() < deadline) {
            pollfd stream{out[0], POLLIN, 0};
            if (poll(&stream, 1, 100) <= 0) continue;
            char buffer[4096];
            ssize_t got = read(out[0], buffer, sizeof buffer);
            if (got <= 0) break;
            records.append(buffer, static_cast<std::size_t>(got));
        }
        return linesOf(records).size();
    };
    const std::string first = "C=C ethylene\nc1ccccc1 benzene\nc1ccncc1 pyridine\n";
    ASSERT_EQ(write(in[1], first.data(), first.size()), static_cast<ssize_t>(first.size()));
    EXPECT_EQ(awaitRecords(3), 3u) << "the first molecules waited for more input";
    const std::string second = "C=CC=C butadiene\n";
    ASSERT_EQ(write(in[1], second.data(), second.size()), static_cast<ssize_t>(second.size()));
    EXPECT_EQ(awaitRecords(4), 4u) << "the fourth molecule waited for more input";
    close(in[1]);
    awaitRecords(5);
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    std::vector<jsontest::Value> lines = recordsOf(records);
    ASSERT_EQ(lines.size(), 4u);
    for (std::size_t k = 0; k < lines.size(); ++k) EXPECT_EQ(jsontest::serialise(lines[k]["number"]), std::to_string(k + 1));
    EXPECT_EQ(jsontest::serialise(lines[3]["name"]), "\"butadiene\"");
}

}  // namespace
