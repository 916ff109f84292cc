// The dialogue, run and draw commands on the real programs: the records pimol
// writes, molecules from files, the run against piping by hand, and every
// refusal (exit status 1, one line on standard error, nothing on standard output).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "pimol/dialogue/dialogue.h"
#include "tests/pimol/json_value.h"
#include "tests/pimol/pimol_runs.h"

namespace {

using pimoltest::RunResult;
using pimoltest::runPimol;

const std::string PYRIDINE_MOL = MOLECULE_FILES "/pyridine.mol";
const std::string ACROLEIN_PHENOL_SDF = MOLECULE_FILES "/acrolein-phenol.sdf";

std::string dialogueOf(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "dialogue");
    RunResult result = runPimol(arguments);
    EXPECT_EQ(result.status, 0) << result.err;
    return result.out;
}

// A table of the shipped format holding `rows`, in a file of its own.
std::string writeTable(const std::string& file, const std::string& rows) {
    std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / file;
    std::ofstream(path) << "# a test table\n" << rows;
    return path.string();
}

std::string lastLine(std::string text) {
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text.substr(text.rfind('\n') + 1);  // npos + 1 is 0: the whole text
}

TEST(PimolDialogue, WritesEveryFieldInTheColumnsPinetReads) {
    // Counts right-aligned, the semimatrix one digit a column, the parent pass with no
    // replacement, then the replacement of the nitrogen's diagonal in the matrix's sign
    // with its decimal point, and a blank line for each pause.
    EXPECT_EQ(dialogueOf({"--parent", "c1ccncc1"}),
              " 1\n"
              "  6  3\n"
              "010010001000010100010\n"
              " 2\n"
              " 0\n"
              "\n"
              " 1\n"
              " 4 4 -.500\n"
              "\n");
    // Two-electron oxygen: h on the diagonal, k on its two bonds, each row above its column.
    EXPECT_EQ(dialogueOf({"c1ccoc1"}),
              " 1\n  5  3\n010010001010010\n 1\n 3\n 4 3 -.800\n 4 4-2.000\n 5 4 -.800\n\n");
}

TEST(PimolDialogue, RunsTheSemimatrixOnEightyDigitsARecordAndPausesTwiceBeyondTenAtoms) {
    std::string dialogue = dialogueOf({"c1ccc2cc3ccccc3cc2c1"});  // anthracene: 105 digits
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = dialogue.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(dialogue.substr(start, end - start));
    ASSERT_EQ(lines.size(), 8u) << dialogue;
    EXPECT_EQ(lines[1], " 14  7");
    EXPECT_EQ(lines[2].size(), 80u);
    EXPECT_EQ(lines[3].size(), 25u);
    EXPECT_EQ(lines[4], " 1");
    EXPECT_EQ(lines[5], " 0");
    EXPECT_EQ(lines[6], "");
    EXPECT_EQ(lines[7], "");
}

TEST(PimolDialogue, MolAndSdfFilesGiveTheDialoguesOfTheirSmiles) {
    EXPECT_EQ(dialogueOf({PYRIDINE_MOL}), dialogueOf({"c1ccncc1"}));
    EXPECT_EQ(dialogueOf({ACROLEIN_PHENOL_SDF}), dialogueOf({"C=CC=O", "Oc1ccccc1"}));
}

// examples/molecules holds SMILES with the dialogues pimol writes for them; they must not drift.
TEST(PimolDialogue, TheExamplesAreWhatPimolWrites) {
    std::ifstream list(EXAMPLE_FILES "/molecules.smi");
    std::string smiles, name;
    int examples = 0;
    while (list >> smiles >> name) {
        std::ifstream file(EXAMPLE_FILES "/" + name + ".txt");
        std::string written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_EQ(dialogueOf({"--parent", smiles}), written) << name;
        ++examples;
    }
    EXPECT_GE(examples, 1);
}

// As many molecules as one dialogue holds make one dialogue; one more is refused (see
// the refusals below).
TEST(PimolDialogue, HoldsAsManyMoleculesAsItsBound) {
    std::vector<std::string> molecules(pimol::MAX_DIALOGUE_MOLECULES, "C=C");
    EXPECT_EQ(dialogueOf(molecules).rfind(std::to_string(pimol::MAX_DIALOGUE_MOLECULES) + "\n", 0), 0u);
}

