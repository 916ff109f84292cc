/*
 * Derivative modifications through the recording console: the dialogue, where
 * each replacement lands in the working copy (never in the parent), and the
 * refusal of indices outside the storage.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pinet/stages.h"
#include "tests/pinet/stage_checks.h"

using namespace pinet;

namespace {

using namespace stage_checks;

constexpr std::string_view PROMPTS =
    "Enter number of elements to be modified, I2 format\r\nFor parent compound only, hit enter ";
constexpr std::string_view REPLACEMENT_PROMPT = "Enter row (I2), column (I2), and new elememt (F6.3)";

// A three-atom chain as setUpCompound leaves it: the parent above and on the diagonal, its
// mirror below, the diagonal in eigenvalues; sentinels everywhere else.
class Modifications : public ::testing::Test {
protected:
    void SetUp() override {
        fillWithSentinels(huckelMatrix);
        fillWithSentinels(eigenvalues);
        for (int j = 1; j <= 3; ++j)
            for (int i = 1; i <= j; ++i) huckelMatrix(i, j) = huckelMatrix(j, i) = (j - i == 1) ? -1.0f : 0.0f;
        for (int i = 1; i <= 3; ++i) eigenvalues(i) = 0.0f;
        parentMatrix = huckelMatrix;
        parentValues = eigenvalues;
    }

    int modify(std::string_view input) {
        return runRecorded(input, [&] { readModifications(huckelMatrix, eigenvalues); });
    }

    OrbitalMatrix huckelMatrix, parentMatrix;
    OrbitalVector eigenvalues, parentValues;
};

TEST_F(Modifications, DialogueOfOneReplacement) {
    ASSERT_EQ(modify(" 1\n 1 2-0.800\n"), RUN_RETURNED) << recording::errors();
    std::string expected = std::string(PROMPTS) + "\r\n\r\n\r\n\r\nMODIFICATIONS\r\n" + std::string(REPLACEMENT_PROMPT) +
                           "\r\n 1    2     -.800";
    EXPECT_EQ(visible(recording::output()), visible(expected));
}

TEST_F(Modifications, NoReplacementLeavesTheParent) {
    for (const char* input : {"\n", " 0\n", "-1\n"}) {
        SCOPED_TRACE(visible(input));
        ASSERT_EQ(modify(input), RUN_RETURNED) << recording::errors();
        EXPECT_EQ(visible(recording::output()), visible(PROMPTS));
        EXPECT_TRUE(sameBits(huckelMatrix, parentMatrix));
        EXPECT_TRUE(sameBits(eigenvalues, parentValues));
    }
}

struct Change {
    int row, column;  // (i, i): eigenvalues(i); otherwise huckelMatrix(row, column), row > column
    float value;
};

// Off-diagonal values land in the lower element of their pair whichever way the indices are
// typed, diagonal values in eigenvalues, all in the matrix's own sign; the parent above the
// diagonal keeps its values.
TEST_F(Modifications, ReplacementsLandInTheWorkingCopy) {
    struct Case {
        const char* name;
        const char* input;
        std::vector<Change> changes;
    };
    const Case cases[] = {
        {"row below column", " 1\n 1 2-0.800\n", {{2, 1, -0.8f}}},
        {"row above column", " 1\n 2 1-0.800\n", {{2, 1, -0.8f}}},
        {"diagonal", " 1\n 3 3 0.500\n", {{3, 3, 0.5f}}},
        {"a value where the parent has no bond", " 1\n 1 3 0.250\n", {{3, 1, 0.25f}}},
        {"a bond set to zero", " 1\n 2 3 0.000\n", {{3, 2, 0.0f}}},
        {"the later of two replacements wins", " 2\n 2 1-0.800\n 1 2-0.500\n", {{2, 1, -0.5f}}},
        {"several elements", " 3\n 1 1-0.500\n 3 2-1.200\n 1 3 0.100\n", {{1, 1, -0.5f}, {3, 2, -1.2f}, {3, 1, 0.1f}}},
        {"indices above N within the storage", " 2\n 520 0.250\n2020 0.750\n", {{20, 5, 0.25f}, {20, 20, 0.75f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        OrbitalMatrix expectedMatrix = parentMatrix;
        OrbitalVector expectedValues = parentValues;
        for (const Change& change : c.changes) {
            if (change.row == change.column)
                expectedValues(change.row) = change.value;
            else
                expectedMatrix(change.row, change.column) = change.value;
        }
        ASSERT_EQ(modify(c.input), RUN_RETURNED) << recording::errors();
        EXPECT_TRUE(sameBits(huckelMatrix, expectedMatrix));
        EXPECT_TRUE(sameBits(eigenvalues, expectedValues));
    }
}

// A row or column outside 1 to 20 names no element: the replacement is echoed, then the run
// stops before anything is stored. The row is judged first.
TEST_F(Modifications, RefusesIndicesOutsideTheStorage) {
    struct Case {
        const char* record;
        const char* echo;
        const char* error;
    };
    const Case cases[] = {
        {"21 1 0.500", "21    1      .500", "\ninput out of range: row = 21 (allowed: 1 to 20)\n"},
        {" 0 1 0.500", " 0    1      .500", "\ninput out of range: row = 0 (allowed: 1 to 20)\n"},
        {"-1 1 0.500", "-1    1      .500", "\ninput out of range: row = -1 (allowed: 1 to 20)\n"},
        {" 121 0.500", " 1   21      .500", "\ninput out of range: column = 21 (allowed: 1 to 20)\n"},
        {" 1 0 0.500", " 1    0      .500", "\ninput out of range: column = 0 (allowed: 1 to 20)\n"},
        {"2199 0.500", "21   99      .500", "\ninput out of range: row = 21 (allowed: 1 to 20)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        SetUp();
        EXPECT_EQ(modify(std::string(" 1\n") + c.record + "\n"), 1);
        EXPECT_EQ(visible(recording::errors()), visible(c.error));
        EXPECT_NE(recording::output().find(std::string(REPLACEMENT_PROMPT) + "\r\n" + c.echo), std::string::npos)
            << visible(recording::output());
        EXPECT_TRUE(sameBits(huckelMatrix, parentMatrix));
        EXPECT_TRUE(sameBits(eigenvalues, parentValues));
    }
}

}  // namespace
