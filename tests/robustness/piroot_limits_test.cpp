/*
 * The element program's diagonaliser on matrices a float cannot carry through
 * the threshold iteration: an off-diagonal norm beyond the float range, and
 * couplings so far below their diagonal difference that a rotation's sine
 * rounds away and the iteration would sweep for ever. Either stops the run
 * with one line on the error stream and status 1, before any root is shown;
 * matrices just inside those limits are still diagonalised.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "console/records.h"
#include "piroot/stages.h"
#include "tests/piroot/fresh_storage.h"
#include "tests/support/recording_platform.h"

using namespace console;
using namespace piroot;

namespace {

constexpr const char* NO_CONVERGENCE = "\ndiagonalisation stopped: no convergence after 1000 sweeps\n";
constexpr const char* BEYOND_RANGE = "\ndiagonalisation stopped: values beyond the single-precision range\n";

struct LimitCase {
    const char* label;
    const char* elements;  // the element lines after the name and a dimension of 2 or 3
    const char* errors;    // the whole error stream; "" for a run that succeeds
};

const LimitCase CASES[] = {
    // omega = 1/1E38 and less; the sine is a subnormal or zero, the coupling never leaves.
    {"CouplingFarBelowDiagonalDifference", "2\n1,1,1.0E38,0\n2,2,-1.0E38,0\n1,2,1.0,99\n", NO_CONVERGENCE},
    {"DiagonalAtTheFloatLimit", "2\n1,1,3.4E38,0\n2,2,-3.4E38,0\n1,2,1.0,99\n", NO_CONVERGENCE},
    {"SmallCouplingOneLargeDiagonal", "2\n1,1,1.0E38,0\n1,2,1.0E-7,99\n", NO_CONVERGENCE},
    // The sum of squares counts each pair twice: 2E40, then 6E38, beyond 3.4E38.
    {"OneCouplingSquareBeyondTheFloatRange", "2\n1,2,1.0E20,99\n", BEYOND_RANGE},
    {"SumOfSquaresBeyondTheFloatRange", "3\n1,2,1.0E19,0\n1,3,1.0E19,0\n2,3,1.0E19,99\n", BEYOND_RANGE},
    // Inside the limits: a sum of squares of 2E38, and a sine of 5E-31, a normal float.
    {"LargestCouplingThatFits", "2\n1,2,1.0E19,99\n", ""},
    {"CouplingWellBelowDiagonalDifference", "2\n1,1,1.0E30,0\n2,2,-1.0E30,0\n1,2,1.0,99\n", ""},
};

void PrintTo(const LimitCase& c, std::ostream* out) { *out << c.label; }

class DiagonaliserLimit : public testing::TestWithParam<LimitCase> {};

TEST_P(DiagonaliserLimit, StopsWithOneLineOrDiagonalises) {
    const LimitCase& c = GetParam();
    resetStorage();
    const int status = recording::runRecorded(std::string("name\n") + c.elements + "\n\n\n", [] {
        runPiroot();
        closeConsole();
    });
    EXPECT_EQ(recording::errors(), c.errors);
    const bool stopped = *c.errors != '\0';
    EXPECT_EQ(status, stopped ? 1 : recording::RUN_RETURNED);
    const std::string& output = recording::output();
    EXPECT_EQ(output.find("ROOT NO.") == std::string::npos, stopped);
    if (stopped) {
        EXPECT_TRUE(output.ends_with("\"1,2,1.0,99\")\r\n")) << "the element prompt's line was not ended";
    }
}

INSTANTIATE_TEST_SUITE_P(Matrices, DiagonaliserLimit, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<LimitCase>& info) { return info.param.label; });

}  // namespace