TEST(PimolDialogue, WarnsOfABondBetweenTwoHeteroatoms) {
    RunResult result = runPimol({"dialogue", "c1cnoc1"});  // isoxazole: N 3, O 4
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.err.find("c1cnoc1: warning: bond 3-4 (N-O) joins two heteroatoms: k = 0.700"),
              std::string::npos) << result.err;
    EXPECT_NE(result.out.find(" 4 3 -.700\n"), std::string::npos) << result.out;
}

TEST(PimolRun, GivesTheTranscriptOfPipingTheDialogueIntoPinetByHand) {
    const std::vector<std::string> molecules = {"--parent", "c1ccc2cc3ccccc3cc2c1", "c1ccncc1", "c1cnoc1",
                                                PYRIDINE_MOL};
    std::vector<std::string> run = {"run"};
    run.insert(run.end(), molecules.begin(), molecules.end());
    RunResult byRun = runPimol(run);
    ASSERT_EQ(byRun.status, 0) << byRun.err;
    RunResult byHand = pimoltest::runPinet(dialogueOf(molecules));
    ASSERT_EQ(byHand.status, 0) << byHand.err;
    EXPECT_EQ(byRun.out, byHand.out);
    EXPECT_EQ(pimoltest::totalEnergies(byRun.out).size(), 7u);  // 1 + 2 + 2 + 2 passes
    EXPECT_NE(byRun.err.find("molecule 2, c1ccncc1: pi atoms 6, pi electrons 6, filled orbitals 3\n"),
              std::string::npos) << byRun.err;
    EXPECT_NE(byRun.err.find("     4  N        N1            1   0.500  (3)  streitwieser line "), std::string::npos)
        << byRun.err;
    EXPECT_NE(byRun.err.find("  bonds with k other than 1: 3-4 0.700 (streitwieser line "), std::string::npos)
        << byRun.err;
    // Isoxazole's bonds to N and O each with its row; its C-C bonds the carbon reference.
    EXPECT_NE(byRun.err.find("  bond parameters: 2-3 streitwieser line "), std::string::npos) << byRun.err;
    EXPECT_NE(byRun.err.find("; C-C bonds the carbon reference\n"), std::string::npos) << byRun.err;
}

struct RefusalCase {
    std::vector<std::string> arguments;
    std::string message;  // the one line on standard error, or its start
};

TEST(PimolRefusals, EachIsOneLineAndNothingOnStandardOutput) {
    std::vector<std::string> hundred(100, "C=C");
    hundred.insert(hundred.begin(), "dialogue");
    std::vector<std::string> fiftyAllenes(50, "C=C=C");
    fiftyAllenes.insert(fiftyAllenes.begin(), "dialogue");
    const std::string wide = writeTable("wide.tsv", "atom\tO2\tO\t0\t2\t10\t0.8\tfuran\n");
    const std::string fine = writeTable("fine.tsv", "atom\tN1\tN\t0\t1\t0.5\t0.9375\tpyridine\n");
    const std::string carbon = writeTable("carbon.tsv", "atom\tC\tC\t0\t1\t0.1\t1.0\tcarbon\n");
    const std::string words = writeTable("words.tsv", "atom\tN1\tN\t0\tone\t0.5\t1.0\tpyridine\n");
    const RefusalCase cases[] = {
        {{"dialogue", "C1=CC"}, "pimol: C1=CC: not a SMILES string that can be parsed"},
        {{"dialogue", "/no/such/benzene.mol"}, "pimol: MOL file /no/such/benzene.mol: cannot be read: No such file or directory"},
        {{"dialogue", "c1ccc2cc3cc4cc5ccccc5cc4cc3cc2c1"},
         "pimol: c1ccc2cc3cc4cc5ccccc5cc4cc3cc2c1: the pi system has 22 atoms; pinet takes at most 20"},
        {{"dialogue", "CCO"}, "pimol: CCO: no pi system (no double, triple or aromatic bond)"},
        {{"dialogue", "c1ccsc1"}, "pimol: c1ccsc1: pi atom 4 (S, charge 0, 2 pi electrons) has no parameters"},
        {{"run", "C=C[CH2]"},
         "pimol: C=C[CH2]: 3 pi electrons, an open shell (a radical); pinet treats closed shells only "
         "(pimol calc computes open shells)"},
        // Perpendicular pi systems go to pinet each as a molecule, so each must be a closed shell;
        // a cumulated atom in a ring cannot hold its two planes.
        {{"run", "[CH2]C=C=C"},
         "pimol: [CH2]C=C=C: pi system (in plane): 3 pi electrons, an open shell (a radical); pinet treats closed "
         "shells only"},
        {{"draw", "C1=CC=C=CC=C1"},
         "pimol: C1=CC=C=CC=C1: its p orbitals cannot be set in two perpendicular planes, as cumulated double bonds "
         "ask"},
        {{"dialogue", "--parameters", wide, "c1ccoc1"},
         "pimol: c1ccoc1: the h of pi atom 4, 10, does not fit pinet's F6.3 field (-9.999 to 99.999 in the "
         "matrix's sign)"},
        {{"dialogue", "--parameters", fine, "C=C"},
         "pimol: parameter table " + fine + " line 2: k '0.9375' has more than the 3 decimals pinet's replacement "
         "field holds"},
        {{"dialogue", "--parameters", "/no/such/table.tsv", "C=C"},
         "pimol: parameter table /no/such/table.tsv: cannot be read: No such file or directory"},
        {{"dialogue", "--parameters", carbon, "C=C"},
         "pimol: parameter table " + carbon + " line 2: carbon is the reference (h = 0, k = 1) and takes no row"},
        {{"dialogue", "--parameters", words, "C=C"},
         "pimol: parameter table " + words + " line 2: the electron count 'one' is not a number"},
        {hundred, "pimol: 100 molecules: one pinet dialogue holds at most 99"},
        {fiftyAllenes, "pimol: 50 molecules of 100 pi systems, each a molecule of pinet's: one pinet dialogue holds "
                       "at most 99"},
    };
    for (const RefusalCase& refusal : cases) {
        RunResult result = runPimol(refusal.arguments);
        std::string what = refusal.arguments.back();
        EXPECT_EQ(result.status, 1) << what;
        EXPECT_EQ(result.out, "") << what;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        EXPECT_EQ(result.err.rfind(refusal.message, 0), 0u) << result.err;
    }
}

