/*
 * The steps both ways of computing a screen share: an entry read into a
 * molecule and perceived, and the fields of its record (layout in
 * record.h).
 */
#include "pimol/screen/record.h"

#include "pimol/results/levels.h"
#include "pimol/results/results_json.h"

#include <GraphMol/SmilesParse/SmilesWrite.h>

#include <algorithm>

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

// An empty text stands for a value the input did not give, and is written as null.
void optionalString(JsonWriter& json, std::string_view name, const std::string& text) {
    json.key(name);
    if (text.empty()) json.null();
    else json.string(text);
}

// A missing level becomes null, not 0, since 0 is a real energy: that of a nonbonding level.
void optionalEnergy(JsonWriter& json, std::string_view name, std::optional<double> energy) {
    json.key(name);
    if (energy) json.fixed(*energy, RECORD_DECIMALS);
    else json.null();
}

// Opens the record's object and leaves it open: computed and refused records share these members,
// and whoever calls this adds the rest.
void writeStart(JsonWriter& json, const ScreenMolecule& molecule) {
    json.beginObject()
        .member("format", RESULTS_FORMAT)
        .member("number", static_cast<std::int64_t>(molecule.entry->number))
        .member("line", static_cast<std::int64_t>(molecule.entry->line));
    optionalString(json, "name", molecule.entry->name);
    optionalString(json, "smiles", molecule.smiles);
}

}  // namespace

// The result points at `entry` without copying it, so the entry must outlive it. Failures while
// reading or perceiving the molecule end up in `refusal`, so that one bad entry does not stop its
// batch.
ScreenMolecule perceiveEntry(const ScreenEntry& entry, const ParameterTable& table, PiSystemAdmission admit,
                             bool withPlane) {
    ScreenMolecule result{.entry = &entry, .smiles = {}, .systems = {}, .refusal = entry.fault, .planes = {}};
    if (entry.format == ScreenFormat::Smiles) result.smiles = entry.text;
    // An entry already found faulty is not parsed; its fault is the refusal, and a SMILES is still
    // kept for the record.
    if (!entry.fault.empty()) return result;
    std::string label = labelOf(entry);
    try {
        Molecule molecule = entry.format == ScreenFormat::Smiles ? readSmiles(entry.text)
                            : entry.format == ScreenFormat::Sdf  ? readMolBlock(entry.text, label)
                                                                 : readPickledMolecule(entry.text);
        // Written before perception, so that a molecule refused further down still has its SMILES
        // in the record.
        if (entry.format != ScreenFormat::Smiles) result.smiles = RDKit::MolToSmiles(*molecule.graph);
        std::vector<PiSystem> systems = perceivePlanarSystems(molecule.plain, label, table);
        // One system that `admit` throws for refuses the whole molecule: the systems are still
        // local here, so the result has none and is not computable.
        for (const PiSystem& system : systems) admit(system);
        if (withPlane)
            for (const PiSystem& system : systems) result.planes.push_back(laidOutGeometry(*molecule.graph, system));
        // Moved in last, once nothing more can throw, so that a result never holds both systems
        // and a refusal from the steps above.
        result.systems = std::move(systems);
    } catch (const Refusal& refusal) {
        result.refusal = refusal.reason;
    } catch (const std::exception& error) {  // RDKit's, or the memory running out: the entry's alone
        result.systems.clear();
        result.refusal = failureReason(error);
    }
    return result;
}

