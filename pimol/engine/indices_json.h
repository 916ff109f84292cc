/*
 * The indices of indices.h as JSON: one member "indices" of a molecule's
 * object, in the units and signs of indices.h:
 *
 *   "indices": {"delocalization_energy": 2.0, "homo": {"orbitals": [2, 3], "energy": -1.0},
 *               "somo": null, "lumo": {...}, "gap": 2.0, "polarizability": [[...], ...],
 *               "atoms": [{"number": 1, "localization": {"electrophilic": 2.5359,
 *                          "nucleophilic": 2.5359, "radical": 2.5359},
 *                          "homo_density": 0.3333, "lumo_density": 0.3333}, ...],
 *               "null_reasons": {"somo": "a closed shell: no level is partly filled"}}
 *
 * Every index that is null has its reason in "null_reasons", under its name.
 */
#pragma once

#include "pimol/common/json.h"
#include "pimol/engine/indices.h"

namespace pimol {

// Writes the member "indices" into the open object, every real with `decimals` decimals.
void writeIndicesJson(JsonWriter& json, const HuckelIndices& indices, int decimals);

}  // namespace pimol