TEST(PimolRefusals, UsageErrorsExitTwoWithTheUsageLine) {
    const std::vector<std::string> cases[] = {
        {"dialogue"},
        {"run", "--frobnicate", "C=C"},
        {"dialogue", "--parameters"},
        {"draw", "C=C", "C=CC=C"},
    };
    for (const std::vector<std::string>& arguments : cases) {
        RunResult result = runPimol(arguments);
        EXPECT_EQ(result.status, 2) << arguments.back();
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find("usage: pimol"), std::string::npos) << result.err;
    }
}

TEST(PimolRun, GoesOnPastARefusedMoleculeWithStatusOne) {
    RunResult run = runPimol({"run", "c1ccccc1", "C=C[CH2]", "C=C"});
    EXPECT_EQ(run.status, 1);
    RunResult byHand = pimoltest::runPinet(dialogueOf({"c1ccccc1", "C=C"}));
    EXPECT_EQ(run.out, byHand.out);  // the others' transcript, as pinet writes it for them alone
    EXPECT_NE(run.err.find("pimol: C=C[CH2]: 3 pi electrons, an open shell"), std::string::npos) << run.err;
}

TEST(PimolRun, WarnsWhenPinetsPairedFillingSplitsADegenerateLevel) {
    const struct {
        const char* molecule;
        bool splits;
    } cases[] = {
        {"C1=CC=C1", true},            // cyclobutadiene: two electrons in the nonbonding pair
        {"C1=CC=CC=CC=C1", true},      // cyclooctatetraene, the same
        {"[CH+]1C=CC=C1", true},       // C5H5+: two electrons in the bonding pair
        {"c1ccccc1", false},           // benzene fills its bonding pair
        {"C=CC=C", false},
    };
    for (const auto& c : cases) {
        RunResult run = runPimol({"run", c.molecule});
        EXPECT_EQ(run.status, 0) << c.molecule << run.err;
        EXPECT_EQ(run.err.find("degenerate") != std::string::npos, c.splits) << c.molecule << run.err;
    }
}

