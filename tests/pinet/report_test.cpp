/*
 * The result report through the recording console: report blocks of up to ten
 * orbitals with their eigenfunction rows (a row of more than eight coefficients
 * goes on in an indented second record), one pause per block, and the totals.
 */
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "pinet/stages.h"
#include "tests/pinet/stage_checks.h"

using namespace pinet;

namespace {

using namespace stage_checks;

constexpr std::string_view PAUSE = "\r\nPause - Please enter a blank line (to continue) or a DOS command.\r\n";

struct Results {
    std::int32_t orbitalCount = 0;
    std::int32_t filledOrbitals = 0;
    OrbitalVector eigenvalues{};
    OrbitalMatrix eigenvectors{};
    OrbitalMatrix bondOrders{};
    OrbitalVector freeValences{};
};

int report(std::string_view input, const Results& r) {
    return runRecorded(input, [&] {
        printReport(r.orbitalCount, r.filledOrbitals, r.eigenvalues, r.eigenvectors, r.bondOrders, r.freeValences);
    });
}

std::string padded(int number, int width) {
    std::string text = std::to_string(number);
    return std::string(width - static_cast<int>(text.size()), ' ') + text;
}

std::string fixed(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%10.5f", static_cast<double>(value));
    return text;
}

std::size_t occurrences(const std::string& text, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// The orbital-number header as shown: nine numbers to the first record, a tenth on a second
// record that resumes at the group (7X, I3).
std::string orbitalNumbers(int first, int last) {
    std::string shown = "  J=   " + padded(first, 3);
    for (int k = first + 1; k <= last; ++k) shown += (k == first + 9 ? "\r\n      " : "       ") + padded(k, 3);
    return shown;
}

// Coefficient (i, k) = i + k/100: at least 1, so its F10.5 text is the same as printf's.
float coefficient(int atom, int orbital) { return static_cast<float>(atom + orbital / 100.0); }

// Atom i's row in a block: the atom number in I4 (its first column is the carriage control)
// and eight coefficients, the rest indented past the atom number on a record of their own.
std::string coefficientRows(int atom, int first, int last) {
    std::string shown = padded(atom, 3);
    for (int k = first; k <= last; ++k) {
        if (k == first + 8) shown += "\r\n   ";
        shown += fixed(coefficient(atom, k));
    }
    return shown;
}

// Every block: its heading, its orbital numbers and one row per atom, then the pause.
TEST(ReportBlocks, SplitLongRowsAndPauseAfterEachBlock) {
    for (int order : {1, 8, 9, 10, 11, 20}) {
        SCOPED_TRACE("order " + std::to_string(order));
        Results results;
        results.orbitalCount = order;
        for (int k = 1; k <= order; ++k) {
            results.eigenvalues(k) = 0.25f * static_cast<float>(k);
            for (int i = 1; i <= order; ++i) results.eigenvectors(i, k) = coefficient(i, k);
        }
        ASSERT_EQ(report("\n\n", results), RUN_RETURNED) << recording::errors();
        const std::string& output = recording::output();

        const int blocks = order > 10 ? 2 : 1;
        EXPECT_EQ(occurrences(output, "Pause - "), static_cast<std::size_t>(blocks));
        for (int first = 1; first <= order; first += 10) {
            const int last = std::min(first + 9, order);
            std::string expected = "\r\nEigenfunctions\r\n" + orbitalNumbers(first, last);
            for (int atom = 1; atom <= order; ++atom) expected += "\r\n" + coefficientRows(atom, first, last);
            expected += PAUSE;
            EXPECT_NE(output.find(expected), std::string::npos)
                << "block " << first << " to " << last << "\nexpected within: " << visible(expected)
                << "\noutput: " << visible(output);
        }
    }
}

// The energy sums the NF lowest eigenvalues only; a charge is 1 - P(i, i); the free valences
// and the lower triangle of the bond orders follow as stored.
TEST(ReportTotals, EnergyChargesFreeValencesAndBondOrders) {
    Results results;
    results.orbitalCount = 2;
    results.filledOrbitals = 1;
    results.eigenvalues(1) = -1.25f;
    results.eigenvalues(2) = 0.5f;
    results.bondOrders(1, 1) = 0.75f;
    results.bondOrders(2, 1) = 0.5f;
    results.bondOrders(1, 2) = 9.0f;  // above the diagonal: never printed
    results.bondOrders(2, 2) = 1.25f;
    results.freeValences(1) = 0.25f;
    results.freeValences(2) = 1.5f;
    ASSERT_EQ(report("\n", results), RUN_RETURNED) << recording::errors();

    std::string tail = std::string(PAUSE) +
                       "\r\n\r\nTOTAL PI-ELECTRON ENERGY=   -2.5000"
                       "\r\n\r\nCharge densities\r\n\r\n     .2500  -.2500"
                       "\r\n\r\nFree valency indices\r\n\r\n     .2500  1.5000"
                       "\r\nBond order matrix\r\n\r\n     .7500   .5000  1.2500";
    const std::string& output = recording::output();
    ASSERT_GE(output.size(), tail.size()) << visible(output);
    EXPECT_EQ(visible(output.substr(output.size() - tail.size())), visible(tail));
}

// An order of 0 or less still gives one block, with its headings and one pause, and empty lists.
TEST(ReportBlocks, OrderZeroGivesOneEmptyBlock) {
    Results results;
    ASSERT_EQ(report("\n", results), RUN_RETURNED) << recording::errors();
    const std::string& output = recording::output();
    EXPECT_EQ(occurrences(output, "Pause - "), 1u);
    EXPECT_EQ(occurrences(output, "Eigenvalues"), 1u);
    EXPECT_EQ(occurrences(output, "Eigenfunctions"), 1u);
    EXPECT_EQ(occurrences(output, "J="), 2u);
    EXPECT_NE(output.find("TOTAL PI-ELECTRON ENERGY=     .0000"), std::string::npos) << visible(output);
}

}  // namespace
