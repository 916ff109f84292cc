/*
 * The real programs on the real operating system, meeting what a terminal and
 * a shell can throw at their console. Each case runs a built binary, most of
 * them through /bin/sh, which sets up the streams, limits and signals.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/transcripts/transcript_support.h"

namespace {

using transcripts::binaryFor;
using transcripts::sameBytes;
using transcripts::visible;

// Ethylene with one derivative, in which the typed `replacement` line replaces one element.
std::string ethyleneWithReplacement(const std::string& replacement) {
    return " 1\n  2  1\n010\n 1\n 1\n" + replacement + "\n\n";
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

}  // namespace
