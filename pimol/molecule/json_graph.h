/*
 * The plain graph (molecule_graph.h) of a molecule written as RDKit's JSON:
 * what RDKit.js's get_json gives the page, and RDKit's own MolToJSONData. Its
 * atoms and bonds keep their order, its bond orders are those of the Kekule
 * form RDKit writes, the aromatic atoms and bonds are the ones its
 * "rdkitRepresentation" extension lists, and the coordinates those of its
 * first 2D conformer. The one molecule may be of several fragments.
 */
#pragma once

#include <string>
#include <string_view>

#include "pimol/molecule/molecule_graph.h"

namespace pimol {

// The graph of the first (only) molecule of `json`. Throws Refusal, with `name` as its subject,
// when the text is not such JSON, or holds a wildcard atom or a bond not single, double or
// triple, as pimol refuses them when it reads a molecule itself.
MoleculeGraph readJsonGraph(std::string_view json, const std::string& name);

}  // namespace pimol
