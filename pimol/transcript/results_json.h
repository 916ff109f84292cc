/*
 * The results of a transcript as one JSON document.
 *
 * pinet:  {"program": "pinet", "complete": bool, "stopped": null or {...},
 *          "molecules": [{"number", ["name",] "orbitals", "filled_orbitals",
 *                         "connectivity": [[...], ...],
 *                         "compounds": [{"pass", "replacements": [{"row", "column", "value"}],
 *                                        "orbitals": [{"number", "energy", "coefficients"}],
 *                                        "total_pi_energy", "charges", "free_valences",
 *                                        "bond_orders", "homo", "lumo"}]}]}
 * piroot: {"program": "piroot", "complete": bool, "stopped": null or {...},
 *          "roots": [{"number", "value", "coefficients"}]}
 *
 * "stopped" says where a run that ended on an error stopped: {"line", "prompt",
 * "where", "message"}. Numbers carry the report's own decimals.
 */
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "pimol/common/json.h"
#include "pimol/transcript/transcript.h"

namespace pimol {

// `names[m]`, when there is one, is written as molecule m's "name" (the
// molecule as given to a run).
void writeResultsJson(JsonWriter& json, const Transcript& transcript, const std::vector<std::string>& names = {});

// One molecule of a pinet run as the "molecules" array holds it; `name`, when
// not empty, as its "name".
void writeMoleculeJson(JsonWriter& json, const MoleculeResults& molecule, std::string_view name = {});

// The document alone, indented, ended by a line feed.
void writeResultsJson(std::ostream& out, const Transcript& transcript, const std::vector<std::string>& names = {});

}  // namespace pimol
