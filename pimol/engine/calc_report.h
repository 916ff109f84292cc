/*
 * The readable report of pimol's own calculation: per molecule its levels
 * with their occupation, its atoms, its bonds, the total pi-electron energy
 * and the multiplicity, each block headed by what its numbers mean.
 */
#pragma once

#include <string>

#include "pimol/engine/huckel.h"

namespace pimol {

// The report of one molecule; lines end with a line feed. `moleculeNumber` counts from 1.
std::string calcReport(const CalcResult& result, int moleculeNumber);

// What a warning says of a partly filled degenerate level, without the molecule's name.
std::string describePartlyFilledLevel(const CalcLevelWarning& level);

}  // namespace pimol
