/*
 * Topology input and matrix set-up through the recording console: the dialogue
 * of the two-atom molecule, the semimatrix as one digit stream over records,
 * the refusal of counts the storage cannot hold, and the restoring of the
 * working copy from the parent.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/records.h"
#include "pinet/stages.h"
#include "tests/pinet/stage_checks.h"
#include "model_figures.h"  // written by the build from the reference model

using namespace console;
using namespace pinet;

namespace {

using namespace stage_checks;

constexpr std::string_view COUNTS_PROMPT = "Enter total orbitals and filled orbitals in 2(I3)";
constexpr std::string_view SEMIMATRIX_PROMPT = "Enter lower semimatrix row by row, I1 format";
constexpr std::string_view ECHO_HEADING = "The lower semimatrix you have entered is";

struct Topology {
    std::int32_t orbitalCount = -99;
    std::int32_t filledOrbitals = -99;
    OrbitalMatrix huckelMatrix;
};

int readTopologyFrom(std::string_view input, Topology& topology) {
    fillWithSentinels(topology.huckelMatrix);
    return runRecorded(input, [&] { readTopology(topology.orbitalCount, topology.filledOrbitals, topology.huckelMatrix); });
}

// What the stream console shows of the dialogue: the prompts, and one echo record per row,
// each digit in a two-column field (the first column is the carriage control).
std::string dialogueFor(const std::vector<std::vector<int>>& rows) {
    std::string shown = std::string(COUNTS_PROMPT) + "\r\n" + std::string(SEMIMATRIX_PROMPT) + "\r\n" +
                        std::string(ECHO_HEADING);
    for (const auto& row : rows) {
        shown += "\r\n";
        for (std::size_t j = 0; j < row.size(); ++j) shown += (j == 0 ? "" : " ") + std::to_string(row[j]);
    }
    return shown;
}

TEST(ReadTopology, TwoAtomDialogueEchoesTheRowsAndStoresTheNegatedParent) {
    Topology topology;
    ASSERT_EQ(readTopologyFrom("  2  1\n010\n", topology), RUN_RETURNED) << recording::errors();
    EXPECT_EQ(topology.orbitalCount, 2);
    EXPECT_EQ(topology.filledOrbitals, 1);
    EXPECT_EQ(visible(recording::output()), visible(dialogueFor({{0}, {1, 0}})));

    OrbitalMatrix expected;
    fillWithSentinels(expected);
    expected(1, 1) = 0.0f;
    expected(1, 2) = -1.0f;
    expected(2, 2) = 0.0f;
    EXPECT_TRUE(sameBits(topology.huckelMatrix, expected)) << "only the upper triangle and diagonal are written";
}

// The digits of a semimatrix as one stream, cut into records of at most 80 digits.
std::string digitRecords(const std::vector<std::vector<int>>& rows, std::size_t recordLength = 80) {
    std::string stream;
    for (const auto& row : rows)
        for (int digit : row) stream += static_cast<char>('0' + digit);
    std::string records;
    for (std::size_t at = 0; at < stream.size(); at += recordLength) records += stream.substr(at, recordLength) + "\n";
    return records;
}

// A lower semimatrix whose digits differ from place to place, so a misplaced digit shows.
std::vector<std::vector<int>> patternedRows(int order) {
    std::vector<std::vector<int>> rows(order);
    for (int i = 1; i <= order; ++i)
        for (int j = 1; j <= i; ++j) rows[i - 1].push_back((3 * i + 7 * j) % 10);
    return rows;
}

TEST(ReadTopology, SemimatrixIsOneDigitStreamAcrossRecords) {
    struct Case {
        const char* name;
        std::vector<std::vector<int>> rows;
    };
    const Case cases[] = {
        {"butadiene in one record", {{0}, {1, 0}, {0, 1, 0}, {0, 0, 1, 0}}},
        {"a digit 2", {{0}, {2, 0}}},
        {"twelve atoms fill 78 columns of one record", patternedRows(12)},
        // 91 digits: rows 1 to 12 and two digits of row 13, then the other eleven.
        {"thirteen atoms over two records", patternedRows(13)},
        {"twenty atoms over three records", patternedRows(20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int order = static_cast<int>(c.rows.size());
        Topology topology;
        char counts[16];
        std::snprintf(counts, sizeof counts, "%3d  1\n", order);
        ASSERT_EQ(readTopologyFrom(counts + digitRecords(c.rows), topology), RUN_RETURNED) << recording::errors();
        EXPECT_EQ(topology.orbitalCount, order);
        EXPECT_EQ(visible(recording::output()), visible(dialogueFor(c.rows)));
        for (int i = 1; i <= order; ++i)
            for (int j = 1; j <= i; ++j)
                EXPECT_EQ(topology.huckelMatrix(j, i), static_cast<float>(-c.rows[i - 1][j - 1]))
                    << "element (" << j << ", " << i << ")";
        for (int i = 2; i <= order; ++i) EXPECT_EQ(topology.huckelMatrix(i, 1), sentinel(i, 1)) << "row " << i;
    }
}

// The read takes one record and then as many as the 80-digit layout needs: a row typed on a
// record of its own leaves the other rows' fields empty, and the next record belongs to the
// next read.
TEST(ReadTopology, ReadsOnlyTheRecordsItsDigitsNeed) {
    struct Case {
        const char* name;
        const char* input;
        std::vector<std::vector<int>> rows;
    };
    const Case cases[] = {
        {"row by row", "  2  1\n0\n10\n", {{0}, {0, 0}}},
        {"order zero", "  0  0\n999\n10\n", {}},
        {"negative order", " -3  0\n999\n10\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Topology topology;
        fillWithSentinels(topology.huckelMatrix);
        std::int32_t next = 0;
        int status = runRecorded(c.input, [&] {
            readTopology(topology.orbitalCount, topology.filledOrbitals, topology.huckelMatrix);
            read(layout("(I2)"), next);
        });
        ASSERT_EQ(status, RUN_RETURNED) << recording::errors();
        EXPECT_EQ(next, 10) << "the record after the semimatrix";
        EXPECT_EQ(visible(recording::output()), visible(dialogueFor(c.rows)));
        for (int i = 1; i <= static_cast<int>(c.rows.size()); ++i)
            for (int j = 1; j <= i; ++j) EXPECT_EQ(topology.huckelMatrix(j, i), static_cast<float>(-c.rows[i - 1][j - 1]));
    }
}

// Counts beyond the storage stop the run before the semimatrix is asked for.
TEST(ReadTopology, RefusesCountsTheStorageCannotHold) {
    struct Case {
        const char* input;
        const char* error;
    };
    const Case cases[] = {
        {" 21  1\n", "\ninput out of range: total orbitals = 21 (allowed: at most 20)\n"},
        {"999  0\n", "\ninput out of range: total orbitals = 999 (allowed: at most 20)\n"},
        {" 21 30\n", "\ninput out of range: total orbitals = 21 (allowed: at most 20)\n"},
        {"  2  3\n", "\ninput out of range: filled orbitals = 3 (allowed: at most 2)\n"},
        {" 20 21\n", "\ninput out of range: filled orbitals = 21 (allowed: at most 20)\n"},
        {"  0  1\n", "\ninput out of range: filled orbitals = 1 (allowed: at most 0)\n"},
        {" -5  1\n", "\ninput out of range: filled orbitals = 1 (allowed: at most 0)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        Topology topology;
        EXPECT_EQ(readTopologyFrom(c.input, topology), 1);
        EXPECT_EQ(visible(recording::errors()), visible(c.error));
        EXPECT_EQ(recording::output().find(SEMIMATRIX_PROMPT), std::string::npos);
        OrbitalMatrix untouched;
        fillWithSentinels(untouched);
        EXPECT_TRUE(sameBits(topology.huckelMatrix, untouched));
    }
}

TEST(ReadTopology, AcceptsCountsWithinTheStorage) {
    struct Case {
        const char* counts;
        std::int32_t orbitals, filled;
    };
    const Case cases[] = {
        {" 20 20", 20, 20}, {"  2  2", 2, 2}, {"  2  0", 2, 0}, {"  2 -1", 2, -1}, {"  0  0", 0, 0}, {" -1 -1", -1, -1},
    };
    const std::string zeros = std::string(80, '0') + "\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counts);
        Topology topology;
        EXPECT_EQ(readTopologyFrom(std::string(c.counts) + "\n" + zeros + zeros + zeros, topology), RUN_RETURNED)
            << recording::errors();
        EXPECT_EQ(topology.orbitalCount, c.orbitals);
        EXPECT_EQ(topology.filledOrbitals, c.filled);
    }
}

// Whatever a pass left in the working copy, the next set-up restores it from the parent, and
// leaves the parent and everything beyond N alone.
TEST(SetUpCompound, RestoresTheWorkingCopyFromTheParent) {
    OrbitalMatrix huckelMatrix;
    OrbitalVector eigenvalues;
    fillWithSentinels(huckelMatrix);  // lower triangle: what the last pass's rotations left
    fillWithSentinels(eigenvalues);
    const int order = 4;
    const float* parent = model_figures::SET_UP_PARENT;  // column by column, to the diagonal
    for (int j = 1; j <= order; ++j)
        for (int i = 1; i <= j; ++i) huckelMatrix(i, j) = *parent++;

    // The working copy as the reference model sets it up; the parent and all beyond N unchanged.
    OrbitalMatrix expectedMatrix = huckelMatrix;
    OrbitalVector expectedValues = eigenvalues;
    const float* lower = model_figures::SET_UP_LOWER;  // column by column, below the diagonal
    for (int j = 1; j <= order; ++j)
        for (int i = j + 1; i <= order; ++i) expectedMatrix(i, j) = *lower++;
    for (int i = 1; i <= order; ++i) expectedValues(i) = model_figures::SET_UP_EIGENVALUES[i - 1];

    setUpCompound(order, huckelMatrix, eigenvalues);
    EXPECT_TRUE(sameBits(huckelMatrix, expectedMatrix));
    EXPECT_TRUE(sameBits(eigenvalues, expectedValues));

    OrbitalMatrix before = huckelMatrix;
    OrbitalVector valuesBefore = eigenvalues;
    setUpCompound(0, huckelMatrix, eigenvalues);
    EXPECT_TRUE(sameBits(huckelMatrix, before)) << "order zero";
    EXPECT_TRUE(sameBits(eigenvalues, valuesBefore)) << "order zero";
}

}  // namespace