namespace {

int filledOrbitals(const CompoundResult& compound) {
    int filled = 0;
    for (const OrbitalResult& orbital : compound.orbitals) filled += isFullOrbital(orbital);
    return filled;
}

// The figures of a pi system, or of a molecule's several together.
struct RecordFigures {
    int piAtoms = 0;
    int electrons = 0;
    int filled = 0;
    double totalPiEnergy = 0;
    // Empty when the system has no such level, which the record shows as null.
    std::optional<double> homo, lumo, gap;
    // 1 is the closed shell, and the neutral start for the sum in together().
    int multiplicity = 1;
};

// `compound` must be the result computed for this same `system`: atoms and electrons are taken
// from the one, energies and orbitals from the other.
RecordFigures figuresOf(const PiSystem& system, const CompoundResult& compound) {
    Frontier frontier = frontierOf(compound);
    return {.piAtoms = static_cast<int>(system.atoms.size()),
            .electrons = system.electrons,
            .filled = filledOrbitals(compound),
            .totalPiEnergy = compound.totalPiEnergy,
            .homo = frontier.homo ? std::optional(frontier.homo->energy) : std::nullopt,
            .lumo = frontier.lumo ? std::optional(frontier.lumo->energy) : std::nullopt,
            .gap = frontier.gap,
            .multiplicity = compound.multiplicity};
}

// A molecule's figures from its systems': the sums, and its frontier the highest HOMO and the
// lowest LUMO of them all.
RecordFigures together(const std::vector<RecordFigures>& systems) {
    RecordFigures sum;
    for (const RecordFigures& each : systems) {
        sum.piAtoms += each.piAtoms;
        sum.electrons += each.electrons;
        sum.filled += each.filled;
        sum.totalPiEnergy += each.totalPiEnergy;
        // A multiplicity less 1 is the number of unpaired electrons, and these add up, taken as
        // parallel: two doublets give 1 + 1 + 1 = 3, a triplet.
        sum.multiplicity += each.multiplicity - 1;
        // Higher x is less bonding, so of HOMOs at -0.6 and -0.4 the second is the molecule's. A
        // system without a HOMO is passed over.
        if (each.homo && (!sum.homo || *each.homo > *sum.homo)) sum.homo = each.homo;
        if (each.lumo && (!sum.lumo || *each.lumo < *sum.lumo)) sum.lumo = each.lumo;
    }
    // The two levels can come from different systems, and one system's HOMO may lie above
    // another's LUMO: 0.2 and 0.1 give a gap of 0, not -0.1. Without either level the gap stays
    // empty.
    if (sum.homo && sum.lumo) sum.gap = std::max(0.0, *sum.lumo - *sum.homo);
    return sum;
}

// Writes into an object already open, either the record itself or one entry of "pi_systems", so
// both have the same members in the same order.
void writeFigures(JsonWriter& json, const RecordFigures& figures) {
    json.member("pi_atoms", figures.piAtoms).member("pi_electrons", figures.electrons).member("filled_orbitals", figures.filled);
    json.key("total_pi_energy").fixed(figures.totalPiEnergy, RECORD_DECIMALS);
    // The gap of the energies as computed, rounded once, as calc and the indices give it:
    // a difference of rounded energies can be one off in its last digit.
    optionalEnergy(json, "homo_energy", figures.homo);
    optionalEnergy(json, "lumo_energy", figures.lumo);
    // For levels at -0.61804 and 0.61804 this writes 1.2361, where the rounded levels would differ
    // by 1.2360.
    optionalEnergy(json, "gap", figures.gap);
    if (figures.multiplicity != 1) json.member("multiplicity", figures.multiplicity);
}

// The heteroatoms of `system`, the `place`-th (from 1) of a molecule of several, 0 for the only one.
void writeHeteroatoms(JsonWriter& json, const PiSystem& system, int place) {
    for (const PiAtom& atom : system.atoms) {
        // Carbon is told by its type's name; an atom of another type is listed.
        if (atom.type == carbonType().name) continue;
        json.beginObject().member("atom", atom.number).member("input_atom", atom.inputAtom).member("type", atom.type);
        if (place > 0) json.member("pi_system", place);
        json.endObject();
    }
}

}  // namespace

// Needs a computable molecule, since the first system's figures are read without a check, and one
// compound for each system in the same order. The record's object is still open on return, on both
// ways out.
void writeComputedFields(JsonWriter& json, const ScreenMolecule& molecule,
                         const std::vector<const CompoundResult*>& compounds, const std::vector<std::string>& warnings,
                         const SystemMembers& members) {
    const std::vector<PiSystem>& systems = molecule.systems;
    bool several = systems.size() > 1;
    std::vector<RecordFigures> figures;
    // Worked out once for each system, then used for the molecule's sums and again for the
    // system's own entry.
    for (std::size_t s = 0; s < systems.size(); ++s) figures.push_back(figuresOf(systems[s], *compounds[s]));
    writeStart(json, molecule);
    writeFigures(json, several ? together(figures) : figures.front());
    json.key("heteroatoms").beginArray();
    // With two systems their heteroatoms carry places 1 and 2; a single system passes 0, which
    // leaves "pi_system" out.
    for (std::size_t s = 0; s < systems.size(); ++s) writeHeteroatoms(json, systems[s], several ? static_cast<int>(s + 1) : 0);
    json.endArray();
    if (!warnings.empty()) {
        json.key("warnings").beginArray();
        for (const std::string& warning : warnings) json.string(warning);
        json.endArray();
    }
    // A single system has no "pi_systems" array: its added members go straight into the record.
    if (!several) {
        if (members) members(json, 0);
        return;
    }
    json.key("pi_systems").beginArray();
    for (std::size_t s = 0; s < systems.size(); ++s) {
        json.beginObject().member("label", systems[s].label);
        writeFigures(json, figures[s]);
        json.key("heteroatoms").beginArray();
        // Place 0, because the enclosing entry already says which system the atoms belong to.
        writeHeteroatoms(json, systems[s], 0);
        json.endArray();
        // `members` gets the index from 0, while the "pi_system" written above counts from 1.
        if (members) members(json, s);
        json.endObject();
    }
    json.endArray();
}

// Closes the object itself, unlike writeComputedFields, as nothing follows the reason.
void writeRefusedRecord(JsonWriter& json, const ScreenMolecule& molecule) {
    writeStart(json, molecule);
    json.member("refused", molecule.refusal).endObject();
}

}  // namespace pimol
