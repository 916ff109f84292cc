/*
 * The frontier and the indices as JSON members, in the units and signs of
 * huckel_indices.h. A compound's object gets the frontier
 *   "homo": {"orbitals": [2, 3], "energy": -1.0}, "somo": null, "lumo": {...}, "gap": 2.0
 * and, with the indices,
 *   "delocalization_energy": 2.0, "polarizability": [[...], ...],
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
#include "pimol/results/huckel_indices.h"
#include "pimol/results/levels.h"

namespace pimol {

// Whether the frontier's members include the gap: a screen record states its own, the same quantity.
enum class GapMember { written, omitted };

// Writes "homo", "somo", "lumo" (null where there is none) and the gap into the open object.
void writeFrontier(TreeWriter& json, const Frontier& frontier, int decimals, GapMember gap);

// Writes the indices' members of a compound into the open object, every real with `decimals` decimals.
void writeMoleculeIndices(TreeWriter& json, const HuckelIndices& indices, int decimals);

// Writes atom r's members (r from 0) into the open object.
void writeAtomIndices(TreeWriter& json, const HuckelIndices& indices, std::size_t r, int decimals);

// Writes "null_reasons": one member per absent value of every list given, the lists in order.
void writeNullReasons(TreeWriter& json, const std::vector<const std::vector<UndefinedIndex>*>& reasons);

// Writes "atoms": one object per pi atom with its "number", its "input_atom" (the atom's number in
// the input, `inputAtoms[r]`) and its members, for a record without atoms of its own.
void writeIndexAtoms(TreeWriter& json, const HuckelIndices& indices, const std::vector<int>& inputAtoms, int decimals);

}  // namespace pimol
