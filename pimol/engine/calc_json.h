/*
 * pimol's own calculation as JSON: one object per molecule with
 * total_pi_energy, multiplicity, the orbitals (energy, occupation,
 * coefficients), the atoms (number, input_atom: the atom's number in the
 * input, SMILES order or MOL atom block, from 1; element, type, electrons, h,
 * density, net_charge, free_valence, spin_density) and the bonds (atoms, k, order), each atom and
 * bond with the parameter set and line behind it ("parameters"), in the units
 * and signs of the text report. A refused molecule is an object with its
 * name and the reason ("refused").
 */
#pragma once

#include <string>
#include <string_view>

#include "pimol/common/json.h"
#include "pimol/engine/huckel.h"
#include "pimol/engine/indices.h"

namespace pimol {

// Decimals of every real number in the JSON: more than the report's four, for readers that compute on.
inline constexpr int CALC_JSON_DECIMALS = 6;

// The object of a computed molecule. With its indices, it and its atoms hold them too (indices_json.h).
void writeCalcJson(JsonWriter& json, const MoleculeResult& molecule);

// The object of a refused molecule.
void writeCalcRefusalJson(JsonWriter& json, std::string_view name, std::string_view reason, int number);

}  // namespace pimol
