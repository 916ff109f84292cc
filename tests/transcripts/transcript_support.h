/*
 * What the whole-program tests share: where the binaries are, how to run one in
 * either console mode, and a byte comparison whose failure message shows both
 * sides with their control characters made visible.
 */
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "tests/support/pty_run.h"
#include "tests/support/visible_bytes.h"

namespace transcripts {

// Pipe: standard input and output are pipes. Terminal: both are one terminal.
enum class Mode { pipe, terminal };

std::string_view modeName(Mode mode);

inline void PrintTo(Mode mode, std::ostream* out) {
    *out << modeName(mode);
}

// The path of the built program named `program` ("pinet" or "piroot"); empty when unknown.
std::string binaryFor(std::string_view program);

ptyrun::RunResult runProgram(Mode mode, std::string_view program, std::string_view input);

using ::visible;

// Success when the two are equal; otherwise a message naming `what`, the first
// differing offset with its line and column, and the lines around it on both sides.
testing::AssertionResult sameBytes(std::string_view what, std::string_view expected,
                                   std::string_view actual);

}  // namespace transcripts
