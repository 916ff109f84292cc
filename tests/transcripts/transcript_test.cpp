/*
 * Whole dialogues of the two programs, one test per case file and console mode.
 *
 * A case is cases/<program>/<name>.in (the bytes typed) with <name>.out (exact
 * standard output through pipes), <name>.err (exact standard error; none means
 * empty), <name>.status (exit status; none means 0) and, when the dialogue is also
 * checked on a terminal, <name>.tty.out (exact standard output there; error and
 * status as through pipes). The cases are listed when the test program starts,
 * so a new case file needs no rebuild.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/transcripts/transcript_support.h"

#ifndef TRANSCRIPT_CASES
#error "TRANSCRIPT_CASES must name the directory of case files"
#endif

namespace transcripts {
namespace {

namespace fs = std::filesystem;

struct Case {
    std::string program;  // directory name under cases/, also the binary's name
    std::string name;     // file name without its extensions
    Mode mode;

    fs::path file(std::string_view extension) const {
        return fs::path(TRANSCRIPT_CASES) / program / (name + std::string(extension));
    }
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.program << "/" << c.name << " (" << modeName(c.mode) << ")";
}

std::optional<std::string> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Every case with an .in file; for the terminal, only those with a .tty.out file too.
std::vector<Case> listCases(Mode mode) {
    std::vector<Case> cases;
    std::error_code ignored;
    for (const auto& programDir : fs::directory_iterator(TRANSCRIPT_CASES, ignored)) {
        if (!programDir.is_directory()) continue;
        for (const auto& entry : fs::directory_iterator(programDir.path(), ignored)) {
            if (entry.path().extension() != ".in") continue;
            Case c{programDir.path().filename().string(), entry.path().stem().string(), mode};
            if (mode == Mode::terminal && !fs::exists(c.file(".tty.out"))) continue;
            cases.push_back(c);
        }
    }
    std::sort(cases.begin(), cases.end(), [](const Case& a, const Case& b) {
        return std::tie(a.program, a.name) < std::tie(b.program, b.name);
    });
    return cases;
}

std::string testName(const testing::TestParamInfo<Case>& info) {
    std::string name = info.param.program + "_" + info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

int expectedStatus(const Case& c) {
    std::optional<std::string> text = readFile(c.file(".status"));
    return text ? std::stoi(*text) : 0;
}

class Transcript : public testing::TestWithParam<Case> {};

TEST_P(Transcript, Matches) {
    const Case& c = GetParam();
    std::optional<std::string> input = readFile(c.file(".in"));
    std::optional<std::string> out = readFile(c.file(c.mode == Mode::pipe ? ".out" : ".tty.out"));
    ASSERT_TRUE(input && out) << "incomplete case " << c.file("");
    ASSERT_FALSE(binaryFor(c.program).empty()) << "no program named " << c.program;
    const std::string err = readFile(c.file(".err")).value_or("");

    SCOPED_TRACE(c.file(".in").string() + " in " + std::string(modeName(c.mode)) + " mode");
    ptyrun::RunResult run = runProgram(c.mode, c.program, *input);
    ASSERT_FALSE(run.timedOut);
    EXPECT_TRUE(sameBytes("standard output", *out, run.out));
    EXPECT_TRUE(sameBytes("standard error", err, run.err));
    EXPECT_EQ(run.status, expectedStatus(c)) << ptyrun::describeEnd(run);
}

INSTANTIATE_TEST_SUITE_P(Pipe, Transcript, testing::ValuesIn(listCases(Mode::pipe)), testName);
INSTANTIATE_TEST_SUITE_P(Terminal, Transcript, testing::ValuesIn(listCases(Mode::terminal)),
                         testName);

TEST(TranscriptCases, DirectoryHoldsCasesForBothPrograms) {
    std::vector<Case> cases = listCases(Mode::pipe);
    for (std::string program : {"pinet", "piroot"})
        EXPECT_TRUE(std::any_of(cases.begin(), cases.end(),
                                [&](const Case& c) { return c.program == program; }))
            << "no case for " << program << " under " << TRANSCRIPT_CASES;
}

}  // namespace
}  // namespace transcripts
