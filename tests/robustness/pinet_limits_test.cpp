/*
 * The topology program's diagonaliser on elements whose square a float cannot
 * hold (above about 1.8E19): its rotation would have the angle 0 and zero the
 * element unrotated, so that the roots were the diagonal. Such a compound
 * stops the run with one line on the error stream and status 1, before its
 * report; an element just inside the limit, and a diagonal element at the
 * float limit, are still diagonalised.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "pinet/stages.h"
#include "tests/support/recording_platform.h"

using namespace pinet;

namespace {

constexpr const char* BEYOND_RANGE = "\ndiagonalisation stopped: values beyond the single-precision range\n";

struct LimitCase {
    const char* label;
    const char* dialogue;  // the whole typed dialogue of one molecule and one compound
    const char* errors;    // the whole error stream; "" for a run that succeeds
};

const LimitCase CASES[] = {
    {"CouplingSquareBeyondTheFloatRange", " 1\n  2  1\n010\n 1\n 1\n 1 21.E20\n\n", BEYOND_RANGE},
    {"TriangleOfCouplingsAtTheFloatLimit",
     " 1\n  3  1\n010110\n 1\n 3\n 1 23.4E38\n 1 33.4E38\n 2 33.4E38\n\n", BEYOND_RANGE},
    {"LargestCouplingThatFits", " 1\n  2  1\n010\n 1\n 1\n 1 21.E19\n\n", ""},
    {"DiagonalAtTheFloatLimit", " 1\n  2  1\n010\n 1\n 1\n 1 13.4E38\n\n", ""},
};

void PrintTo(const LimitCase& c, std::ostream* out) { *out << c.label; }

class DiagonaliserLimit : public testing::TestWithParam<LimitCase> {};

TEST_P(DiagonaliserLimit, StopsWithOneLineOrDiagonalises) {
    const LimitCase& c = GetParam();
    const int status = recording::runRecorded(c.dialogue, runPinet);
    EXPECT_EQ(recording::errors(), c.errors);
    const bool stopped = *c.errors != '\0';
    EXPECT_EQ(status, stopped ? 1 : 0);
    const std::string& output = recording::output();
    EXPECT_EQ(output.find("Eigenvalues") == std::string::npos, stopped);
    if (stopped) {
        EXPECT_TRUE(output.ends_with("\r\n")) << "the last record's line was not ended";
    }
}

INSTANTIATE_TEST_SUITE_P(Compounds, DiagonaliserLimit, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<LimitCase>& info) { return info.param.label; });

}  // namespace
