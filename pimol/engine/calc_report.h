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

// One warning line for a partly filled degenerate level of the molecule, without "pimol: ".
std::string describePartlyFilledLevel(const CalcResult& result, const CalcLevelWarning& level);

}  // namespace pimol
