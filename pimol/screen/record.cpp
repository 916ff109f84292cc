/*
 * The steps both ways of computing a screen share: an entry read into a
 * molecule and perceived, and the fields of its record (layout in
 * record.h).
 */
#include "pimol/screen/record.h"

#include "pimol/results/levels.h"
#include "pimol/results/results_json.h"

#include <GraphMol/SmilesParse/SmilesWrite.h>

#include "pimol/aromaticity/laid_out_geometry.h"
#include "pimol/common/failure_reason.h"
#include "pimol/common/messages.h"
#include "pimol/common/refusal.h"
#include "pimol/molecule/molecule_input.h"

namespace pimol {

namespace {

// The label pimol's messages start with: the SMILES, or the SDF record's number.
std::string labelOf(const ScreenEntry& entry) {
    return entry.format == ScreenFormat::Smiles ? entry.text : "record " + std::to_string(entry.number);
}

void optionalString(JsonWriter& json, std::string_view name, const std::string& text) {
    json.key(name);
    if (text.empty()) json.null();
    else json.string(text);
}

void optionalEnergy(JsonWriter& json, std::string_view name, std::optional<double> energy) {
    json.key(name);
    if (energy) json.fixed(*energy, RECORD_DECIMALS);
    else json.null();
}

void writeStart(JsonWriter& json, const ScreenMolecule& molecule) {
    json.beginObject()
        .member("format", RESULTS_FORMAT)
        .member("number", static_cast<std::int64_t>(molecule.entry->number))
        .member("line", static_cast<std::int64_t>(molecule.entry->line));
    optionalString(json, "name", molecule.entry->name);
    optionalString(json, "smiles", molecule.smiles);
}

}  // namespace

ScreenMolecule perceiveEntry(const ScreenEntry& entry, const ParameterTable& table, PiSystemAdmission admit,
                             bool withPlane) {
    ScreenMolecule result{.entry = &entry, .smiles = {}, .system = {}, .refusal = entry.fault, .plane = {}};
    if (entry.format == ScreenFormat::Smiles) result.smiles = entry.text;
    if (!entry.fault.empty()) return result;
    std::string label = labelOf(entry);
    try {
        Molecule molecule = entry.format == ScreenFormat::Smiles ? readSmiles(entry.text)
                            : entry.format == ScreenFormat::Sdf  ? readMolBlock(entry.text, label)
                                                                 : readPickledMolecule(entry.text);
        if (entry.format != ScreenFormat::Smiles) result.smiles = RDKit::MolToSmiles(*molecule.graph);
        PiSystem system = perceivePiSystem(molecule.plain, label, table);
        admit(system);
        if (withPlane) result.plane = laidOutGeometry(*molecule.graph, system);
        result.system = std::move(system);
    } catch (const Refusal& refusal) {
        result.refusal = refusal.reason;
    } catch (const std::exception& error) {  // RDKit's, or the memory running out: the entry's alone
        result.system.reset();
        result.refusal = failureReason(error);
    }
    return result;
}

void writeComputedFields(JsonWriter& json, const ScreenMolecule& molecule, const CompoundResult& compound,
                         const std::vector<std::string>& warnings) {
    const PiSystem& system = *molecule.system;
    int filled = 0;
    for (const OrbitalResult& orbital : compound.orbitals) filled += isFullOrbital(orbital);
    Frontier frontier = frontierOf(compound);
    writeStart(json, molecule);
    json.member("pi_atoms", static_cast<int>(system.atoms.size()))
        .member("pi_electrons", system.electrons)
        .member("filled_orbitals", filled);
    json.key("total_pi_energy").fixed(compound.totalPiEnergy, RECORD_DECIMALS);
    // The gap of the energies as computed, rounded once, as calc and the indices give it:
    // a difference of rounded energies can be one off in its last digit.
    optionalEnergy(json, "homo_energy", frontier.homo ? std::optional(frontier.homo->energy) : std::nullopt);
    optionalEnergy(json, "lumo_energy", frontier.lumo ? std::optional(frontier.lumo->energy) : std::nullopt);
    optionalEnergy(json, "gap", frontier.gap);
    if (compound.multiplicity != 1) json.member("multiplicity", compound.multiplicity);
    json.key("heteroatoms").beginArray();
    for (const PiAtom& atom : system.atoms)
        if (atom.type != carbonType().name)
            json.beginObject()
                .member("atom", atom.number)
                .member("input_atom", atom.inputAtom)
                .member("type", atom.type)
                .endObject();
    json.endArray();
    if (!warnings.empty()) {
        json.key("warnings").beginArray();
        for (const std::string& warning : warnings) json.string(warning);
        json.endArray();
    }
}

void writeRefusedRecord(JsonWriter& json, const ScreenMolecule& molecule) {
    writeStart(json, molecule);
    json.member("refused", molecule.refusal).endObject();
}

}  // namespace pimol
