/*
 * The readable report of pimol's own calculation: per molecule its levels
 * with their occupation, its atoms, its bonds, the total pi-electron energy
 * and the multiplicity, each block headed by what its numbers mean.
 */
#pragma once

#include <string>

#include "pimol/engine/huckel.h"

namespace pimol {

// The report of one molecule, with the indices of each compound that has them; lines end
// with a line feed.
std::string calcReport(const MoleculeResult& molecule);

// What a warning says of a partly filled degenerate level, without the molecule's name.
std::string describePartlyFilledLevel(const PartlyFilledLevel& level);

// What `pimol run` and a screen's pinet route say of such a level: pinet fills its orbitals in
// pairs, which splits it.
std::string describeSplitLevel(const PartlyFilledLevel& level);

}  // namespace pimol
