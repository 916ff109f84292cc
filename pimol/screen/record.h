/*
 * A screen's records, one line of JSON a molecule, whichever way it was
 * computed:
 *   {"format": 2, "number", "line", "name", "smiles", "pi_atoms", "pi_electrons",
 *    "filled_orbitals", "total_pi_energy", "homo_energy", "lumo_energy", "gap",
 *    "multiplicity" (only for an open shell), "heteroatoms": [{"atom", "input_atom", "type"}],
 *    "warnings": [...] (only when there are any),
 *    for a molecule of perpendicular pi systems the molecule's figures in those
 *    members (the sums, the highest HOMO and lowest LUMO of its systems, every
 *    heteroatom with its "pi_system", from 1) and "pi_systems": [{"label",
 *    "pi_atoms", ..., "heteroatoms", and --indices' and --aromaticity's
 *    members}], each system's fields as a molecule of one has them,
 *    with --indices the frontier levels "homo", "somo", "lumo" and the
 *    indices' members of indices_json.h (the gap is the record's own), and
 *    "atoms": [{"number", "input_atom", "localization", "homo_density",
 *    "lumo_density"}],
 *    with --aromaticity "topological_resonance_energy",
 *    "percent_topological_resonance_energy", "magnetic_resonance_energy" and
 *    "susceptibility" as aromaticity_json.h writes them,
 *    "null_reasons" (with --indices or --aromaticity),
 *    "report": the molecule as results_json.h writes it (with --full)}
 * or, for a molecule that could not be computed,
 *   {"format": 2, "number", "line", "name", "smiles", "refused": "the reason"}
 * "number" is the molecule's place in the file, "line" the line it starts on;
 * an atom's "input_atom" is its number in the input (the SMILES's order, the
 * SDF record's atom block), from 1;
 * "name" and "smiles" are null when the file gives none (an SDF's SMILES, and
 * an RDKit molecule's from Python, is RDKit's, written from the record). Energies are the x of
 * E = alpha + x |beta| (beta < 0, so negative is bonding) with
 * RECORD_DECIMALS decimals; the gap is LUMO - HOMO of those, so positive.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "pimol/aromaticity/aromaticity.h"
#include "pimol/common/json.h"
#include "pimol/molecule/parameters.h"
#include "pimol/molecule/pi_system.h"
#include "pimol/results/pi_results.h"
#include "pimol/screen/input.h"

namespace pimol {

// The decimals of a record's energies: those pinet prints them with.
inline constexpr int RECORD_DECIMALS = 4;

// One entry of a batch read and perceived: its pi systems (one, or the perpendicular ones of
// perceivePlanarSystems), or why it has none.
struct ScreenMolecule {
    const ScreenEntry* entry = nullptr;
    std::string smiles;             // as read, or written from an SDF record or a pickled molecule
    std::vector<PiSystem> systems;  // when it can be computed
    std::string refusal;            // why it cannot, without the molecule's label
    std::vector<PlaneGeometry> planes;  // each system's pi atoms' places, when the aromaticity is asked for

    bool computable() const { return !systems.empty(); }
};

// What a way of computing takes of a pi system: throws Refusal for one it cannot.
using PiSystemAdmission = void (*)(const PiSystem& system);

// Reads and perceives one entry and has `admit` check each pi system, and with `withPlane` lays
// them out in the plane; a refusal's reason is kept in the result.
ScreenMolecule perceiveEntry(const ScreenEntry& entry, const ParameterTable& table, PiSystemAdmission admit,
                             bool withPlane = false);

// Writes the members of pi system `system` that --indices and --aromaticity add, where its
// fields are.
using SystemMembers = std::function<void(JsonWriter& json, std::size_t system)>;

// Writes a computed record up to its report, from each pi system's compound
// (its last, for a pinet run with a parent) and what is said of the molecule
// (`warnings`, without the molecule's label): the caller adds "report" when
// it is wanted, and closes the object. The HOMO and LUMO are the frontier
// levels of results/levels.h.
void writeComputedFields(JsonWriter& json, const ScreenMolecule& molecule,
                         const std::vector<const CompoundResult*>& compounds, const std::vector<std::string>& warnings,
                         const SystemMembers& members = {});

void writeRefusedRecord(JsonWriter& json, const ScreenMolecule& molecule);

}  // namespace pimol