// The JSON of a run puts net pi charges (electrons + formal charge - density) beside pinet's
// 1 - density, and keeps the free valence for carbon only.
TEST(PimolRun, GivesNetChargesAndCarbonFreeValencesInItsJson) {
    const struct {
        const char* molecule;
        int charge;
        std::vector<int> offsets;  // net - pinet's: electrons + formal charge - 1, per atom
    } cases[] = {
        {"Nc1ccccc1", 0, {1, 0, 0, 0, 0, 0, 0}},   // aniline's N gives two electrons
        {"c1cc[nH+]cc1", 1, {0, 0, 0, 1, 0, 0}},   // pyridinium's N+ one electron and its charge
        {"C=C[CH2+]", 1, {0, 0, 0}},               // the cation's carbon gives none, charge +1
    };
    for (const auto& c : cases) {
        RunResult run = runPimol({"run", "--json", "-", c.molecule});
        ASSERT_EQ(run.status, 0) << c.molecule << run.err;
        jsontest::Value document = jsontest::parse(run.out);
        const jsontest::Value& atoms = jsontest::compoundOf(document["molecules"][0])["atoms"];
        double sum = 0.0;
        for (size_t r = 0; r < c.offsets.size(); ++r) {
            double net = atoms[r]["net_charge"].number;
            EXPECT_NEAR(net, atoms[r]["pinet_charge"].number + c.offsets[r], 1e-9) << c.molecule << " atom " << r + 1;
            bool carbon = atoms[r]["element"].text == "C";
            EXPECT_EQ(atoms[r]["free_valence"].isNull(), !carbon) << c.molecule << " atom " << r + 1;
            sum += net;
        }
        EXPECT_NEAR(sum, c.charge, 0.5e-4 * c.offsets.size()) << c.molecule;  // each printed to 4 decimals
    }
}

