/*
 * The real programs on the real operating system, meeting what a terminal and
 * a shell can throw at their console. Each case runs a built binary, most of
 * them through /bin/sh, which sets up the streams, limits and signals.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <tuple>

#include "tests/transcripts/transcript_support.h"

#ifndef NONBLOCKING_EXEC
#error "NONBLOCKING_EXEC must name the program that starts another with non-blocking streams"
#endif

namespace {

using transcripts::binaryFor;
using transcripts::sameBytes;
using transcripts::visible;

// Ethylene with one derivative, in which the typed `replacement` line replaces one element.
std::string ethyleneWithReplacement(const std::string& replacement) {
    return " 1\n  2  1\n010\n 1\n 1\n" + replacement + "\n\n";
}

// A dialogue with one pause: what is typed before it, and the answer and what follows.
struct PauseDialogue {
    const char* program;
    std::string beforePause;
    std::string answerFollowers;  // typed after the pause's answer

    std::string afterPause(const std::string& answer) const { return answer + "\n" + answerFollowers; }
};

const PauseDialogue PAUSE_DIALOGUES[] = {
    {"pinet", " 1\n  2  1\n010\n 1\n\n", ""},
    {"piroot", "ethene\n2\n1,2,1.0,99\n", "\n"},
};

void PrintTo(const PauseDialogue& d, std::ostream* out) { *out << d.program; }

std::string programName(const testing::TestParamInfo<PauseDialogue>& info) { return info.param.program; }

// The name of a case of a pause dialogue: the program and the case's label.
template <typename Case>
std::string programAndLabel(const testing::TestParamInfo<std::tuple<PauseDialogue, Case>>& info) {
    return std::string(std::get<0>(info.param).program) + "_" + std::get<1>(info.param).label;
}

// Runs `script` in /bin/sh with the given positional parameters ($0 first), `input` on its
// standard input.
ptyrun::RunResult runShell(const std::string& script, const ptyrun::Command& parameters,
                           const std::string& input = "") {
    ptyrun::Command command{"/bin/sh", "-c", script};
    command.insert(command.end(), parameters.begin(), parameters.end());
    return ptyrun::runThroughPipes(command, input);
}

/* === Fixed-column fields === */

// A zero skipped at the start of a real field leaves its exponent a mantissa: the field
// reads as 0, the same value as a typed 0.000 (which removes the bond).
TEST(FixedColumnZeros, BeforeAnExponentReadAsZero) {
    ptyrun::RunResult typedZero =
        ptyrun::runThroughPipes({binaryFor("pinet")}, ethyleneWithReplacement(" 1 2 0.000"));
    ASSERT_EQ(typedZero.status, 0) << ptyrun::describeEnd(typedZero) << "\n" << visible(typedZero.err);
    for (const char* field : {"   0E5", " 00E-3", "   0D0"}) {
        SCOPED_TRACE(field);
        ptyrun::RunResult run = ptyrun::runThroughPipes({binaryFor("pinet")},
                                                        ethyleneWithReplacement(std::string(" 1 2") + field));
        EXPECT_EQ(run.status, 0) << ptyrun::describeEnd(run);
        EXPECT_TRUE(sameBytes("standard error", "", run.err));
        EXPECT_TRUE(sameBytes("standard output", typedZero.out, run.out));
    }
}

/* === Streams that cannot be read === */

struct UnreadableInput {
    const char* label;
    const char* program;
    const char* redirection;  // of the program's standard input
    int reason;               // what reading it fails with
};

const UnreadableInput UNREADABLE_INPUTS[] = {
    {"PinetDirectory", "pinet", "< /", EISDIR},
    {"PirootDirectory", "piroot", "< /", EISDIR},
    {"PinetClosed", "pinet", "<&-", EBADF},
    {"PirootClosed", "piroot", "<&-", EBADF},
};

void PrintTo(const UnreadableInput& c, std::ostream* out) { *out << c.label; }

class UnreadableStandardInput : public testing::TestWithParam<UnreadableInput> {};

// A failed read is no end of input: the report gives the system's reason.
TEST_P(UnreadableStandardInput, IsReportedWithItsReason) {
    const UnreadableInput& c = GetParam();
    ptyrun::RunResult run = runShell(std::string("exec \"$0\" ") + c.redirection, {binaryFor(c.program)});
    EXPECT_EQ(run.status, 1) << ptyrun::describeEnd(run);
    EXPECT_TRUE(sameBytes("standard error",
                          std::string("\nrun-time error F6502: READ(CON)\n- standard input cannot be read: ") +
                              std::strerror(c.reason) + "\n",
                          run.err));
}

INSTANTIATE_TEST_SUITE_P(Programs, UnreadableStandardInput, testing::ValuesIn(UNREADABLE_INPUTS),
                         [](const testing::TestParamInfo<UnreadableInput>& info) { return info.param.label; });

