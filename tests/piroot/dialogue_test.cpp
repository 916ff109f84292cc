/*
 * readElementMatrix on scripted console input: what the free-form element
 * lines leave in the storage, and the refusal of a dimension or an index that
 * the 20 x 20 storage cannot hold.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "piroot/stages.h"
#include "tests/piroot/fresh_storage.h"
#include "tests/support/recording_platform.h"

using namespace piroot;

namespace {

// One element as stored: the typed value with its sign changed, at (row, column) and its mirror.
struct StoredElement {
    int row;
    int column;
    float value;
};

// Runs the dialogue from a fresh storage on a terminal; the status of the end of the run, or
// RUN_RETURNED when readElementMatrix returned.
int runDialogue(const std::string& input) {
    resetStorage();
    return recording::runRecorded(input, readElementMatrix, true);
}

// Every element of the 20 x 20 storage: the listed ones (mirrored) bit for bit, all others +0.0.
void expectElementStorage(const std::vector<StoredElement>& expected) {
    float want[MAX_ORBITALS + 1][MAX_ORBITALS + 1] = {};
    for (const StoredElement& e : expected) want[e.row][e.column] = want[e.column][e.row] = e.value;
    for (int i = 1; i <= MAX_ORBITALS; ++i)
        for (int j = 1; j <= MAX_ORBITALS; ++j)
            EXPECT_EQ(bitsOf(elementMatrix(i, j)), bitsOf(want[i][j]))
                << "elementMatrix(" << i << ", " << j << ") = " << elementMatrix(i, j) << ", expected "
                << want[i][j];
}

// The N x N unit matrix and nothing outside it.
void expectUnitCoefficients(int n) {
    for (int i = 1; i <= MAX_ORBITALS; ++i)
        for (int j = 1; j <= MAX_ORBITALS; ++j)
            EXPECT_EQ(bitsOf(coefficientMatrix(i, j)), bitsOf(i == j && i <= n ? 1.0f : 0.0f))
                << "coefficientMatrix(" << i << ", " << j << ")";
}

struct DialogueCase {
    const char* name;
    std::string input;  // the name line, the dimension line, the element lines
    int dimension;
    std::vector<StoredElement> stored;
};

const DialogueCase DIALOGUE_CASES[] = {
    {"Sample", "ethene\n2\n1,2,1.0,99\n", 2, {{1, 2, -1.0f}}},
    {"EmptyNameLine", "\n2\n1,2,1.0,99\n", 2, {{1, 2, -1.0f}}},
    {"NameLineWithDigitsCommasSlash", "7, 3/ 1 2\n2\n1,2,1.0,99\n", 2, {{1, 2, -1.0f}}},
    {"Blanks", "x\n3\n1 2 1.0 99\n", 3, {{1, 2, -1.0f}}},
    {"BlanksAroundCommas", "x\n3\n 1 , 2, 1.0 ,99\n", 3, {{1, 2, -1.0f}}},
    {"ValuesOnLaterLines", "x\n3\n1,2\n\n1.0 99\n", 3, {{1, 2, -1.0f}}},
    {"RepeatedValueFillsValueAndFlag", "x\n3\n1 2 2*3\n", 3, {{1, 2, -3.0f}}},
    {"RepeatedIndex", "x\n3\n2*3 0.5 -1\n", 3, {{3, 3, -0.5f}}},
    {"NullValueKeepsPreviousValue", "x\n3\n1,2,1.5,0\n1,3,,99\n", 3, {{1, 2, -1.5f}, {1, 3, -1.5f}}},
    {"NullRowKeepsPreviousRow", "x\n3\n1,2,1.5,0\n,3,2.0,99\n", 3, {{1, 2, -1.5f}, {1, 3, -2.0f}}},
    {"SlashKeepsValueAndFlag", "x\n3\n1,2,1.5,0\n2,3/\n3,3,4,-1\n", 3,
     {{1, 2, -1.5f}, {2, 3, -1.5f}, {3, 3, -4.0f}}},
    {"LaterLineReplacesPairInEitherOrder", "x\n3\n1,3,1.0,0\n3,1,0.8,99\n", 3, {{1, 3, -0.8f}}},
    {"DiagonalLineThenMoreLines", "x\n3\n2,2,0.5,0\n1,2,1,99\n", 3, {{2, 2, -0.5f}, {1, 2, -1.0f}}},
    {"EndFlagOneEndsInput", "x\n3\n1,2,1,1\n2,2,5.0,99\n", 3, {{1, 2, -1.0f}}},
    {"EndFlagMinusOneEndsInput", "x\n3\n1,2,1,-1\n2,2,5.0,99\n", 3, {{1, 2, -1.0f}}},
    {"NegativeValueStoredPositive", "x\n3\n2,3,-0.25,99\n", 3, {{2, 3, 0.25f}}},
    {"TypedZeroStoredAsNegativeZero", "x\n3\n1,2,1,0\n1,2,0,99\n", 3, {{1, 2, -0.0f}}},
    {"IndexBeyondDimensionInsideStorage", "x\n2\n5,7,2.0,0\n1,2,1,99\n", 2, {{5, 7, -2.0f}, {1, 2, -1.0f}}},
    {"SingleOrbital", "x\n1\n1,1,2.5,99\n", 1, {{1, 1, -2.5f}}},
    {"TwentyOrbitals", "x\n20\n20,1,1.0,99\n", 20, {{20, 1, -1.0f}}},
};

void PrintTo(const DialogueCase& c, std::ostream* out) { *out << c.name; }

class ElementLines : public testing::TestWithParam<DialogueCase> {};

TEST_P(ElementLines, StoreTheNegatedSymmetricMatrix) {
    const DialogueCase& c = GetParam();
    ASSERT_EQ(runDialogue(c.input), recording::RUN_RETURNED) << "the dialogue ended the run: " << recording::errors();
    EXPECT_EQ(dimension, c.dimension);
    expectElementStorage(c.stored);
    expectUnitCoefficients(c.dimension);
}

INSTANTIATE_TEST_SUITE_P(FreeForm, ElementLines, testing::ValuesIn(DIALOGUE_CASES),
                         [](const testing::TestParamInfo<DialogueCase>& info) { return info.param.name; });

// The set-up writes every element of the N x N blocks and nothing outside them.
TEST(ElementDialogue, SetUpRewritesOnlyTheBlocks) {
    resetStorage();
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) elementMatrix(i, j) = coefficientMatrix(i, j) = 9.0f;
    recording::startRun("ethene\n2\n1,2,1.0,99\n", true);
    readElementMatrix();
    EXPECT_EQ(elementMatrix(1, 1), 0.0f);
    EXPECT_EQ(elementMatrix(2, 2), 0.0f);
    EXPECT_EQ(elementMatrix(1, 2), -1.0f);
    EXPECT_EQ(coefficientMatrix(1, 1), 1.0f);
    EXPECT_EQ(coefficientMatrix(2, 1), 0.0f);
    EXPECT_EQ(coefficientMatrix(1, 2), 0.0f);
    EXPECT_EQ(coefficientMatrix(2, 2), 1.0f);
    EXPECT_EQ(elementMatrix(3, 3), 9.0f);
    EXPECT_EQ(coefficientMatrix(1, 3), 9.0f);
    EXPECT_EQ(coefficientMatrix(3, 2), 9.0f);
}

// The prompts in their order, each once, however many element lines follow (column 1 of a
// record is its carriage control and is not shown).
TEST(ElementDialogue, PromptsComeOnceInOrder) {
    ASSERT_EQ(runDialogue("ethene\n3\n1,2,1,0\n2,3,1,0\n3,3,1,99\n"), recording::RUN_RETURNED);
    const std::string& shown = recording::output();
    const char* prompts[] = {
        "INPUT IS FORMAT-FREE, SEPARATE WITH COMMAS",
        "INPUT COMPOUND NAME (Test input is \"ethene\")",
        "INPUT MATRIX DIMENSION (Test input is \"2\")",
        "INP MAT ELEM, ONE LINE EACH (Test inp. \"1,2,1.0,99\")",
    };
    std::size_t from = 0;
    for (const char* prompt : prompts) {
        std::size_t at = shown.find(prompt, from);
        ASSERT_NE(at, std::string::npos) << "missing, or out of order: " << prompt;
        EXPECT_EQ(shown.find(prompt, at + 1), std::string::npos) << "written twice: " << prompt;
        from = at + 1;
    }
}

struct RefusalCase {
    const char* name;
    std::string input;
    std::string error;
    std::vector<StoredElement> stored;  // what the lines before the refused one left
};

const RefusalCase REFUSAL_CASES[] = {
    {"DimensionZero", "x\n0\n1,1,1,99\n", "\ninput out of range: matrix dimension = 0 (allowed: 1 to 20)\n", {}},
    {"DimensionNegative", "x\n-3\n1,1,1,99\n", "\ninput out of range: matrix dimension = -3 (allowed: 1 to 20)\n", {}},
    {"DimensionTwentyOne", "x\n21\n1,1,1,99\n", "\ninput out of range: matrix dimension = 21 (allowed: 1 to 20)\n", {}},
    {"RowZero", "x\n3\n1,2,1,0\n0,2,1,99\n", "\ninput out of range: row = 0 (allowed: 1 to 20)\n", {{1, 2, -1.0f}}},
    {"RowTwentyOne", "x\n3\n1,2,1,0\n21,2,1,99\n", "\ninput out of range: row = 21 (allowed: 1 to 20)\n", {{1, 2, -1.0f}}},
    {"ColumnZero", "x\n3\n1,2,1,0\n2,0,1,99\n", "\ninput out of range: column = 0 (allowed: 1 to 20)\n", {{1, 2, -1.0f}}},
    {"ColumnTwentyOne", "x\n3\n1,2,1,0\n2,21,1,99\n", "\ninput out of range: column = 21 (allowed: 1 to 20)\n",
     {{1, 2, -1.0f}}},
    {"RowBeforeColumn", "x\n3\n1,2,1,0\n-1,21,1,99\n", "\ninput out of range: row = -1 (allowed: 1 to 20)\n",
     {{1, 2, -1.0f}}},
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class Refusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(Refusals, EndTheRunWithNothingStored) {
    const RefusalCase& c = GetParam();
    EXPECT_EQ(runDialogue(c.input), 1);
    EXPECT_EQ(recording::errors(), c.error);
    expectElementStorage(c.stored);
}

INSTANTIATE_TEST_SUITE_P(OutsideStorage, Refusals, testing::ValuesIn(REFUSAL_CASES),
                         [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// A refused dimension stops the run before the matrices are set up or elements are asked for.
TEST(ElementDialogue, RefusedDimensionStopsBeforeTheElementPrompt) {
    EXPECT_EQ(runDialogue("x\n25\n1,1,1,99\n"), 1);
    EXPECT_EQ(recording::output().find("INP MAT ELEM"), std::string::npos);
    expectUnitCoefficients(0);
}

}  // namespace
