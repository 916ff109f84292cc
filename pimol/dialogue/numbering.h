/*
 * The numbering of a pi system as a user reads it beside pinet's report: each
 * pi atom's number, element, type, pi electrons and h, and every bond whose k
 * is not 1, each with the parameter set and row it came from, and the set and
 * row behind the k of every bond.
 */
#pragma once

#include <string>

#include "pimol/molecule/pi_system.h"

namespace pimol {

// Several lines, each ended by a line feed; `moleculeNumber` is pinet's "MOLECULE NO.", and
// `heading` names the molecule (namedWithSmiles of molecule_text.h). A pi system of a molecule of
// several (each its own pinet molecule) is named with its label after it.
std::string describeNumbering(const PiSystem& system, int moleculeNumber, const std::string& heading);

}  // namespace pimol