/* === Streams that do not block === */

class NonBlockingInput : public testing::TestWithParam<PauseDialogue> {};

// The pause's answer comes a while after the pause: the program finds the non-blocking
// input empty, waits for it and runs the answer, as it does on an ordinary pipe.
TEST_P(NonBlockingInput, IsWaitedFor) {
    const PauseDialogue& d = GetParam();
    const std::string after = d.afterPause("echo MARK");
    ptyrun::RunResult plain = ptyrun::runThroughPipes({binaryFor(d.program)}, d.beforePause + after);
    ASSERT_EQ(plain.status, 0) << ptyrun::describeEnd(plain) << "\n" << visible(plain.err);
    ptyrun::RunResult run = runShell("{ printf %s \"$2\"; sleep 0.3; printf %s \"$3\"; } | \"$0\" \"$1\"",
                                     {NONBLOCKING_EXEC, binaryFor(d.program), d.beforePause, after});
    EXPECT_EQ(run.status, 0) << ptyrun::describeEnd(run);
    EXPECT_TRUE(sameBytes("standard error", "", run.err));
    EXPECT_TRUE(sameBytes("standard output", plain.out, run.out));
}

INSTANTIATE_TEST_SUITE_P(Programs, NonBlockingInput, testing::ValuesIn(PAUSE_DIALOGUES), programName);

// Three molecules of ethylene with 99 compounds each: some 145 KB of report, more than a
// pipe holds.
std::string longEthyleneDialogue() {
    std::string dialogue = " 3\n";
    for (int molecule = 0; molecule < 3; ++molecule) dialogue += "  2  1\n010\n99\n" + std::string(2 * 99, '\n');
    return dialogue;
}

// The reader of the non-blocking output starts late, so the pipe fills: the program waits
// until it can write again, and every byte arrives. The program's status goes to the error
// stream, since the shell's is that of the reader.
TEST(NonBlockingOutput, IsWaitedFor) {
    const std::string dialogue = longEthyleneDialogue();
    ptyrun::RunResult plain = ptyrun::runThroughPipes({binaryFor("pinet")}, dialogue);
    ASSERT_EQ(plain.status, 0) << ptyrun::describeEnd(plain) << "\n" << visible(plain.err);
    ASSERT_GT(plain.out.size(), 128u * 1024u);
    ptyrun::RunResult run = runShell("{ \"$0\" \"$1\"; echo \"status $?\" >&2; } | { sleep 0.3; cat; }",
                                     {NONBLOCKING_EXEC, binaryFor("pinet")}, dialogue);
    EXPECT_TRUE(sameBytes("standard error", "status 0\n", run.err));
    EXPECT_TRUE(sameBytes("standard output", plain.out, run.out));
}

/* === Pause answers the command interpreter cannot take === */

const std::string PAUSE_PROMPT = "Pause - Please enter a blank line (to continue) or a DOS command.\r\n";
constexpr std::size_t ARGUMENT_LIMIT = 128 * 1024 - 1;  // the longest argument the system passes on

// A command of exactly `length` bytes that writes MARK and a line feed.
std::string markCommand(std::size_t length) {
    std::string command = "echo MARK #";
    return command + std::string(length - command.size(), 'x');
}

struct AnswerCase {
    const char* label;
    std::string (*answer)();     // made when the case runs: some answers are large
    const char* launch;          // how the shell starts the program, $1
    std::string launchArgument;  // $2 of the launch
    bool limitsMemory;           // the launch limits the program's memory
    bool runs;                   // the command runs and writes MARK after the pause prompt
    std::string errors;          // the whole error stream
};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool MEMORY_LIMITS_WORK = false;  // the sanitizer's own mappings exceed any small limit
#else
constexpr bool MEMORY_LIMITS_WORK = true;
#endif

constexpr const char* PLAIN_LAUNCH = "exec \"$1\"";

const std::string TOO_LONG = "the pause's command is not run: it is longer than the " +
                             std::to_string(ARGUMENT_LIMIT) + " bytes the command interpreter takes\n";

const AnswerCase ANSWER_CASES[] = {
    {"AsLongAsTheInterpreterTakes", [] { return markCommand(ARGUMENT_LIMIT); }, PLAIN_LAUNCH, "", false,
     true, ""},
    {"OneByteLonger", [] { return markCommand(ARGUMENT_LIMIT + 1); }, PLAIN_LAUNCH, "", false, false,
     TOO_LONG},
    // Kept whole, the answer would need more memory than the process may have.
    {"FortyMegabytesUnderAMemoryLimit", [] { return markCommand(40u << 20); },
     "ulimit -v 32768; exec \"$1\"", "", true, false, TOO_LONG},
    {"HoldingANul", [] { return std::string("echo MARK\0; echo MORE", 21); }, PLAIN_LAUNCH, "", false, false,
     "the pause's command is not run: it holds a NUL byte\n"},
    // A small stack limit leaves the arguments and environment of a program 128 KiB: the program
    // starts with an environment of 100 KB alone, but its command interpreter cannot be started
    // with the same environment and a 40 KB command.
    {"TooLongWithTheEnvironment", [] { return markCommand(40000); },
     "ulimit -s 512; exec env -i FILLER=\"$2\" \"$1\"", std::string(100000, 'f'), false, false,
     std::string("the pause's command cannot be started: ") + std::strerror(E2BIG) + "\n"},
};

