/*
 * Behaviour of the real programs that a fixed transcript cannot pin down: the
 * run-time error report, whose description and some numbers are free; the pause
 * handing a typed line to the command interpreter; the order of standard output
 * and standard error when both go to one console; and input lines longer than
 * a console record. Every test runs in both console modes, because the open
 * line is ended by different parties in the two.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <regex>
#include <string>
#include <tuple>

#include "tests/transcripts/transcript_support.h"

namespace transcripts {
namespace {

const Mode MODES[] = {Mode::pipe, Mode::terminal};

// A case run in each console mode is listed by its label and the mode.
template <typename Case>
std::string labelAndMode(const testing::TestParamInfo<std::tuple<Case, Mode>>& info) {
    return std::string(std::get<0>(info.param).label) + "_" + std::string(modeName(std::get<1>(info.param)));
}

/* === Run-time errors === */

const char* const PINET_COUNT_PROMPT = "Enter the number of molecules in I2 format.";
const char* const PIROOT_PROMPTS =
    "INPUT IS FORMAT-FREE, SEPARATE WITH COMMAS\r\n"
    "INPUT COMPOUND NAME (Test input is \"ethene\")\r\n"
    "INPUT MATRIX DIMENSION (Test input is \"2\")";

struct ErrorCase {
    const char* label;
    const char* program;
    const char* input;
    bool wholeOutput;  // stdoutEnd is all of standard output, not only its end
    std::string
        stdoutEnd;  // the output ends with this; the record open at the error was ended by CR LF
    const char* stderrRegex;  // the whole error stream
};

// Through pipes the end of the run ends the open prompt line; on a terminal the
// read has already ended it. Either way the output ends with one CR LF and no stop.
// Pinet's banner before its prompt is not checked here; piroot's prompts are its
// whole output.
const ErrorCase ERROR_CASES[] = {
    {"PinetLetterForCount", "pinet", "a\n", false, std::string(PINET_COUNT_PROMPT) + "\r\n",
     "\nrun-time error F6101: READ\\(CON\\)\n- invalid integer\n"},
    {"PinetNoInput", "pinet", "", false, std::string(PINET_COUNT_PROMPT) + "\r\n",
     "\nrun-time error F[0-9]{4}: READ\\(CON\\)\n- [^\n]+\n"},
    {"PirootEndBeforeDimension", "piroot", "ethene\n", true, std::string(PIROOT_PROMPTS) + "\r\n",
     "\nrun-time error F[0-9]{4}: READ\\(CON\\)\n- [^\n]+\n"},
    {"PirootLetterForDimension", "piroot", "ethene\nx\n", true,
     std::string(PIROOT_PROMPTS) + "\r\n", "\nrun-time error F6101: READ\\(CON\\)\n- [^\n]+\n"},
    {"PirootRealForDimension", "piroot", "ethene\n1.5\n", true,
     std::string(PIROOT_PROMPTS) + "\r\n", "\nrun-time error F6101: READ\\(CON\\)\n- [^\n]+\n"},
};

void PrintTo(const ErrorCase& c, std::ostream* out) {
    *out << c.label;
}

class RunTimeError : public testing::TestWithParam<std::tuple<ErrorCase, Mode>> {};

TEST_P(RunTimeError, ReportsOnErrorStreamAndEndsWithStatus1) {
    const auto& [c, mode] = GetParam();
    ptyrun::RunResult run = runProgram(mode, c.program, c.input);
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.status, 1) << ptyrun::describeEnd(run);
    EXPECT_TRUE(std::regex_match(run.err, std::regex(c.stderrRegex)))
        << "standard error: " << visible(run.err);
    if (c.wholeOutput) {
        EXPECT_TRUE(sameBytes("standard output", c.stdoutEnd, run.out));
    } else {
        ASSERT_GE(run.out.size(), c.stdoutEnd.size()) << visible(run.out);
        EXPECT_TRUE(sameBytes("end of standard output", c.stdoutEnd,
                              run.out.substr(run.out.size() - c.stdoutEnd.size())));
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, RunTimeError,
                         testing::Combine(testing::ValuesIn(ERROR_CASES), testing::ValuesIn(MODES)),
                         labelAndMode<ErrorCase>);

