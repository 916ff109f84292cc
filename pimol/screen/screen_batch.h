/*
 * One batch of a screen: its molecules parsed, their pi systems perceived,
 * one pinet dialogue for all that were not refused, one pinet run, and one
 * JSON line a molecule, in the batch's order.
 *
 * A computed record:
 *   {"number", "line", "name", "smiles", "pi_atoms", "pi_electrons",
 *    "filled_orbitals", "total_pi_energy", "homo_energy", "lumo_energy", "gap",
 *    "heteroatoms": [{"atom", "type"}], "warnings": [...] (only when there are any),
 *    "report": {...} (with --full: the molecule as pimol read gives it,
 *                     numbered by its place in the file)}
 * A refused one:
 *   {"number", "line", "name", "smiles", "refused": "the reason"}
 * "number" is the molecule's place in the file, "line" the line it starts on;
 * "name" and "smiles" are null when the file gives none (an SDF's SMILES is
 * RDKit's, written from the record). Energies are in units of |beta| from
 * alpha with pinet's printed decimals; the gap is LUMO - HOMO.
 */
#pragma once

#include <filesystem>
#include <string>

#include "pimol/molecule/parameters.h"
#include "pimol/screen/screen_pool.h"

namespace pimol {

struct ScreenSettings {
    std::filesystem::path pinet;           // empty: the pinet beside pimol
    std::filesystem::path parametersFile;  // empty: the table shipped with pimol
    bool full = false;                     // add the whole report to each record
    ParameterTable parameters;             // read by prepareScreen
};

// Reads the parameter table and finds pinet; returns what is wrong, or empty.
std::string prepareScreen(ScreenSettings& settings);

// The records of one batch. Throws std::runtime_error when pinet cannot be run at all.
BatchOutcome screenBatch(const ScreenBatch& batch, const ScreenSettings& settings);

}  // namespace pimol