// pinet takes each of a molecule's perpendicular pi systems as a molecule of its own: allene is
// two ethylenes, CO2 two O-C-O of four electrons with a carbonyl O's h (1.000) at each end, the
// in-plane system's lone-pair O third. Read back, the run gives each molecule its pi systems and
// totals as calc does, to the decimals pinet prints.
TEST(PimolRun, ComputesEachPerpendicularPiSystemAsCalcDoes) {
    EXPECT_EQ(dialogueOf({"C=C=C", "O=C=O"}),
              " 4\n"
              "  2  1\n010\n 1\n 0\n\n"
              "  2  1\n010\n 1\n 0\n\n"
              "  3  2\n010010\n 1\n 2\n 1 1-1.000\n 3 3-1.000\n\n"
              "  3  2\n010010\n 1\n 2\n 1 1-1.000\n 3 3-1.000\n\n");
    RunResult run = runPimol({"run", "--json", "-", "C=C=C", "O=C=O"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("molecule 2, C=C=C (perpendicular): pi atoms 2, pi electrons 2"), std::string::npos)
        << run.err;
    RunResult calc = runPimol({"calc", "--json", "-", "C=C=C", "O=C=O"});
    ASSERT_EQ(calc.status, 0) << calc.err;
    jsontest::Value byRun = jsontest::parse(run.out), byCalc = jsontest::parse(calc.out);
    ASSERT_EQ(byRun["molecules"].size(), 2u);
    const double totals[] = {-4, -12};  // 4 alpha + 4 beta; 8 alpha + 12 beta
    const double printed = 0.5e-4 + 1e-9;  // pinet's four decimals
    for (std::size_t m = 0; m < 2; ++m) {
        const jsontest::Value& ran = byRun["molecules"][m];
        const jsontest::Value& computed = byCalc["molecules"][m];
        EXPECT_EQ(ran["number"].number, m + 1);
        EXPECT_EQ(ran["name"].text, computed["name"].text);
        EXPECT_NEAR(ran["totals"]["total_pi_energy"].number, totals[m], printed);
        EXPECT_EQ(ran["totals"]["electrons"].number, computed["totals"]["electrons"].number);
        ASSERT_EQ(ran["pi_systems"].size(), 2u);
        for (std::size_t s = 0; s < 2; ++s) {
            const jsontest::Value& system = ran["pi_systems"][s];
            EXPECT_EQ(system["label"].text, computed["pi_systems"][s]["label"].text);
            EXPECT_FALSE(system["connectivity"].isNull());
            const jsontest::Value& a = system["compounds"][0];
            const jsontest::Value& b = computed["pi_systems"][s]["compounds"][0];
            std::string what = ran["name"].text + " " + system["label"].text;
            EXPECT_NEAR(a["total_pi_energy"].number, b["total_pi_energy"].number, printed) << what;
            for (std::size_t i = 0; i < b["orbitals"].size(); ++i)
                EXPECT_NEAR(a["orbitals"][i]["energy"].number, b["orbitals"][i]["energy"].number, printed) << what;
            for (std::size_t r = 0; r < b["atoms"].size(); ++r) {
                EXPECT_EQ(a["atoms"][r]["type"].text, b["atoms"][r]["type"].text) << what;
                EXPECT_NEAR(a["atoms"][r]["net_charge"].number, b["atoms"][r]["net_charge"].number, printed) << what;
            }
            for (std::size_t k = 0; k < b["bonds"].size(); ++k)
                EXPECT_NEAR(a["bonds"][k]["order"].number, b["bonds"][k]["order"].number, printed) << what;
        }
    }
}

// Each pi system's pictures are apart in the folder and titled by the system, run's as calc's.
TEST(PimolRun, PicturesEachPerpendicularPiSystemTitledByIt) {
    for (const char* command : {"run", "calc"}) {
        std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / (std::string("allene-") + command);
        RunResult result = runPimol({command, "--name", "allene", "C=C=C", "--svg", folder.string()});
        ASSERT_EQ(result.status, 0) << result.err;
        std::string compound = command == std::string("run") ? "-compound-1" : "";
        for (int system : {1, 2}) {
            std::ifstream in(folder / ("molecule-1-allene-pi-system-" + std::to_string(system) + compound + "-levels.svg"));
            std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::string title = system == 1 ? "pi system 1 (in plane)" : "pi system 2 (perpendicular)";
            EXPECT_NE(svg.find(title), std::string::npos) << command << " " << system << ": " << svg.substr(0, 400);
        }
    }
}

TEST(PimolDraw, DrawsEachPerpendicularPiSystemUnderItsTitle) {
    RunResult result = runPimol({"draw", "C=C=C"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out.rfind("<?xml", 0), 0u);
    EXPECT_NE(result.out.find(">pi system 1 (in plane)</text>"), std::string::npos);
    EXPECT_NE(result.out.find(">pi system 2 (perpendicular)</text>"), std::string::npos);
    std::size_t notes = 0;
    for (std::size_t at = result.out.find("class='note'"); at != std::string::npos; at = result.out.find("class='note'", at + 1))
        ++notes;
    EXPECT_EQ(notes, 4u);  // each drawing numbers its system's two atoms
}

TEST(PimolRun, APinetThatFailsOrCannotStartIsReported) {
    const RefusalCase cases[] = {
        {{"run", "--pinet", "/bin/false", "C=C"}, "pimol: /bin/false failed (exit status 1)"},
        {{"run", "--pinet", "/no/such/pinet", "C=C"}, "pimol: cannot start /no/such/pinet"},
        {{"run", "--pinet", "/bin/true", "C=C"}, "pimol: /bin/true ended without its stop message"},
    };
    for (const RefusalCase& failure : cases) {
        RunResult result = runPimol(failure.arguments);
        EXPECT_EQ(result.status, 1) << failure.message;
        EXPECT_EQ(lastLine(result.err).rfind(failure.message, 0), 0u) << result.err;
    }
}

TEST(PimolDraw, NumbersThePiAtomsAndFadesTheRest) {
    std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "toluene";
    RunResult result = runPimol({"draw", "Cc1ccccc1", "--svg", folder.string()});
    ASSERT_EQ(result.status, 0) << result.err;
    std::ifstream in(folder / "molecule-1-Cc1ccccc1-structure.svg");
    std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    std::size_t notes = 0;
    for (std::size_t at = svg.find("class='note'"); at != std::string::npos; at = svg.find("class='note'", at + 1))
        ++notes;
    EXPECT_EQ(notes, 6u);  // the ring; the methyl carbon is outside the pi system
    std::size_t methylBond = svg.find("class='bond-0 atom-0 atom-1'");
    ASSERT_NE(methylBond, std::string::npos);
    EXPECT_NE(svg.substr(methylBond, 200).find("#B2B2B2"), std::string::npos) << svg.substr(methylBond, 200);
    EXPECT_EQ(runPimol({"draw", "Cc1ccccc1"}).out, svg);

    // The file takes the molecule's name, as run's and calc's pictures do: --name, or a SMILES file's.
    ASSERT_EQ(runPimol({"draw", "--name", "toluene", "Cc1ccccc1", "--svg", folder.string()}).status, 0);
    EXPECT_TRUE(std::filesystem::exists(folder / "molecule-1-toluene-structure.svg"));
    std::filesystem::path named = folder / "named.smi";
    std::ofstream(named) << "Cc1ccccc1 methylbenzene\n";
    ASSERT_EQ(runPimol({"draw", named.string(), "--svg", folder.string()}).status, 0);
    EXPECT_TRUE(std::filesystem::exists(folder / "molecule-1-methylbenzene-structure.svg"));
    EXPECT_EQ(runPimol({"draw", named.string(), "--name", "toluene"}).status, 2);
}

}  // namespace
