/*
 * Reading pinet's report on its own; see printed_report.h. A compound's pages
 * of eigenvalues and eigenfunctions (REPORT_BLOCK_WIDTH orbitals a page) run
 * up to its total pi-electron energy, then come its charges, free valences
 * and bond orders (row i holding columns 1 to i).
 */
#include "tests/support/printed_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>

#include "console/record_layout.h"
#include "pinet/output_layouts.h"

namespace reporttest {

namespace {

// The literal text of a heading's layout, its leading blanks left out, as the report shows it.
std::string heading(const console::RecordLayout& layout) {
    std::string text;
    for (int i = 0; i < layout.itemCount; ++i)
        if (layout.items[i].kind == console::ItemKind::Literal) text += layout.items[i].text;
    // The layout needs a literal with a non-blank character: otherwise the search gives npos and
    // substr throws.
    return text.substr(text.find_first_not_of(' '));
}

}  // namespace

std::vector<double> sectionFigures(std::string_view text, std::size_t at) {
    std::vector<double> figures;
    // A heading that was not found arrives here as npos and gives no figures, so callers pass the
    // result of find unchecked.
    if (at == std::string_view::npos) return figures;
    std::istringstream lines(std::string(text.substr(text.find('\n', at) + 1)));
    for (std::string line; std::getline(lines, line);) {
        // This test has to come before the letter test, since the J would otherwise end the
        // section at its orbital numbers.
        if (line.find("J=") != std::string::npos) continue;
        // A figure printed with an exponent letter would also end the section here.
        if (std::any_of(line.begin(), line.end(), [](unsigned char c) { return std::isalpha(c); })) break;
        std::istringstream words(line);
        for (std::string word; words >> word;)
            if (word.find('.') != std::string::npos) figures.push_back(std::stod(word));
    }
    return figures;
}

std::size_t printedAtoms(std::string_view text) {
    return sectionFigures(text, text.find(heading(pinet::CHARGES_HEADING))).size();
}

std::vector<PrintedCompound> printedCompounds(std::string_view text, std::size_t atoms) {
    const std::string values = heading(pinet::EIGENVALUES_HEADING), functions = heading(pinet::EIGENFUNCTIONS_HEADING),
                      total = heading(pinet::ENERGY), charges = heading(pinet::CHARGES_HEADING),
                      freeValences = heading(pinet::FREE_VALENCE_HEADING), bondOrders = heading(pinet::BOND_ORDER_HEADING);
    std::vector<PrintedCompound> compounds;
    for (std::size_t at = text.find(values); at != std::string_view::npos;) {
        PrintedCompound compound;
        std::size_t end = text.find(total, at);
        // Pages with no energy line after them are dropped, and the compounds read so far are
        // returned.
        if (end == std::string_view::npos) break;
        // The search gives npos after the last page of the report, which is not below end, so the
        // loop stops there too.
        for (std::size_t page = at; page < end; page = text.find(values, page + 1)) {
            std::vector<double> energies = sectionFigures(text, page);
            std::vector<double> rows = sectionFigures(text, text.find(functions, page));
            EXPECT_EQ(rows.size(), atoms * energies.size()) << "page at " << page;
            for (std::size_t k = 0; k < energies.size(); ++k) {
                compound.energies.push_back(energies[k]);
                compound.coefficients.emplace_back();
                // The figures run atom by atom across the page's orbitals: with 3 orbitals on the
                // page, orbital k = 1 of atom i = 2 is rows[2 * 3 + 1] = rows[7]. The second bound
                // matters because a failed EXPECT_EQ does not stop the function.
                for (std::size_t i = 0; i < atoms && i * energies.size() + k < rows.size(); ++i)
                    compound.coefficients.back().push_back(rows[i * energies.size() + k]);
            }
        }
        compound.totalPiEnergy = std::stod(std::string(text.substr(end + total.size(), 32)));
        // Searching from end skips the sections of earlier compounds.
        compound.charges = sectionFigures(text, text.find(charges, end));
        compound.freeValences = sectionFigures(text, text.find(freeValences, end));
        std::vector<double> triangle = sectionFigures(text, text.find(bondOrders, end));
        EXPECT_EQ(triangle.size(), atoms * (atoms + 1) / 2);
        compound.bondOrders.assign(atoms, std::vector<double>(atoms));
        // n walks the triangle row by row: for 3 atoms, triangle[3] is the first figure of row i =
        // 2 and fills [2][0] and [0][2].
        for (std::size_t i = 0, n = 0; i < atoms; ++i)
            for (std::size_t j = 0; j <= i && n < triangle.size(); ++j, ++n)
                compound.bondOrders[i][j] = compound.bondOrders[j][i] = triangle[n];
        compounds.push_back(std::move(compound));
        // Starting at end passes over the pages already read, so the next match opens the next
        // compound.
        at = text.find(values, end);
    }
    return compounds;
}

}  // namespace reporttest
