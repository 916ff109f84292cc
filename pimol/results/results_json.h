/*
 * The one JSON writer of a result: a molecule as every command writes it
 * (calc, read, run, screen's "report"), read from the results model alone.
 * The contract is docs/results.schema.json, format 2; the same quantity has
 * the same name and shape whichever way it was computed.
 *
 *   molecule:  {"number", "name", "smiles", ["connectivity",] "pi_systems": [{"label",
 *               ["connectivity",] "compounds": [compound]}], ["totals"]}
 *              (a run's connectivity at the molecule's level for one pi system, in each
 *              system's for several)
 *              or, refused, {"number", "name", "refused": "the reason"}
 *   compound:  {"pass", "replacements": [{"row", "column", "value"}], "electrons",
 *               "charge", "total_pi_energy", "multiplicity", "homo", "somo",
 *               "lumo", "gap", "orbitals": [{"number", "energy", "occupation",
 *               "unpaired", "coefficients"}], "atoms": [atom], "bonds": [{"atoms",
 *               "k", "order", "parameters"}], "partly_filled_levels": [{"energy",
 *               "orbitals", "electrons"}], [the indices of indices_json.h,]
 *               [the aromaticity of aromaticity_json.h,] ["null_reasons",]
 *               ["bond_order_matrix"]}
 *   (each bond with its aromaticity when that was asked for)
 *   atom:      {"number", "input_atom", "element", "type", "electrons", "formal_charge", "h",
 *               "parameters", "density", "net_charge", "free_valence",
 *               "spin_density", ["pinet_charge",] [the atom's indices]}
 *
 * Every real has the decimals its compound carries (pi_results.h): the
 * engine's six, a transcript's printed four (five for coefficients). Null
 * stands for what is not known or does not exist: an element a bare
 * transcript does not give, a free valence off carbon, a missing LUMO.
 */
#pragma once

#include <string_view>

#include "pimol/common/json.h"
#include "pimol/results/pi_results.h"

namespace pimol {

// The format every document states in its "format" member; it changes when a
// name or a shape does, not when a member is added.
inline constexpr int RESULTS_FORMAT = 2;

// Opens a document's object with its "format" and "program" members.
void beginResultsDocument(TreeWriter& json, std::string_view program);

// The object of a computed molecule.
void writeMoleculeJson(TreeWriter& json, const MoleculeResult& molecule);

// The object of a refused molecule.
void writeRefusedMoleculeJson(TreeWriter& json, int number, std::string_view name, std::string_view reason);

}  // namespace pimol