void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.label; }

class PauseAnswer : public testing::TestWithParam<std::tuple<PauseDialogue, AnswerCase>> {};

// An answer that cannot run is reported in one line, and the report goes on as after an empty
// answer.
TEST_P(PauseAnswer, RunsOrIsReportedInOneLine) {
    const auto& [d, c] = GetParam();
    if (c.limitsMemory && !MEMORY_LIMITS_WORK)
        GTEST_SKIP() << "no memory limit under the address sanitizer";
    ptyrun::RunResult plain = runShell(c.launch, {"sh", binaryFor(d.program), c.launchArgument},
                                       d.beforePause + d.afterPause(""));
    ASSERT_EQ(plain.status, 0) << ptyrun::describeEnd(plain) << "\n" << visible(plain.err);
    ptyrun::RunResult run = runShell(c.launch, {"sh", binaryFor(d.program), c.launchArgument},
                                     d.beforePause + d.afterPause(c.answer()));
    std::string expected = plain.out;
    if (c.runs) expected.insert(expected.find(PAUSE_PROMPT) + PAUSE_PROMPT.size(), "MARK\n");
    EXPECT_EQ(run.status, 0) << ptyrun::describeEnd(run);
    EXPECT_TRUE(sameBytes("standard error", c.errors, run.err));
    EXPECT_TRUE(sameBytes("standard output", expected, run.out));
}

INSTANTIATE_TEST_SUITE_P(Programs, PauseAnswer,
                         testing::Combine(testing::ValuesIn(PAUSE_DIALOGUES), testing::ValuesIn(ANSWER_CASES)),
                         programAndLabel<AnswerCase>);

/* === Signals while the pause's command runs === */

// What the terminal does for Ctrl-C (or its quit key): the signal goes to every process of the
// foreground group, which holds the program and the command it runs. The command sends it
// itself, so that it comes while the command runs.
struct SignalCase {
    const char* label;
    const char* setup;  // shell commands run before the program starts
    const char* signal;
    bool commandSurvives;
};

const SignalCase SIGNAL_CASES[] = {
    {"Interrupt", "", "INT", false},
    {"Quit", "", "QUIT", false},
    // A program started with the signal ignored hands that on, as the shell would.
    {"InterruptIgnoredFromTheStart", "trap '' INT;", "INT", true},
};

void PrintTo(const SignalCase& c, std::ostream* out) { *out << c.label; }

class SignalDuringPauseCommand : public testing::TestWithParam<std::tuple<PauseDialogue, SignalCase>> {};

// The signal ends the command (which would otherwise write SURVIVED) and not the program: the
// report goes on to its end, on the terminal the program was started on.
TEST_P(SignalDuringPauseCommand, StopsOnlyTheCommand) {
    const auto& [d, c] = GetParam();
    const std::string script = std::string("ulimit -c 0; ") + c.setup + " exec \"$0\"";
    const ptyrun::Command command{"/bin/sh", "-c", script, binaryFor(d.program)};
    ptyrun::RunResult plain = ptyrun::runOnTerminal(command, d.beforePause + d.afterPause(""));
    ASSERT_EQ(plain.status, 0) << ptyrun::describeEnd(plain) << "\n" << visible(plain.err);
    const std::string answer = std::string("kill -") + c.signal + " 0; echo SURVIVED";
    ptyrun::RunResult run = ptyrun::runOnTerminal(command, d.beforePause + d.afterPause(answer));
    std::string expected = plain.out;
    if (c.commandSurvives) expected.insert(expected.find(PAUSE_PROMPT) + PAUSE_PROMPT.size(), "SURVIVED\n");
    EXPECT_EQ(run.status, 0) << ptyrun::describeEnd(run);
    EXPECT_TRUE(sameBytes("standard error", "", run.err));
    EXPECT_TRUE(sameBytes("standard output", expected, run.out));
}

INSTANTIATE_TEST_SUITE_P(Programs, SignalDuringPauseCommand,
                         testing::Combine(testing::ValuesIn(PAUSE_DIALOGUES), testing::ValuesIn(SIGNAL_CASES)),
                         programAndLabel<SignalCase>);

}  // namespace
