// pimol screen --for-merge and pimol merge on the real program: the parts of
// SMILES files and an SDF merged into the bytes of one screen of the whole
// file, with its exit status; the missing, unfinished and stale parts named,
// with nothing written and a status of their own; the usage errors.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/pimol/pimol_runs.h"
#include "tests/pimol/test_files.h"

namespace {

using pimoltest::RunResult;
using pimoltest::runPimol;

constexpr int EXIT_INCOMPLETE = 3;

const std::filesystem::path& scratchFolder() {
    static const pimoltest::ScratchDirectory folder("pimol-merge");
    return folder.path;
}

// A library of the benchmark's molecules, with `refusals` molecules that cannot be computed.
std::string library(const std::string& name, int molecules, bool refusals) {
    std::string path = (scratchFolder() / name).string();
    std::string command = std::string(MAKE_MOLECULES) + " " + std::to_string(molecules) + " > '" + path + "'";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("cannot run " + command);
    if (refusals) pimoltest::writeText(path, pimoltest::fileText(path) + "CC ethane\nC=C=C allene\n");
    return path;
}

// Runs the parts of `file` into `folder` as the cluster scripts name them.
void screenParts(const std::string& file, const std::filesystem::path& folder, int parts,
                 std::vector<std::string> options = {}) {
    std::filesystem::create_directories(folder);
    for (int part = 1; part <= parts; ++part) {
        std::vector<std::string> arguments{"screen", file, "--shard", std::to_string(part) + "/" + std::to_string(parts),
                                           "--for-merge", "--jobs", "2"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        RunResult run = runPimol(arguments);
        ASSERT_LE(run.status, 1) << part << ": " << run.err;
        char name[32];
        std::snprintf(name, sizeof name, "part-%06d.jsonl", part);
        pimoltest::writeText(folder / name, run.out);
    }
}

std::filesystem::path partPath(const std::filesystem::path& folder, int part) {
    char name[32];
    std::snprintf(name, sizeof name, "part-%06d.jsonl", part);
    return folder / name;
}

TEST(Merge, GivesTheBytesAndStatusOfOneScreen) {
    struct Case {
        const char* name;
        std::string file;
        int parts;
    } cases[] = {
        {"SMILES with refusals, 3 parts", library("refusals.smi", 1500, true), 3},
        {"SMILES with refusals, 1 part", library("refusals.smi", 1500, true), 1},
        {"SMILES computed whole, 7 parts", library("computed.smi", 600, false), 7},
        {"more parts than molecules", library("few.smi", 3, false), 5},
    };
    for (const Case& c : cases) {
        RunResult whole = runPimol({"screen", c.file});
        std::filesystem::path folder = scratchFolder() / (std::string(c.name) + " parts");
        screenParts(c.file, folder, c.parts);
        RunResult merged = runPimol({"merge", folder.string()});
        EXPECT_EQ(merged.status, whole.status) << c.name << ": " << merged.err;
        EXPECT_EQ(merged.err, "") << c.name;
        EXPECT_TRUE(merged.out == whole.out) << c.name << ": the merged records differ from one screen of the file";
    }
}

TEST(Merge, PutsAnSdfBackTogetherWithItsOptions) {
    // Four records of the two molecules, so that three parts cut between them.
    std::string records = pimoltest::fileText(std::string(MOLECULE_FILES) + "/acrolein-phenol.sdf");
    std::string sdf = (scratchFolder() / "molecules.sdf").string();
    pimoltest::writeText(sdf, records + records);
    RunResult whole = runPimol({"screen", sdf, "--full", "--indices"});
    ASSERT_EQ(whole.status, 0) << whole.err;
    screenParts(sdf, scratchFolder() / "sdf parts", 3, {"--full", "--indices"});
    RunResult merged = runPimol({"merge", (scratchFolder() / "sdf parts").string()});
    EXPECT_EQ(merged.status, 0) << merged.err;
    EXPECT_TRUE(merged.out == whole.out);
}

TEST(Merge, NamesWhatIsMissingAndWritesNothing) {
    std::string file = library("library.smi", 400, true);
    std::filesystem::path folder = scratchFolder() / "results";
    screenParts(file, folder, 4);
    std::string folderName = folder.string();
    auto expectRefusal = [&](const std::string& what, std::vector<std::string> arguments, const std::string& named) {
        RunResult run = runPimol(arguments);
        EXPECT_EQ(run.status, EXIT_INCOMPLETE) << what << ": " << run.err;
        EXPECT_EQ(run.out, "") << what;
        EXPECT_NE(run.err.find("pimol: merge: nothing merged: " + folderName), std::string::npos) << what << run.err;
        EXPECT_NE(run.err.find(named), std::string::npos) << what << ": " << run.err;
    };

    // A task stopped halfway: its file was never renamed.
    std::filesystem::path third = partPath(folder, 3);
    std::string thirdText = pimoltest::fileText(third);
    std::filesystem::rename(third, third.string() + ".partial");
    pimoltest::writeText(third.string() + ".partial", thirdText.substr(0, thirdText.size() / 2));
    expectRefusal("a part stopped", {"merge", folderName},
                  "pimol: part 3 of 4 is missing: " + third.string() + ".partial did not end");
    // Its rerun puts it back; the merge is whole again.
    pimoltest::writeText(third, thirdText);
    std::filesystem::remove(third.string() + ".partial");
    EXPECT_EQ(runPimol({"merge", folderName}).status, 1);

    // A part written to its final name by a run that was stopped has no completion line.
    pimoltest::writeText(third, thirdText.substr(0, thirdText.rfind("{\"format\":2,\"part\"")));
    expectRefusal("no completion line", {"merge", folderName}, third.string() + ": part 3 of 4 did not end");
    pimoltest::writeText(third, thirdText);

    // The folder used again for fewer parts: those left of the earlier screen are stale.
    std::filesystem::path reused = scratchFolder() / "reused";
    screenParts(file, reused, 4);
    std::filesystem::remove_all(reused / "part-000001.jsonl");
    std::filesystem::remove_all(reused / "part-000002.jsonl");
    screenParts(file, reused, 2);
    folderName = reused.string();
    expectRefusal("a folder used again", {"merge", folderName},
                  partPath(reused, 3).string() + ": stale: part 3 of a screen in 4 parts, not 2");
    // The number of parts expected names the newer ones instead.
    expectRefusal("parts expected", {"merge", folderName, "--parts", "4"},
                  partPath(reused, 1).string() + ": stale: part 1 of a screen in 2 parts, not 4");

    // The library changed since its parts were screened.
    folderName = folder.string();
    pimoltest::writeText(file, pimoltest::fileText(file) + "c1ccccc1 benzene\n");
    expectRefusal("a library changed", {"merge", folderName, "--library", file},
                  partPath(folder, 1).string() + ": stale: part 1 of a screen of " + file + " (");
}

TEST(Merge, LeavesOutItsOwnOutputInTheFolder) {
    std::string file = library("small.smi", 50, false);
    std::filesystem::path folder = scratchFolder() / "own output";
    screenParts(file, folder, 2);
    std::string merged = (folder / "merged.jsonl").string();
    std::string command = "'" + std::string(PIMOL_BINARY) + "' merge '" + folder.string() + "' > '" + merged + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_TRUE(pimoltest::fileText(merged) == runPimol({"screen", file}).out);
}

TEST(Merge, RefusesWhatItCannotUse) {
    std::string file = library("usage.smi", 5, false);
    struct Case {
        std::vector<std::string> arguments;
        std::string input;
        int status;
        std::string message;
    } cases[] = {
        {{"merge"}, "", 2, "DIR is required"},
        {{"merge", (scratchFolder() / "no such folder").string()}, "", 2, "No such file or directory"},
        {{"merge", scratchFolder().string(), "--parts", "0"}, "", 2, "--parts: needs a whole number of at least 1, not '0'"},
        {{"merge", scratchFolder().string(), "--library", (scratchFolder() / "nothing.smi").string()}, "", 2,
         "cannot read"},
        {{"screen", "-", "--for-merge"}, "C=C\n", 2, "--for-merge needs a file, not a pipe"},
    };
    for (const Case& c : cases) {
        RunResult run = runPimol(c.arguments, c.input);
        EXPECT_EQ(run.status, c.status) << c.arguments.back() << ": " << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
