/*
 * The real programs when their standard output cannot take what they write.
 * A failed write is never passed over as success: a full device, or a file
 * grown to its size limit, gives one line on the error stream and status 1,
 * whichever write meets it (the first flush before a read, or the last one at
 * the end of the run). A reader that closes the pipe early ends the program
 * quietly, as console tools are ended: nothing on the error stream.
 *
 * Each case runs the program through /bin/sh, which sets up the redirection,
 * the size limit or the pipe, and the signal dispositions.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/transcripts/transcript_support.h"

namespace {

namespace fs = std::filesystem;
using transcripts::binaryFor;
using transcripts::visible;

const std::string PAUSE_PROMPT = "Pause - Please enter a blank line (to continue) or a DOS command.\r\n";
const std::string WRITE_FAILURE = "\nstandard output cannot be written: ";
constexpr std::size_t BLOCK = 512;  // the unit of the shell's file size limit
constexpr std::size_t PIPE_CAPACITY = 64 * 1024;  // what a pipe holds on Linux

// A ring of 20 atoms, 10 filled orbitals: the largest molecule, two report blocks per compound.
std::string pinetRing(int compounds) {
    std::string dialogue = " 1\n 20 10\n";
    std::string digits;
    for (int i = 1; i <= 20; ++i)
        for (int j = 1; j <= i; ++j) digits += (i - j == 1 || (i == 20 && j == 1)) ? '1' : '0';
    for (std::size_t at = 0; at < digits.size(); at += 80) dialogue += digits.substr(at, 80) + "\n";
    dialogue += (compounds < 10 ? " " : "") + std::to_string(compounds) + "\n";
    for (int k = 0; k < compounds; ++k) dialogue += "\n\n\n";  // no modification, two pauses
    return dialogue;
}

// A chain of 20 atoms typed element by element: twenty roots, twenty pauses.
std::string pirootChain() {
    std::string dialogue = "chain\n20\n";
    for (int i = 1; i < 20; ++i)
        dialogue += std::to_string(i) + "," + std::to_string(i + 1) + ",1.0," + (i == 19 ? "99" : "0") + "\n";
    return dialogue + std::string(20, '\n');
}

struct ProgramCase {
    const char* program;
    std::string dialogue;
};

const ProgramCase PROGRAMS[] = {{"pinet", pinetRing(1)}, {"piroot", pirootChain()}};

void PrintTo(const ProgramCase& c, std::ostream* out) { *out << c.program; }

// Runs `script` with $0 the program's path and $1 `argument`, the dialogue on standard input.
ptyrun::RunResult runShell(const std::string& script, const std::string& program, const std::string& input,
                           const std::string& argument = "") {
    return ptyrun::runThroughPipes({"/bin/sh", "-c", script, binaryFor(program), argument}, input);
}

// One line: the write failure and the system's reason.
testing::AssertionResult isWriteFailureReport(const std::string& errors) {
    if (errors.starts_with(WRITE_FAILURE) && errors.size() > WRITE_FAILURE.size() + 1 &&
        errors.find('\n', WRITE_FAILURE.size()) == errors.size() - 1)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "error stream: " << visible(errors);
}

// A fresh directory, removed with everything in it at the end of the test.
class TemporaryDirectory {
  public:
    TemporaryDirectory() {
        std::string pattern = (fs::temp_directory_path() / "output_XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TemporaryDirectory() {
        std::error_code ignored;
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class OutputFailure : public testing::TestWithParam<ProgramCase> {};

// The first write already fails: the flush before the first read.
TEST_P(OutputFailure, FullDeviceIsReportedWithStatus1) {
    const ProgramCase& c = GetParam();
    ptyrun::RunResult run = runShell("exec \"$0\" > /dev/full", c.program, c.dialogue);
    EXPECT_EQ(run.status, 1) << ptyrun::describeEnd(run);
    EXPECT_TRUE(isWriteFailureReport(run.err));
}

// The size limit lets every flush up to the last pause through and stops the final one, at
// the end of the run, part way: the file holds exactly the limit's bytes of the output.
TEST_P(OutputFailure, FailureOfTheLastFlushIsReportedWithStatus1) {
    const ProgramCase& c = GetParam();
    ptyrun::RunResult whole = ptyrun::runThroughPipes({binaryFor(c.program)}, c.dialogue);
    ASSERT_EQ(whole.status, 0) << ptyrun::describeEnd(whole) << "\n" << visible(whole.err);
    const std::size_t lastPause = whole.out.rfind(PAUSE_PROMPT);
    ASSERT_NE(lastPause, std::string::npos);
    const std::size_t beforeLastFlush = lastPause + PAUSE_PROMPT.size();
    const std::size_t blocks = (beforeLastFlush + BLOCK - 1) / BLOCK;
    ASSERT_LT(blocks * BLOCK, whole.out.size()) << "the last flush is too short for the test";

    TemporaryDirectory dir;
    ASSERT_FALSE(dir.path().empty());
    const fs::path file = dir.path() / "out";
    const std::string script = "trap '' XFSZ; ulimit -f " + std::to_string(blocks) + "; exec \"$0\" > \"$1\"";
    ptyrun::RunResult run = runShell(script, c.program, c.dialogue, file.string());
    EXPECT_EQ(run.status, 1) << ptyrun::describeEnd(run);
    EXPECT_TRUE(isWriteFailureReport(run.err));
    EXPECT_TRUE(transcripts::sameBytes("the file", whole.out.substr(0, blocks * BLOCK), readFile(file)));
}

INSTANTIATE_TEST_SUITE_P(Programs, OutputFailure, testing::ValuesIn(PROGRAMS),
                         [](const testing::TestParamInfo<ProgramCase>& info) { return info.param.program; });

// 99 compounds of the largest molecule write far more than a pipe holds, so the program is
// still writing when the reader has gone. The program's own status goes to a file: killed by
// the broken pipe (128 + 13 from the shell) as console tools are, or, with the signal ignored,
// status 1 after the failed write. Either way the error stream stays empty.
struct ClosedPipeCase {
    const char* label;
    const char* signalSetup;
    const char* status;
};

const ClosedPipeCase CLOSED_PIPES[] = {
    {"SignalEndsTheProgram", "", "141\n"},
    {"IgnoredSignalEndsItWithStatus1", "trap '' PIPE; ", "1\n"},
};

void PrintTo(const ClosedPipeCase& c, std::ostream* out) { *out << c.label; }

class ClosedPipe : public testing::TestWithParam<ClosedPipeCase> {};

TEST_P(ClosedPipe, EndsTheProgramQuietly) {
    const ClosedPipeCase& c = GetParam();
    const std::string dialogue = pinetRing(99);
    ptyrun::RunResult whole = ptyrun::runThroughPipes({binaryFor("pinet")}, dialogue);
    ASSERT_EQ(whole.status, 0) << ptyrun::describeEnd(whole);
    ASSERT_GT(whole.out.size(), 4 * PIPE_CAPACITY);

    TemporaryDirectory dir;
    ASSERT_FALSE(dir.path().empty());
    const fs::path statusFile = dir.path() / "status";
    const std::string script =
        std::string(c.signalSetup) + "{ \"$0\"; echo $? > \"$1\"; } | head -c 10";
    ptyrun::RunResult run = runShell(script, "pinet", dialogue, statusFile.string());
    EXPECT_EQ(run.status, 0) << ptyrun::describeEnd(run);
    EXPECT_TRUE(transcripts::sameBytes("standard output", whole.out.substr(0, 10), run.out));
    EXPECT_TRUE(transcripts::sameBytes("standard error", "", run.err));
    EXPECT_EQ(readFile(statusFile), c.status);
}

INSTANTIATE_TEST_SUITE_P(Pinet, ClosedPipe, testing::ValuesIn(CLOSED_PIPES),
                         [](const testing::TestParamInfo<ClosedPipeCase>& info) { return info.param.label; });

}  // namespace
