// The options every console tool has, and the usage errors, on the real program.
#include <gtest/gtest.h>

#include "tests/pimol/pimol_runs.h"

namespace {

using pimoltest::runPimol;

// The help of the program lists every command; each command's help shows its
// own usage line and options, from the same table that parses them.
TEST(PimolCommandLine, HelpOfTheProgramAndOfEveryCommandExitsZero) {
    const struct {
        std::vector<std::string> arguments;
        std::vector<std::string> shown;
    } cases[] = {
        {{"--help"}, {"usage: pimol [OPTIONS] [COMMAND]", "  calc ", "  dialogue ", "  run ", "  draw ", "  read ", "  screen ",
                      "--version", "E = alpha + x |beta|", "pimol COMMAND --help"}},
        {{"dialogue", "--help"},
         {"usage: pimol dialogue [OPTIONS] [MOLECULE...]", "a SMILES string", "--parent", "--parameters SET|FILE"}},
        {{"calc", "--help"}, {"usage: pimol calc [OPTIONS] [MOLECULE...]", "--parameters SET|FILE", "--json FILE"}},
        {{"run", "-h"}, {"usage: pimol run ", "--pinet PATH", "--json FILE", "--html FILE", "--svg DIR"}},
        {{"draw", "--help"}, {"usage: pimol draw ", "--svg DIR"}},
        {{"read", "--help"}, {"usage: pimol read [OPTIONS] [TRANSCRIPT]", "--json FILE"}},
        {{"screen", "--help"}, {"usage: pimol screen [OPTIONS] [FILE]", "--jobs N", "--full", "--pinet PATH"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        ptyrun::RunResult result = runPimol(c.arguments);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        for (const std::string& text : c.shown) EXPECT_NE(result.out.find(text), std::string::npos) << text << "\n" << result.out;
    }
}

TEST(PimolCommandLine, VersionIsOneLine) {
    ptyrun::RunResult result = runPimol({"--version"});
    EXPECT_EQ(result.status, 0);
    // The three literals are joined at compile time, so PIMOL_VERSION_TEXT must itself be a string
    // literal. The whole output is compared, so an extra line fails.
    EXPECT_EQ(result.out, "pimol " PIMOL_VERSION_TEXT "\n");
}

struct UsageCase {
    std::vector<std::string> arguments;
    std::string message;
    std::string usage = "usage: pimol COMMAND ARGUMENTS... (pimol --help lists the commands)\n";
};

TEST(PimolCommandLine, UsageErrorsExitTwoWithTheUsageLine) {
    const UsageCase cases[] = {
        {{}, "pimol: no command given\n"},
        {{"transmogrify"}, "pimol: unknown command 'transmogrify'\n"},
        {{"--frobnicate"}, "pimol: unknown option '--frobnicate'\n"},
        // A command's fault points to that command's help.
        {{"read", "a.out", "draw"}, "pimol: read: unexpected argument 'draw'\n",
         "usage: pimol read ARGUMENTS... (pimol read --help shows its arguments and options)\n"},
        {{"run", "C=C", "--json"}, "pimol: run: --json needs a value\n",
         "usage: pimol run ARGUMENTS... (pimol run --help shows its arguments and options)\n"},
        {{"calc", "C=C", "--frobnicate"}, "pimol: calc: unexpected argument '--frobnicate'\n",
         "usage: pimol calc ARGUMENTS... (pimol calc --help shows its arguments and options)\n"},
        {{"calc"}, "pimol: calc: no molecule given\n",
         "usage: pimol calc ARGUMENTS... (pimol calc --help shows its arguments and options)\n"},
        // The JSON and the page would run into one another on standard output.
        {{"calc", "C=C", "--json", "-", "--html", "-"},
         "pimol: calc: --json - and --html - would both write standard output: name a file for one\n",
         "usage: pimol calc ARGUMENTS... (pimol calc --help shows its arguments and options)\n"},
        {{"run", "C=C", "--json", "-", "--html", "-"},
         "pimol: run: --json - and --html - would both write standard output: name a file for one\n",
         "usage: pimol run ARGUMENTS... (pimol run --help shows its arguments and options)\n"},
        {{"read", "-", "--html", "-", "--json", "-"},
         "pimol: read: --json - and --html - would both write standard output: name a file for one\n",
         "usage: pimol read ARGUMENTS... (pimol read --help shows its arguments and options)\n"},
    };
    for (const UsageCase& usage : cases) {
        ptyrun::RunResult result = runPimol(usage.arguments);
        EXPECT_EQ(result.status, 2) << usage.message;
        EXPECT_EQ(result.out, "") << usage.message;
        EXPECT_EQ(result.err.rfind(usage.message, 0), 0u) << result.err;
        EXPECT_EQ(result.err, usage.message + usage.usage);
    }
}

// A SMILES that starts and ends with a bracket atom is one molecule, kept as
// typed, among others: but-2-ene-1,4-diyl has butadiene's four pi atoms and
// four pi electrons.
TEST(PimolCommandLine, TakesASmilesInBracketsAsTyped) {
    const struct {
        std::vector<std::string> arguments;
        std::string shown;
    } cases[] = {
        {{"calc", "C=C", "[CH2]C=C[CH2]"}, "molecule 2, [CH2]C=C[CH2]: pi atoms 4, pi electrons 4, charge 0\n"},
        {{"dialogue", "[CH2]C=C[CH2]"}, " 1\n  4  2\n"},
        {{"calc", "C=C", "--", "[CH2]C=C[CH2]"}, "molecule 2, [CH2]C=C[CH2]: pi atoms 4, pi electrons 4, charge 0\n"},
    };
    for (const auto& c : cases) {
        ptyrun::RunResult result = runPimol(c.arguments);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, "");
        EXPECT_NE(result.out.find(c.shown), std::string::npos) << result.out;
    }
}

// After "--" an argument that looks like an option is a molecule, and is
// refused as one.
TEST(PimolCommandLine, TakesEveryArgumentAfterTwoDashesAsAMolecule) {
    ptyrun::RunResult result = runPimol({"calc", "--", "-C"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err.rfind("pimol: -C: not a SMILES string", 0), 0u) << result.err;
}

}  // namespace
