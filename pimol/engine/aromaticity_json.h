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

#include "pimol/common/json.h"
#include "pimol/results/aromaticity_values.h"

namespace pimol {

// Writes the molecule's members into the open object, every real with `decimals` decimals.
void writeMoleculeAromaticity(JsonWriter& json, const Aromaticity& aromaticity, int decimals);

// Writes bond b's members (b from 0, in the order of the compound's bonds) into the open object.
void writeBondAromaticity(JsonWriter& json, const Aromaticity& aromaticity, std::size_t b, int decimals);

}  // namespace pimol