/* === The pause and the command interpreter === */

const std::string PAUSE_PROMPT =
    "Pause - Please enter a blank line (to continue) or a DOS command.\r\n";

struct PauseDialogue {
    const char* label;
    const char* program;
    const char* beforePause;  // everything typed up to the first pause
    const char* afterPause;   // the answers to any later pauses
};

const PauseDialogue PAUSE_DIALOGUES[] = {
    {"Piroot", "piroot", "ethene\n2\n1,2,1.0,99\n", "\n"},
    {"Pinet", "pinet", " 1\n  2  1\n010\n 1\n\n", ""},
};

void PrintTo(const PauseDialogue& d, std::ostream* out) {
    *out << d.label;
}

// A fresh directory, removed with everything in it at the end of the test.
class TemporaryDirectory {
  public:
    TemporaryDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pause_XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TemporaryDirectory() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

class PauseCommand : public testing::TestWithParam<std::tuple<PauseDialogue, Mode>> {};

// The command runs to its end before the program goes on: its output (a line
// feed, untranslated) stands right after the pause prompt, and the rest of the
// dialogue is the same as when the pause is answered with an empty line.
TEST_P(PauseCommand, RunsTheTypedLineAndWaitsForIt) {
    const auto& [d, mode] = GetParam();
    TemporaryDirectory dir;
    ASSERT_FALSE(dir.path().empty());
    const std::filesystem::path made = dir.path() / "made";
    const std::string command = "sleep 0.2; touch '" + made.string() + "' && echo MARK";

    ptyrun::RunResult plain =
        runProgram(mode, d.program, std::string(d.beforePause) + "\n" + d.afterPause);
    ptyrun::RunResult commanded =
        runProgram(mode, d.program, std::string(d.beforePause) + command + "\n" + d.afterPause);

    ASSERT_EQ(plain.status, 0) << ptyrun::describeEnd(plain) << "\n" << visible(plain.err);
    const std::size_t pause = plain.out.find(PAUSE_PROMPT);
    ASSERT_NE(pause, std::string::npos) << "no pause in " << visible(plain.out);
    std::string expected = plain.out;
    expected.insert(pause + PAUSE_PROMPT.size(), "MARK\n");
    EXPECT_TRUE(sameBytes("standard output", expected, commanded.out));
    EXPECT_TRUE(sameBytes("standard error", "", commanded.err));
    EXPECT_EQ(commanded.status, 0) << ptyrun::describeEnd(commanded);
    EXPECT_TRUE(std::filesystem::exists(made));
}

INSTANTIATE_TEST_SUITE_P(Programs, PauseCommand,
                         testing::Combine(testing::ValuesIn(PAUSE_DIALOGUES),
                                          testing::ValuesIn(MODES)),
                         labelAndMode<PauseDialogue>);

/* === Both streams on one console === */

// A stop on the error stream comes after everything the run wrote before it, however long
// standard output had kept that text in its buffer; the close then ends the record left open.
// Each case stops with a record written after the last read, so the two streams joined
// (2>&1) are standard output up to its final line end, the report, and that line end.
struct JoinedCase {
    const char* label;
    const char* program;
    const char* input;
};

const JoinedCase JOINED_CASES[] = {
    {"PinetRowRefusedAfterItsEcho", "pinet", " 1\n  2  1\n010\n 1\n 1\n21 1 0.500\n"},
    {"PinetDiagonaliserStop", "pinet", " 1\n  2  1\n010\n 1\n 1\n 1 21.E20\n"},
};

void PrintTo(const JoinedCase& c, std::ostream* out) {
    *out << c.label;
}

class JoinedStreams : public testing::TestWithParam<std::tuple<JoinedCase, Mode>> {};

TEST_P(JoinedStreams, ReportFollowsTheTextBeforeIt) {
    const auto& [c, mode] = GetParam();
    ptyrun::RunResult apart = runProgram(mode, c.program, c.input);
    ASSERT_EQ(apart.status, 1) << ptyrun::describeEnd(apart);
    ASSERT_FALSE(apart.err.empty());
    ASSERT_TRUE(apart.out.ends_with("\r\n")) << visible(apart.out);
    ptyrun::Command joined{"/bin/sh", "-c", "exec \"$0\" 2>&1", binaryFor(c.program)};
    ptyrun::RunResult together = mode == Mode::pipe ? ptyrun::runThroughPipes(joined, c.input)
                                                    : ptyrun::runOnTerminal(joined, c.input);
    const std::string expected = apart.out.substr(0, apart.out.size() - 2) + apart.err + "\r\n";
    EXPECT_TRUE(sameBytes("standard output and error joined", expected, together.out));
    EXPECT_EQ(together.status, 1) << ptyrun::describeEnd(together);
}

INSTANTIATE_TEST_SUITE_P(Programs, JoinedStreams,
                         testing::Combine(testing::ValuesIn(JOINED_CASES), testing::ValuesIn(MODES)),
                         labelAndMode<JoinedCase>);

/* === Lines longer than a console record === */

// A line past 132 characters is read as one line: what stands beyond the record
// is dropped with it and never becomes the next line, and one warning on the
// error stream names the line and the columns dropped. Each long line differs
// from its short form only in characters that no field reads, so the dialogue
// must be the same; the characters past the record are digits, so that a tail
// taken as the next line would change the run.
struct LongLine {
    const char* label;
    const char* program;
    const char* before;  // typed before the line
    int lineNumber;      // the line's number in the input
    const char* line;    // the line's short form
    char filler;         // appended up to the long length
    const char* after;   // typed after the line
};

const LongLine LONG_LINES[] = {
    {"PirootName", "piroot", "", 1, "ethene", '3', "2\n1,2,1.0,99\n\n\n"},
    {"PinetOrbitalCounts", "pinet", " 1\n", 2, "  2  1", '1', "010\n 0\n"},
};

void PrintTo(const LongLine& c, std::ostream* out) {
    *out << c.label;
}

const std::size_t LONG_LENGTHS[] = {133, 300};

class LongInputLine : public testing::TestWithParam<std::tuple<LongLine, std::size_t, Mode>> {};

TEST_P(LongInputLine, IsConsumedWhole) {
    const auto& [c, length, mode] = GetParam();
    std::string shortLine = c.line;
    std::string longLine = shortLine + std::string(length - shortLine.size(), c.filler);
    ptyrun::RunResult shortRun = runProgram(mode, c.program, c.before + shortLine + "\n" + c.after);
    ptyrun::RunResult longRun = runProgram(mode, c.program, c.before + longLine + "\n" + c.after);
    ASSERT_EQ(shortRun.status, 0) << ptyrun::describeEnd(shortRun) << "\n" << visible(shortRun.err);
    EXPECT_TRUE(sameBytes("standard output", shortRun.out, longRun.out));
    EXPECT_TRUE(sameBytes("standard error",
                          "warning: input line " + std::to_string(c.lineNumber) +
                              " is longer than a record; columns 133 to " + std::to_string(length) +
                              " are not read\n",
                          longRun.err));
    EXPECT_EQ(longRun.status, 0) << ptyrun::describeEnd(longRun);
}

std::string longLineName(
    const testing::TestParamInfo<std::tuple<LongLine, std::size_t, Mode>>& info) {
    return std::string(std::get<0>(info.param).label) + "_" +
           std::to_string(std::get<1>(info.param)) + "_" +
           std::string(modeName(std::get<2>(info.param)));
}

INSTANTIATE_TEST_SUITE_P(Programs, LongInputLine,
                         testing::Combine(testing::ValuesIn(LONG_LINES),
                                          testing::ValuesIn(LONG_LENGTHS),
                                          testing::ValuesIn(MODES)),
                         longLineName);

}  // namespace
}  // namespace transcripts
