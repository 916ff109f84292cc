/*
 * The indices in words and tables, for calc's text report and the HTML page:
 * a summary line per molecule, the frontier levels, a table of the atoms'
 * localisation energies and frontier densities, and the polarisability
 * matrix. Every number has four decimals and says its unit and sign.
 */
#pragma once

#include <string>
#include <vector>

#include "pimol/engine/huckel.h"
#include "pimol/engine/indices.h"

namespace pimol {

// The per-atom indices as a table: one row per pi atom, each value with four decimals, "-" where absent.
struct IndexTable {
    std::string caption;                      // what the columns mean, their unit and sign
    std::vector<std::string> headings;
    std::vector<std::vector<std::string>> rows;
    std::size_t textColumn = 1;               // the column of text (the element), left-aligned; the rest numbers
};

IndexTable atomIndexTable(const CompoundResult& result, const HuckelIndices& indices);

// One line: E_pi, the delocalisation energy, the gap and the multiplicity, each with its unit.
std::string indicesSummary(const CompoundResult& result, const HuckelIndices& indices);

// The report's block of indices; lines end with a line feed.
std::string indicesReport(const CompoundResult& result, const HuckelIndices& indices);

}  // namespace pimol
