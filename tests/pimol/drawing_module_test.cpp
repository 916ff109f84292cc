/*
 * pimol draws through a module of its own, the one part that links RDKit's SVG
 * drawer and the many libraries it brings: the commands that draw nothing never
 * load it, and a module that cannot be loaded is refused in one line.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/pimol/pimol_runs.h"
#include "tests/pimol/test_files.h"

namespace {

namespace fs = std::filesystem;

struct StartCase {
    std::vector<std::string> arguments;
    std::string input;
    bool draws;
};

// The dynamic loader lists every library it loads on standard error (LD_DEBUG=libs).
TEST(PimolDrawingModule, IsLoadedOnlyByTheCommandsThatDraw) {
    const StartCase cases[] = {
        {{"--version"}, "", false},
        {{"dialogue", "c1ccncc1"}, "", false},
        {{"run", "c1ccncc1", "--json", "-"}, "", false},
        {{"screen", "-", "--jobs", "1"}, "c1ccncc1 pyridine\nC=CC=C butadiene\n", false},
        {{"draw", "c1ccncc1"}, "", true},
    };
    for (const StartCase& start : cases) {
        std::vector<std::string> command = {"/usr/bin/env", "LD_DEBUG=libs", PIMOL_BINARY};
        command.insert(command.end(), start.arguments.begin(), start.arguments.end());
        ptyrun::RunResult run = ptyrun::runThroughPipes(command, start.input);
        const std::string& what = start.arguments.front();
        ASSERT_EQ(run.status, 0) << what << ": " << run.err.substr(run.err.size() - std::min<size_t>(run.err.size(), 500));
        EXPECT_NE(run.err.find("calling init: "), std::string::npos) << what << ": the loader's list is missing";
        if (start.draws) {
            EXPECT_NE(run.err.find("libRDKitMolDraw2D"), std::string::npos) << what;
            continue;
        }
        for (const char* library : {"libRDKitMolDraw2D", "libRDKitChemReactions", "libcairo", "libfreetype"})
            EXPECT_EQ(run.err.find(library), std::string::npos) << what << " loads " << library;
    }
}

struct BrokenModule {
    std::string what;
    fs::path copiedFrom;  // empty: a file of text
    std::string reason;
};

// pimol copied into a folder of its own, with the heteroatom table and a module file beside it
// that is not pimol's drawing module.
TEST(PimolDrawingModule, ThatCannotBeLoadedIsRefusedInOneLine) {
    const BrokenModule modules[] = {
        {"no shared object", "", "cannot be loaded: "},
        {"a module without the entry point", MODULE_WITHOUT_ENTRY, "has no entry point: "},
    };
    for (const BrokenModule& broken : modules) {
        pimoltest::ScratchDirectory scratch("pimol-drawing");
        const fs::path pimol = scratch.path / "pimol", module = scratch.path / DRAWING_MODULE_FILE;
        fs::copy_file(PIMOL_BINARY, pimol);
        fs::copy_file(PARAMETER_TABLE, scratch.path / "heteroatoms.tsv");
        if (broken.copiedFrom.empty()) pimoltest::writeText(module, "not a module\n");
        else fs::copy_file(broken.copiedFrom, module);
        const std::string message = "pimol: the drawing module " + module.string() + " " + broken.reason;

        ptyrun::RunResult draw = ptyrun::runThroughPipes({pimol.string(), "draw", "c1ccncc1"}, "");
        EXPECT_EQ(draw.status, 1) << broken.what;
        EXPECT_EQ(draw.out, "") << broken.what;
        EXPECT_TRUE(draw.err.starts_with(message)) << broken.what << ": " << draw.err;
        EXPECT_EQ(draw.err.find('\n'), draw.err.size() - 1) << broken.what << ": " << draw.err;

        // A transcript's pictures are drawn with the same module; its JSON needs none.
        const std::string transcript = pimoltest::runPinet(pimoltest::fileText(BENZENE_DIALOGUE)).out;
        const std::string pictures = (scratch.path / "pictures").string();
        ptyrun::RunResult read = ptyrun::runThroughPipes({pimol.string(), "read", "-", "--svg", pictures}, transcript);
        EXPECT_EQ(read.status, 1) << broken.what;
        EXPECT_TRUE(read.err.starts_with(message)) << broken.what << ": " << read.err;
        ptyrun::RunResult json = ptyrun::runThroughPipes({pimol.string(), "read", "-", "--json", "-"}, transcript);
        EXPECT_EQ(json.status, 0) << broken.what << ": " << json.err;
    }
}

}  // namespace
