/*
 * The aromaticity in words and tables, for calc's text report: a summary
 * line, the topological and magnetic resonance energies and the
 * susceptibility with their definitions and signs, a table of the circuits
 * and one of the bonds. Every number has four decimals and says its unit.
 */
#pragma once

#include <string>

#include "pimol/results/pi_results.h"

namespace pimol {

// The report lists at most this many circuits (the JSON has every one).
inline constexpr std::size_t MAX_REPORTED_CIRCUITS = 100;

// One line: TRE, %TRE, MRE and the susceptibility, each with its unit.
std::string aromaticitySummary(const Aromaticity& aromaticity);

// The report's block of aromaticity; lines end with a line feed.
std::string aromaticityReport(const CompoundResult& result, const Aromaticity& aromaticity);

}  // namespace pimol
