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

#include <cerrno>
#include <cstring>
#include <sstream>
#include <stdexcept>

#include "pimol/dialogue/dialogue.h"
#include "pimol/common/locations.h"
#include "pimol/dialogue/pinet_process.h"
#include "pimol/screen/record.h"
#include "pimol/results/results_json.h"
#include "pimol/transcript/transcript_results.h"
#include "pimol/transcript/transcript.h"

namespace pimol {

namespace {

// The record of a molecule pinet computed: its last compound's figures and, for --full, the
// whole molecule, numbered and named as calc's report in a record is.
void computedRecord(JsonWriter& json, const ScreenMolecule& molecule, PrintedMolecule printed, bool full) {
    const PiSystem& system = *molecule.system;
    printed.number = static_cast<int>(molecule.entry->number);
    printed.filledOrbitals = system.filledOrbitals();
    MoleculeResult result = printedMoleculeResult(printed, {molecule.smiles, molecule.smiles, {}, 0}, piAtomFacts(system));
    writeComputedFields(json, molecule, result.piSystems.front().compounds.back(), system.warnings);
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


}  // namespace

std::string findPinet(std::filesystem::path& pinet) {
    if (pinet.empty()) pinet = defaultPinet();
    if (::access(pinet.c_str(), X_OK) != 0) return "cannot run " + pinet.string() + ": " + std::strerror(errno);
    return {};
}

BatchOutcome pinetBatch(const ScreenBatch& batch, const ParameterTable& table, const std::filesystem::path& pinet,
                        std::chrono::seconds timeLimit, bool full) {
    std::string parts;
    std::vector<ScreenMolecule> molecules;
    molecules.reserve(batch.entries.size());
    std::size_t computable = 0;
    for (const ScreenEntry& entry : batch.entries) {
        molecules.push_back(perceiveEntry(entry, table, refuseBeyondPinet));
        if (molecules.back().system) {
            parts += moleculeDialogue(*molecules.back().system, {});
            ++computable;
        }
    }
    PinetResults run;
    std::string failure = "pinet gave no complete report";
    if (computable > 0) {
        PinetRun process = runPinet(pinet, dialogueOpening(computable) + parts, timeLimit);
        if (!process.started) throw std::runtime_error(process.failure);
        run = readResults(process, pinet);
        if (run.stop || !process.succeeded()) failure = pinetFailure(run, process);
    }
    std::ostringstream records;
    BatchOutcome outcome;
    std::size_t sent = 0;  // the molecules of the dialogue before this one
    for (ScreenMolecule& molecule : molecules) {
        JsonWriter json(records, JsonWriter::Layout::compact);
        PrintedMolecule* result = nullptr;
        if (molecule.system && sent < run.molecules.size() && !run.molecules[sent].compounds.empty())
            result = &run.molecules[sent];
        if (molecule.system) ++sent;
        if (result) {
            computedRecord(json, molecule, std::move(*result), full);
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
