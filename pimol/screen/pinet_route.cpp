/*
 * The pinet route of a batch (--pinet-route, --pinet): the steps
 * `pimol run` takes for each molecule, the same reading, perception, dialogue
 * and pinet, and the same transcript reader, so a record holds what a run of
 * that molecule alone prints. pinet computes each molecule of a dialogue
 * from its own input alone (every pass starts from the parent and from the
 * unit matrix), so sharing a run with 98 others changes no digit.
 */
#include "pimol/screen/pinet_route.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sstream>
#include <optional>
#include <stdexcept>

#include "pimol/dialogue/dialogue.h"
#include "pimol/common/locations.h"
#include "pimol/dialogue/pinet_process.h"
#include "pimol/engine/calc_report.h"
#include "pimol/engine/huckel.h"
#include "pimol/screen/record.h"
#include "pimol/results/results_json.h"
#include "pimol/transcript/transcript_results.h"
#include "pimol/transcript/transcript.h"

namespace pimol {

namespace {

// What is said of the molecule, as `pimol run` says it: its pi systems' warnings and the
// degenerate levels that pinet's filling in pairs splits, each of a molecule of several named by
// its system's label.
std::vector<std::string> warningsOf(const ScreenMolecule& molecule) {
    std::vector<std::string> warnings;
    for (const PiSystem& system : molecule.systems) {
        const std::string label = system.label.empty() ? "" : system.label + ": ";
        for (const std::string& warning : system.warnings) warnings.push_back(label + warning);
        for (const PartlyFilledLevel& level : computeHuckel(system).partlyFilledLevels)
            warnings.push_back(label + describeSplitLevel(level));
    }
    return warnings;
}

// The record of a molecule pinet computed, `printed` one pinet molecule a pi system: their last
// compounds' figures and, for --full, the whole molecule, numbered and named as calc's report in
// a record is.
void computedRecord(JsonWriter& json, const ScreenMolecule& molecule, std::vector<PrintedMolecule> printed, bool full) {
    MoleculeResult result{.number = static_cast<int>(molecule.entry->number), .name = molecule.smiles,
                          .smiles = molecule.smiles, .piSystems = {}};
    for (std::size_t s = 0; s < printed.size(); ++s) {
        const PiSystem& system = molecule.systems[s];
        printed[s].number = result.number;
        printed[s].filledOrbitals = system.filledOrbitals();
        MoleculeResult one = printedMoleculeResult(printed[s], {molecule.smiles, molecule.smiles, system.label, 0},
                                                   piAtomFacts(system));
        result.piSystems.push_back(std::move(one.piSystems.front()));
    }
    std::vector<const CompoundResult*> compounds;
    for (const PiSystemResult& system : result.piSystems) compounds.push_back(&system.compounds.back());
    writeComputedFields(json, molecule, compounds, warningsOf(molecule));
    if (full) writeMoleculeJson(json.key("report"), result);
    json.endObject();
}

// pinet's error report on one line.
std::string oneLine(const std::string& text) {
    std::string line;
    std::istringstream lines(text);
    for (std::string part; std::getline(lines, part);)
        if (!part.empty()) line += (line.empty() ? "" : " ") + part;
    return line;
}

// The reason for the molecules a pinet run gave no result for: how it ended,
// and its own message.
std::string pinetFailure(const PinetResults& run, const PinetRun& process) {
    std::string message = run.stop && !run.stop->message.empty() ? run.stop->message : oneLine(process.errors);
    return "pinet gave no result (" + process.describeEnd() + (message.empty() ? "" : ": " + message) + ")";
}

// The results of a pinet run. A pinet that was ended in the middle of a
// record (by a signal) leaves nothing to keep; one that ended normally but
// wrote no pinet transcript is not pinet, and the screen cannot go on.
PinetResults readResults(const PinetRun& process, const std::filesystem::path& pinet) {
    try {
        Transcript transcript = readTranscript(process.transcript);
        if (PinetResults* results = std::get_if<PinetResults>(&transcript)) return std::move(*results);
    } catch (const TranscriptRefused& refused) {
        if (!process.succeeded()) return {};
        throw std::runtime_error(pinet.string() + " did not write a pinet transcript: " + refused.what());
    }
    throw std::runtime_error(pinet.string() + " is not pinet: it wrote another program's transcript");
}

// One pinet molecule of a batch: a pi system of the batch's `molecule`-th molecule, its part of
// the dialogue, and, once run, what pinet printed of it or why it printed nothing.
struct PinetPart {
    std::size_t molecule = 0;
    std::string dialogue;
    std::optional<PrintedMolecule> printed;
    std::string failure = "pinet gave no complete report";
};

// Runs parts [first, end), at most one dialogue's molecules, through one pinet.
void runParts(std::vector<PinetPart>& parts, std::size_t first, std::size_t end, const std::filesystem::path& pinet,
              std::chrono::seconds timeLimit) {
    std::string dialogue = dialogueOpening(end - first);
    for (std::size_t p = first; p < end; ++p) dialogue += parts[p].dialogue;
    PinetRun process = runPinet(pinet, dialogue, timeLimit);
    if (!process.started) throw std::runtime_error(process.failure);
    PinetResults run = readResults(process, pinet);
    bool failed = run.stop || !process.succeeded();
    for (std::size_t p = first; p < end; ++p) {
        std::size_t sent = p - first;
        if (sent < run.molecules.size() && !run.molecules[sent].compounds.empty())
            parts[p].printed = std::move(run.molecules[sent]);
        if (failed) parts[p].failure = pinetFailure(run, process);
    }
}

}  // namespace

std::string findPinet(std::filesystem::path& pinet) {
    if (pinet.empty()) pinet = defaultPinet();
    if (::access(pinet.c_str(), X_OK) != 0) return "cannot run " + pinet.string() + ": " + std::strerror(errno);
    return {};
}

// A molecule of perpendicular pi systems is a pinet molecule a system, so a batch can hold more
// pinet molecules than one dialogue: they go through as many pinet runs as they fill.
BatchOutcome pinetBatch(const ScreenBatch& batch, const ParameterTable& table, const std::filesystem::path& pinet,
                        std::chrono::seconds timeLimit, bool full) {
    std::vector<ScreenMolecule> molecules;
    molecules.reserve(batch.entries.size());
    std::vector<PinetPart> parts;
    for (const ScreenEntry& entry : batch.entries) {
        molecules.push_back(perceiveEntry(entry, table, refuseBeyondPinet));
        for (const PiSystem& system : molecules.back().systems)
            parts.push_back({.molecule = molecules.size() - 1, .dialogue = moleculeDialogue(system, {}), .printed = {}});
    }
    for (std::size_t first = 0; first < parts.size(); first += MAX_DIALOGUE_MOLECULES)
        runParts(parts, first, std::min(parts.size(), first + MAX_DIALOGUE_MOLECULES), pinet, timeLimit);
    std::ostringstream records;
    BatchOutcome outcome;
    std::size_t part = 0;  // the first part of the molecule
    for (std::size_t m = 0; m < molecules.size(); ++m) {
        ScreenMolecule& molecule = molecules[m];
        JsonWriter json(records, JsonWriter::Layout::compact);
        std::vector<PrintedMolecule> printed;
        std::string failure;
        for (; part < parts.size() && parts[part].molecule == m; ++part) {
            if (parts[part].printed) printed.push_back(std::move(*parts[part].printed));
            else if (failure.empty()) failure = parts[part].failure;
        }
        if (molecule.computable() && failure.empty()) {
            computedRecord(json, molecule, std::move(printed), full);
        } else {
            if (molecule.refusal.empty()) molecule.refusal = failure;
            writeRefusedRecord(json, molecule);
            ++outcome.refused;
        }
        json.finish();
    }
    outcome.records = std::move(records).str();
    return outcome;
}

}  // namespace pimol
