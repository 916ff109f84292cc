/*
 * The indices of indices.h as JSON members, in the units and signs of
 * indices.h. A molecule's object gets
 *   "delocalization_energy": 2.0, "homo": {"orbitals": [2, 3], "energy": -1.0},
 *   "somo": null, "lumo": {...}, "gap": 2.0, "polarizability": [[...], ...],
 *   "null_reasons": {"somo": "a closed shell: no level is partly filled"}
 * and each atom's object
 *   "localization": {"electrophilic": 2.5359, "nucleophilic": 2.5359, "radical": 2.5359},
 *   "homo_density": 0.3333, "lumo_density": 0.3333
 * (localization null off carbon). Every index that is null has its reason in
 * "null_reasons", under its name, which writeNullReasons writes once for the
 * indices and any other values of the molecule.
 */
#pragma once

#include <cstddef>
#include <vector>

#include "pimol/common/json.h"
#include "pimol/engine/indices.h"

namespace pimol {

// Whether the molecule's members include the gap: a screen record states its own, the same quantity.
enum class GapMember { written, omitted };

// Writes the molecule's members into the open object, every real with `decimals` decimals.
void writeMoleculeIndices(JsonWriter& json, const HuckelIndices& indices, int decimals, GapMember gap);

// Writes atom r's members (r from 0) into the open object.
void writeAtomIndices(JsonWriter& json, const HuckelIndices& indices, std::size_t r, int decimals);

// Writes "null_reasons": one member per absent value of every list given, the lists in order.
void writeNullReasons(JsonWriter& json, const std::vector<const std::vector<UndefinedIndex>*>& reasons);

// Writes "atoms": one object per pi atom with its "number", its "input_atom" (the atom's number in
// the input, `inputAtoms[r]`) and its members, for a record without atoms of its own.
void writeIndexAtoms(JsonWriter& json, const HuckelIndices& indices, const std::vector<int>& inputAtoms, int decimals);

}  // namespace pimol
