/*
 * Runs a program as a child process and captures what it writes, for tests
 * that need the real binaries. Two ways to run it:
 *
 *   runOnTerminal:  standard input and standard output on a pseudo-terminal,
 *                   standard error on a pipe. The terminal keeps canonical
 *                   input (lines are delivered one at a time, the end-of-input
 *                   character at the start of a line gives end of input) but
 *                   does not echo and does not translate output, so the bytes
 *                   collected are exactly the bytes the program wrote.
 *   runThroughPipes: standard input, output and error all on pipes.
 *
 * Neither can hang a test: every wait is a poll with a deadline, and a child
 * still running at the deadline is killed together with anything it started.
 */
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace ptyrun {

struct RunResult {
    std::string out;        // every byte written to standard output
    std::string err;        // every byte written to standard error
    int status = -1;        // exit status, or -1 when the child did not exit normally
    int signal = 0;         // the signal that ended the child, 0 when it exited
    bool timedOut = false;  // the deadline passed and the child was killed
};

// argv[0] is the path of the program to execute; the rest are its arguments.
using Command = std::vector<std::string>;

constexpr std::chrono::milliseconds DEFAULT_TIMEOUT{20000};

// Runs `command` on a fresh pseudo-terminal and types `input` into it, followed
// by the end-of-input character (twice when the input ends inside a line, so that
// the program sees the partial line and then the end of input). The terminal
// holds at most 4095 bytes of one line, and a control-D byte inside `input`
// ends the input early; a transcript has neither. A timeout records a test failure.
RunResult runOnTerminal(const Command& command, std::string_view input,
                        std::chrono::milliseconds timeout = DEFAULT_TIMEOUT);

// Runs `command` with `input` on a standard-input pipe that is closed after the
// last byte. A timeout records a test failure.
RunResult runThroughPipes(const Command& command, std::string_view input,
                          std::chrono::milliseconds timeout = DEFAULT_TIMEOUT);

// Describes how a run ended, e.g. "exit status 1" or "killed by signal 9".
std::string describeEnd(const RunResult& result);

}  // namespace ptyrun
