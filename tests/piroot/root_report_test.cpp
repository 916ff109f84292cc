/*
 * reportRoots on storage set by hand: the roots in diagonal order, each after
 * a pause and followed by its column of coefficientMatrix, component by
 * component. The expected bytes follow the carriage control of a terminal
 * console: a record begins with carriage return and line feed when a line is
 * open, and the pause leaves the line open.
 */
#include <gtest/gtest.h>

#include <string>

#include "console/records.h"
#include "piroot/stages.h"
#include "tests/piroot/fresh_storage.h"
#include "tests/support/recording_platform.h"
#include "tests/support/visible_bytes.h"

using namespace console;
using namespace piroot;

namespace {

const std::string PAUSE = "\r\nPause - Please enter a blank line (to continue) or a DOS command.\r\n";

// Two roots whose values and coefficients are exact in a few decimal digits; the coefficient
// matrix is not symmetric, so a transposed index shows.
TEST(RootReport, EachRootFollowsItsPauseWithItsOwnColumn) {
    resetStorage();
    dimension = 2;
    elementMatrix(1, 1) = 1.5f;
    elementMatrix(2, 2) = -0.25f;
    elementMatrix(1, 2) = elementMatrix(2, 1) = 7.0f;  // never printed
    coefficientMatrix(1, 1) = 0.75f;
    coefficientMatrix(2, 1) = -0.5f;
    coefficientMatrix(1, 2) = 0.5f;
    coefficientMatrix(2, 2) = 0.125f;
    recording::startRun("\n\n", true);
    reportRoots();
    closeConsole();

    const std::string expected = std::string("\r\n\r\n") + PAUSE +
        "\r\n\r\n\r\n ROOT NO.  1 =   .15000000E+01"
        "\r\n\r\n\r\n COEFFICIENTS OF WAVE FUNCTION (  1)\r\n\r\n"
        "\r\n       1    1       .75000000E+00"
        "\r\n       2    1      -.50000000E+00" +
        PAUSE +
        "\r\n\r\n\r\n ROOT NO.  2 =  -.25000000E+00"
        "\r\n\r\n\r\n COEFFICIENTS OF WAVE FUNCTION (  2)\r\n\r\n"
        "\r\n       1    2       .50000000E+00"
        "\r\n       2    2       .12500000E+00"
        "\r\n";
    EXPECT_EQ(visible(recording::output()), visible(expected));
    EXPECT_TRUE(recording::commands().empty());
}

// N = 20: the largest root and component numbers still fit I3 and I5; one pause per root and
// N + 2 records of text per root.
TEST(RootReport, TwentyRootsBringTwentyPauses) {
    resetStorage();
    dimension = 20;
    for (int i = 1; i <= 20; ++i) coefficientMatrix(i, i) = 1.0f;
    recording::startRun(std::string(20, '\n'), true);
    reportRoots();
    closeConsole();
    const std::string& shown = recording::output();
    std::size_t pauses = 0;
    for (std::size_t at = shown.find("Pause - "); at != std::string::npos; at = shown.find("Pause - ", at + 1)) ++pauses;
    EXPECT_EQ(pauses, 20u);
    EXPECT_NE(shown.find(" ROOT NO. 20 =   .00000000E+00"), std::string::npos);
    EXPECT_NE(shown.find(" COEFFICIENTS OF WAVE FUNCTION ( 20)"), std::string::npos);
    EXPECT_NE(shown.find("\r\n      20   20       .10000000E+01"), std::string::npos);
    EXPECT_EQ(shown.find('*'), std::string::npos);
}

}  // namespace
