/*
 * pinet's report read back by a test on its own, without pimol's transcript
 * reader, which a test of pimol must not take its expected values from. The
 * sections are found by the headings pinet exports (pinet/output_layouts.h);
 * a section is the lines after its heading up to the first that holds a
 * letter, its "J=" lines of orbital numbers aside, and its figures are the
 * words with a decimal point, in the order printed (the atom numbers at the
 * head of a row have none).
 */
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace reporttest {

struct PrintedCompound {
    std::vector<double> energies;                   // the eigenvalues, as printed
    std::vector<std::vector<double>> coefficients;  // [orbital][atom]
    double totalPiEnergy = 0;
    std::vector<double> charges, freeValences;      // pinet's 1 - q and free valences, atom 1 first
    std::vector<std::vector<double>> bondOrders;    // N x N, from the printed lower triangle
};

// The figures of the section whose heading starts at `heading` of `text`.
std::vector<double> sectionFigures(std::string_view text, std::size_t heading);

// How many atoms the first compound of a one-molecule report prints charges for.
std::size_t printedAtoms(std::string_view text);

// The compounds of a one-molecule report of `atoms` atoms, in order.
std::vector<PrintedCompound> printedCompounds(std::string_view text, std::size_t atoms);

}  // namespace reporttest
