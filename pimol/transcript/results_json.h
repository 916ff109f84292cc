/*
 * The results of a transcript as one JSON document.
 *
 * pinet:  {"program": "pinet", "complete": bool, "stopped": null or {...},
 *          "molecules": [{"number", ["name",] "orbitals", "filled_orbitals",
 *                         "connectivity": [[...], ...],
 *                         "compounds": [{"pass", "replacements": [{"row", "column", "value"}],
 *                                        "orbitals": [{"number", "energy", "coefficients"}],
 *                                        "total_pi_energy", "charges", "free_valences",
 *                                        "bond_orders", "homo", "lumo"
 *                                        [, "net_charges", "carbon_free_valences"]}]
 *                         [, "atoms": [{"input_atom", "element", "type", "electrons", "formal_charge"}]]}]}
 * piroot: {"program": "piroot", "complete": bool, "stopped": null or {...},
 *          "roots": [{"number", "value", "coefficients"}]}
 *
 * "stopped" says where a run that ended on an error stopped: {"line", "prompt",
 * "where", "message"}. Numbers carry the report's own decimals. When a run
 * knows its molecules' pi atoms, each molecule has their "atoms" (pi atom 1
 * first; "input_atom" its number in the input, SMILES order or MOL atom
 * block, from 1) and each
 * compound the net pi charges and the carbon-only free valences of
 * net_charges.h (null off carbon) beside pinet's own values.
 */
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "pimol/common/json.h"
#include "pimol/transcript/net_charges.h"
#include "pimol/transcript/transcript.h"

namespace pimol {

// `names[m]`, when there is one, is written as molecule m's "name" (the
// molecule as given to a run), and `atoms[m]`, when not empty, as its atoms.
void writeResultsJson(JsonWriter& json, const Transcript& transcript, const std::vector<std::string>& names = {},
                      const std::vector<std::vector<PiAtomFacts>>& atoms = {});

// One molecule of a pinet run as the "molecules" array holds it; `name`, when
// not empty, as its "name", and `atoms`, when not empty, as its atoms.
void writeMoleculeJson(JsonWriter& json, const MoleculeResults& molecule, std::string_view name = {},
                       const std::vector<PiAtomFacts>& atoms = {});

// The document alone, indented, ended by a line feed.
void writeResultsJson(std::ostream& out, const Transcript& transcript, const std::vector<std::string>& names = {},
                      const std::vector<std::vector<PiAtomFacts>>& atoms = {});

}  // namespace pimol
