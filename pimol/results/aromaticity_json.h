/*
 * The aromaticity of results/aromaticity_values.h as JSON members, in its
 * units and signs. A molecule's object gets
 *   "topological_resonance_energy": 0.2726, "percent_topological_resonance_energy": 3.5276,
 *   "magnetic_resonance_energy": 0.2222, "susceptibility": 1.0,
 *   "circuits": [{"atoms": [1, 2, 3, 4, 5, 6], "resonance_energy": 0.2222, "current": 1.0, "area": 1.0}]
 * and each bond's object
 *   "resonance_energy": {"topological": 0.2726, "magnetic": 0.2222}, "current": 1.0
 * Every value that is null has its reason in the molecule's "null_reasons",
 * under its name (indices_json.h's writeNullReasons).
 */
#pragma once

#include <cstddef>
#include <vector>

#include "pimol/common/json.h"
#include "pimol/results/aromaticity_values.h"

namespace pimol {

// Whether the molecule's members include its circuits: a screen's record, a line a molecule,
// states the molecule's values alone.
enum class AromaticityMembers { withCircuits, withoutCircuits };

// Writes the molecule's members into the open object, every real with `decimals` decimals.
void writeMoleculeAromaticity(TreeWriter& json, const Aromaticity& aromaticity, int decimals,
                              AromaticityMembers members = AromaticityMembers::withCircuits);

// The reasons of the molecule's own values alone (TRE, %TRE, MRE, susceptibility), as a record
// without circuits and bonds states them.
std::vector<UndefinedIndex> moleculeReasons(const Aromaticity& aromaticity);

// Writes bond b's members (b from 0, in the order of the compound's bonds) into the open object.
void writeBondAromaticity(TreeWriter& json, const Aromaticity& aromaticity, std::size_t b, int decimals);

}  // namespace pimol
