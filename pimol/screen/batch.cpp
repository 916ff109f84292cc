/*
 * A batch computed by pimol's own engine, molecule by molecule on the
 * worker's thread, or handed through pinet on the pinet route.
 */
#include "pimol/screen/batch.h"

#include <sstream>

#include "pimol/aromaticity/aromaticity.h"
#include "pimol/common/failure_reason.h"
#include "pimol/common/json.h"
#include "pimol/common/refusal.h"
#include "pimol/dialogue/dialogue.h"
#include "pimol/results/aromaticity_json.h"
#include "pimol/results/results_json.h"
#include "pimol/engine/calc_report.h"
#include "pimol/engine/huckel.h"
#include "pimol/engine/indices.h"
#include "pimol/results/indices_json.h"
#include "pimol/engine/occupation.h"
#include "pimol/screen/pinet_route.h"
#include "pimol/screen/record.h"

namespace pimol {

namespace {

// What is said of the molecule: its pi systems' warnings and their partly filled levels, each
// of a molecule of several named by its system's label.
std::vector<std::string> warningsOf(const ScreenMolecule& molecule, const std::vector<CompoundResult>& results) {
    std::vector<std::string> warnings;
    for (std::size_t s = 0; s < molecule.systems.size(); ++s) {
        const PiSystem& system = molecule.systems[s];
        std::string label = system.label.empty() ? "" : system.label + ": ";
        for (const std::string& warning : system.warnings) warnings.push_back(label + warning);
        for (const PartlyFilledLevel& level : results[s].partlyFilledLevels)
            warnings.push_back(label + describePartlyFilledLevel(level));
    }
    return warnings;
}

// What a record without --full or --indices needs of the calculation: the
// orbitals' energies and occupations, and the levels left partly filled. The
// coefficients, and all that is computed from them, would take a third of
// the record's time. The energies are the solver's same ones either way (it
// finds them by the same steps whether or not it also keeps the vectors), so
// the record is the same bytes.
CompoundResult levelsOnly(const PiSystem& system) {
    std::vector<double> energies = orbitalEnergies(system);
    Occupation occupation = occupy(levelsOf(energies, DEGENERACY_TOLERANCE), system.electrons);
    CompoundResult result;
    result.electrons = system.electrons;
    result.multiplicity = occupation.unpairedElectrons + 1;
    for (std::size_t i = 0; i < energies.size(); ++i) {
        result.orbitals.push_back({static_cast<int>(i + 1), energies[i], occupation.electrons[i],
                                   occupation.unpaired[i], {}});
        result.totalPiEnergy += occupation.electrons[i] * energies[i];
    }
    for (const EnergyLevel& level : occupation.partlyFilled)
        result.partlyFilledLevels.push_back(
            {energies[static_cast<std::size_t>(level.first)], level.size,
             occupation.electrons[static_cast<std::size_t>(level.first)] * level.size});
    return result;
}

// The record's own gap is the indices' gap, so it is not written twice.
void indicesMembers(JsonWriter& json, const PiSystem& system, const CompoundResult& result, const HuckelIndices& indices) {
    writeFrontier(json, frontierOf(result), RECORD_DECIMALS, GapMember::omitted);
    writeMoleculeIndices(json, indices, RECORD_DECIMALS);
    std::vector<int> inputAtoms;
    for (const PiAtom& atom : system.atoms) inputAtoms.push_back(atom.inputAtom);
    writeIndexAtoms(json, indices, inputAtoms, RECORD_DECIMALS);
}

// Pi system `s`'s values of the indices and of the aromaticity, whichever were asked for, with
// one "null_reasons" for both.
void extraMembers(JsonWriter& json, const ScreenMolecule& molecule, std::size_t s, const ScreenSettings& settings,
                  CompoundResult& result) {
    const PiSystem& system = molecule.systems[s];
    std::optional<HuckelIndices> indices;
    std::vector<UndefinedIndex> aromaticityReasons;
    std::vector<const std::vector<UndefinedIndex>*> reasons;
    if (settings.indices) {
        indices = computeMoleculeIndices(system, result);
        indicesMembers(json, system, result, *indices);
        reasons.push_back(&indices->undefined);
    }
    if (settings.aromaticity) {
        result.aromaticity = computeAromaticity(system, result, molecule.planes[s]);
        writeMoleculeAromaticity(json, *result.aromaticity, RECORD_DECIMALS, AromaticityMembers::withoutCircuits);
        aromaticityReasons = moleculeReasons(*result.aromaticity);
        reasons.push_back(&aromaticityReasons);
    }
    if (!reasons.empty()) writeNullReasons(json, reasons);
}

void computedRecord(JsonWriter& json, const ScreenMolecule& molecule, const ScreenSettings& settings) {
    bool wholeResult = settings.full || settings.indices || settings.aromaticity;
    std::vector<CompoundResult> results;
    for (const PiSystem& system : molecule.systems) results.push_back(wholeResult ? computeHuckel(system) : levelsOnly(system));
    std::vector<const CompoundResult*> compounds;
    for (const CompoundResult& result : results) compounds.push_back(&result);
    writeComputedFields(json, molecule, compounds, warningsOf(molecule, results),
                        [&](JsonWriter& members, std::size_t s) { extraMembers(members, molecule, s, settings, results[s]); });
    if (settings.full) {  // named as calc names the molecule of the file's line or record
        const std::string& name = molecule.entry->name.empty() ? molecule.smiles : molecule.entry->name;
        MoleculeResult report{.number = static_cast<int>(molecule.entry->number), .name = name, .smiles = molecule.smiles,
                              .piSystems = {}};
        for (std::size_t s = 0; s < results.size(); ++s)
            report.piSystems.push_back({.label = molecule.systems[s].label, .connectivity = {}, .compounds = {std::move(results[s])}});
        writeMoleculeJson(json.key("report"), report);
    }
    json.endObject();
}

void refusedRecord(std::ostream& record, const ScreenMolecule& molecule) {
    JsonWriter json(record, JsonWriter::Layout::compact);
    writeRefusedRecord(json, molecule);
    json.finish();
}

// One entry's record; false when it is a refusal. A molecule whose computation throws (the
// memory running out for it) is refused with the reason, and the batch goes on.
bool engineRecord(std::string& records, const ScreenEntry& entry, const ScreenSettings& settings) {
    ScreenMolecule molecule = perceiveEntry(entry, settings.parameters, refuseBeyondCalc, settings.aromaticity);
    std::ostringstream record;
    if (!molecule.computable()) {
        refusedRecord(record, molecule);
        records += std::move(record).str();
        return false;
    }
    try {
        JsonWriter json(record, JsonWriter::Layout::compact);
        computedRecord(json, molecule, settings);
        json.finish();
    } catch (const std::exception& error) {
        molecule.refusal = failureReason(error);
        record = std::ostringstream();
        refusedRecord(record, molecule);
        records += std::move(record).str();
        return false;
    }
    records += std::move(record).str();
    return true;
}

BatchOutcome engineBatch(const ScreenBatch& batch, const ScreenSettings& settings) {
    BatchOutcome outcome;
    for (const ScreenEntry& entry : batch.entries)
        if (!engineRecord(outcome.records, entry, settings)) ++outcome.refused;
    return outcome;
}

}  // namespace

PoolShape screenShape(unsigned jobs) {
    return {.jobs = jobs, .batchMolecules = MAX_DIALOGUE_MOLECULES, .window = BATCHES_OUT_PER_JOB * jobs};
}

std::string prepareScreen(ScreenSettings& settings) {
    try {
        settings.parameters = readParameters(settings.parametersFile.string());
    } catch (const Refusal& refusal) {
        return refusal.what();
    }
    if (!settings.pinet.empty()) settings.pinetRoute = true;
    if (settings.pinetRoute && settings.indices)
        return "screen: --indices computes on pimol's own engine, not through pinet (--pinet-route, --pinet)";
    if (settings.pinetRoute && settings.aromaticity)
        return "screen: --aromaticity computes on pimol's own engine, not through pinet (--pinet-route, --pinet)";
    return settings.pinetRoute ? findPinet(settings.pinet) : std::string();
}

BatchOutcome screenBatch(const ScreenBatch& batch, const ScreenSettings& settings) {
    if (settings.pinetRoute) return pinetBatch(batch, settings.parameters, settings.pinet, settings.pinetTimeLimit, settings.full);
    return engineBatch(batch, settings);
}

}  // namespace pimol
