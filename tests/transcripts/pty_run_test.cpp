/*
 * Checks of the child-process runners themselves, against the shell and cat,
 * so that a transcript failure can be trusted to be the program's and not the
 * harness's: no echo, no output translation, one line per read, end of input
 * after the last line, separate error stream, no deadlock on large streams,
 * and a kill instead of a hang.
 */
#include "tests/support/pty_run.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using ptyrun::Command;
using ptyrun::runOnTerminal;
using ptyrun::RunResult;
using ptyrun::runThroughPipes;

Command shell(const std::string& script) {
    return {"/bin/sh", "-c", script};
}

TEST(TerminalRun, StreamsAreATerminalAndOutputIsNotTranslated) {
    RunResult run =
        runOnTerminal(shell("test -t 0 && test -t 1 && ! test -t 2 && printf 'a\\r\\nb\\nc'"), "");
    EXPECT_EQ(run.out, "a\r\nb\nc");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

TEST(TerminalRun, TypedLinesAreNotEchoedAndArriveOneAtATime) {
    // The shell's read takes one line per call; each is bracketed as it arrives.
    RunResult run =
        runOnTerminal(shell("while IFS= read -r l; do printf '<%s>' \"$l\"; done; printf end"),
                      "one\n\ntwo words\n");
    EXPECT_EQ(run.out, "<one><><two words>end");
    EXPECT_EQ(run.status, 0);
}

TEST(TerminalRun, EndOfInputFollowsAPartialLastLine) {
    RunResult run = runOnTerminal({"/bin/cat"}, "first\nno line end");
    EXPECT_EQ(run.out, "first\nno line end");
    EXPECT_EQ(run.status, 0);
}

TEST(TerminalRun, EmptyInputIsAnImmediateEndOfInput) {
    RunResult run = runOnTerminal(shell("cat; echo done"), "");
    EXPECT_EQ(run.out, "done\n");
}

TEST(TerminalRun, ErrorStreamAndStatusAreKeptApart) {
    RunResult run = runOnTerminal(shell("echo out; echo err >&2; exit 3"), "");
    EXPECT_EQ(run.out, "out\n");
    EXPECT_EQ(run.err, "err\n");
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.signal, 0);
}

TEST(TerminalRun, LargeOutputIsCollectedWhole) {
    RunResult run = runOnTerminal(shell("head -c 300000 /dev/zero | tr '\\0' x"), "");
    EXPECT_EQ(run.out, std::string(300000, 'x'));
}

TEST(TerminalRun, ControlBytesInTypedLinesAreDelivered) {
    // Erase, kill, interrupt and flow-control characters are plain bytes here.
    const std::string line = std::string(
                                 "a\x7f"
                                 "b\x15"
                                 "c\x03"
                                 "d\x13"
                                 "e\r") +
                             "\n";
    RunResult run = runOnTerminal({"/bin/cat"}, line);
    EXPECT_EQ(run.out, line);
}

TEST(PipeRun, StreamsAreSeparateAndNotTerminals) {
    RunResult run = runThroughPipes(
        shell("! test -t 0 && ! test -t 1 && cat && echo err >&2 && exit 4"), "in\nput");
    EXPECT_EQ(run.out, "in\nput");
    EXPECT_EQ(run.err, "err\n");
    EXPECT_EQ(run.status, 4);
}

TEST(PipeRun, LargeInputAndOutputDoNotDeadlock) {
    std::string input(1 << 20, 'y');
    RunResult run = runThroughPipes({"/bin/cat"}, input);
    EXPECT_EQ(run.out.size(), input.size());
    EXPECT_TRUE(run.out == input);
}

TEST(PipeRun, ChildThatStopsReadingEarlyDoesNotBreakTheRunner) {
    RunResult run =
        runThroughPipes(shell("head -c 1 >/dev/null; echo ok"), std::string(1 << 20, 'z'));
    EXPECT_EQ(run.out, "ok\n");
    EXPECT_EQ(run.status, 0);
}

// The runners record a failure on timeout; catch it so that this test passes.
RunResult timedRun;

TEST(Timeout, HangingChildIsKilledWithWhatItStarted) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_NONFATAL_FAILURE(timedRun = runOnTerminal(shell("sleep 30 & sleep 31; echo never"), "",
                                                     std::chrono::milliseconds(300)),
                            "did not finish");
    EXPECT_TRUE(timedRun.timedOut);
    EXPECT_EQ(timedRun.signal, 9);
    EXPECT_EQ(timedRun.out, "");
    EXPECT_NONFATAL_FAILURE(timedRun = runThroughPipes(shell("sleep 30 & sleep 31"), "",
                                                       std::chrono::milliseconds(300)),
                            "did not finish");
    EXPECT_TRUE(timedRun.timedOut);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(Timeout, ReadAfterEndOfInputTimesOut) {
    // A terminal gives end of input once; a program that reads on waits for ever.
    EXPECT_NONFATAL_FAILURE(
        timedRun = runOnTerminal(shell("cat; cat"), "x\n", std::chrono::milliseconds(300)),
        "did not finish");
    EXPECT_EQ(timedRun.out, "x\n");
}

}  // namespace
