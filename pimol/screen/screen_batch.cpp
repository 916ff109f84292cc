/*
 * A batch goes through the steps `pimol run` takes for each molecule: the
 * same reading, perception, dialogue and pinet, and the same transcript
 * reader, so a record holds what a run of that molecule alone prints. pinet
 * computes each molecule of a dialogue from its own input alone (every pass
 * starts from the parent and from the unit matrix), so sharing a run with 98
 * others changes no digit.
 */
#include "pimol/screen/screen_batch.h"

#include <GraphMol/SmilesParse/SmilesWrite.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "pimol/dialogue/dialogue.h"
#include "pimol/common/json.h"
#include "pimol/common/locations.h"
#include "pimol/common/messages.h"
#include "pimol/molecule/molecule_input.h"
#include "pimol/molecule/pi_system.h"
#include "pimol/dialogue/pinet_process.h"
#include "pimol/common/refusal.h"
#include "pimol/transcript/results_json.h"
#include "pimol/transcript/transcript.h"

namespace pimol {

namespace {

// One entry of the batch on its way to a record.
struct Candidate {
    const ScreenEntry* entry = nullptr;
    std::string smiles;               // as read, or written from an SDF record
    std::optional<PiSystem> system;   // when it goes to pinet
    std::string refusal;              // why it does not, or why pinet gave nothing
};

// The reason alone: pimol's messages start with the molecule's label (for an
// SDF record followed by its title; a label with control bytes may be quoted
// made visible) and ": ".
std::string reasonAfter(const std::string& message, const std::string& label) {
    for (const std::string& quoted : {label, visibleText(label)})
        if (message.starts_with(quoted)) {
            std::size_t colon = message.find(": ", quoted.size());
            if (colon != std::string::npos) return message.substr(colon + 2);
        }
    return message;
}

std::string labelOf(const ScreenEntry& entry) {
    return entry.format == ScreenFormat::Smiles ? entry.text : "record " + std::to_string(entry.number);
}

// Reads and perceives one entry and writes its part of the dialogue; a refusal is noted in the candidate.
Candidate prepare(const ScreenEntry& entry, const ParameterTable& table, std::string& dialogue) {
    Candidate candidate{.entry = &entry, .smiles = {}, .system = {}, .refusal = entry.fault};
    if (entry.format == ScreenFormat::Smiles) candidate.smiles = entry.text;
    if (!entry.fault.empty()) return candidate;
    std::string label = labelOf(entry);
    try {
        Molecule molecule = entry.format == ScreenFormat::Smiles ? readSmiles(entry.text)
                                                                      : readMolBlock(entry.text, label);
        if (entry.format == ScreenFormat::Sdf) candidate.smiles = RDKit::MolToSmiles(*molecule.graph);
        PiSystem system = perceivePiSystem(*molecule.graph, label, table);
        dialogue += moleculeDialogue(system, {});
        candidate.system = std::move(system);
    } catch (const Refusal& refusal) {
        candidate.refusal = reasonAfter(refusal.what(), label);
    }
    return candidate;
}

void optionalString(JsonWriter& json, std::string_view name, const std::string& text) {
    json.key(name);
    if (text.empty()) json.null();
    else json.string(text);
}

void optionalEnergy(JsonWriter& json, std::string_view name, std::optional<double> energy) {
    json.key(name);
    if (energy) json.fixed(*energy, LIST_DECIMALS);
    else json.null();
}

std::optional<double> energyOf(const Compound& compound, std::optional<int> orbital) {
    if (!orbital) return std::nullopt;
    return compound.orbitals[static_cast<std::size_t>(*orbital - 1)].energy;
}

void recordStart(JsonWriter& json, const Candidate& candidate) {
    json.beginObject()
        .member("number", static_cast<std::int64_t>(candidate.entry->number))
        .member("line", static_cast<std::int64_t>(candidate.entry->line));
    optionalString(json, "name", candidate.entry->name);
    optionalString(json, "smiles", candidate.smiles);
}

void refusedRecord(JsonWriter& json, const Candidate& candidate) {
    recordStart(json, candidate);
    json.member("refused", candidate.refusal).endObject();
}

void computedRecord(JsonWriter& json, const Candidate& candidate, MoleculeResults molecule, bool full) {
    const PiSystem& system = *candidate.system;
    const Compound& compound = molecule.compounds.back();
    int orbitals = static_cast<int>(compound.orbitals.size());
    std::optional<double> homo = energyOf(compound, homoNumber(system.filledOrbitals(), orbitals));
    std::optional<double> lumo = energyOf(compound, lumoNumber(system.filledOrbitals(), orbitals));
    recordStart(json, candidate);
    json.member("pi_atoms", static_cast<int>(system.atoms.size()))
        .member("pi_electrons", system.electrons)
        .member("filled_orbitals", system.filledOrbitals());
    json.key("total_pi_energy").fixed(compound.totalPiEnergy, LIST_DECIMALS);
    optionalEnergy(json, "homo_energy", homo);
    optionalEnergy(json, "lumo_energy", lumo);
    // Both carry four decimals, so their difference rounded to four is exact.
    optionalEnergy(json, "gap", homo && lumo ? std::optional<double>(*lumo - *homo) : std::nullopt);
    json.key("heteroatoms").beginArray();
    for (const PiAtom& atom : system.atoms)
        if (atom.type != carbonType().name)
            json.beginObject().member("atom", atom.number).member("type", atom.type).endObject();
    json.endArray();
    if (!system.warnings.empty()) {
        json.key("warnings").beginArray();
        for (const std::string& warning : system.warnings)
            json.string(reasonAfter(warning, labelOf(*candidate.entry)));
        json.endArray();
    }
    if (full) {
        molecule.number = static_cast<int>(candidate.entry->number);
        molecule.filledOrbitals = system.filledOrbitals();
        json.key("report");
        writeMoleculeJson(json, molecule);
    }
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

std::string prepareScreen(ScreenSettings& settings) {
    try {
        settings.parameters =
            readParameters(settings.parametersFile.string());
    } catch (const Refusal& refusal) {
        return refusal.what();
    }
    if (settings.pinet.empty()) settings.pinet = defaultPinet();
    if (::access(settings.pinet.c_str(), X_OK) != 0)
        return "cannot run " + settings.pinet.string() + ": " + std::strerror(errno);
    return {};
}

BatchOutcome screenBatch(const ScreenBatch& batch, const ScreenSettings& settings) {
    std::string parts;
    std::vector<Candidate> candidates;
    candidates.reserve(batch.entries.size());
    std::size_t computable = 0;
    for (const ScreenEntry& entry : batch.entries) {
        candidates.push_back(prepare(entry, settings.parameters, parts));
        if (candidates.back().system) ++computable;
    }
    PinetResults run;
    std::string failure = "pinet gave no complete report";
    if (computable > 0) {
        PinetRun process = runPinet(settings.pinet, dialogueOpening(computable) + parts);
        if (!process.started) throw std::runtime_error(process.failure);
        run = readResults(process, settings.pinet);
        if (run.stop || !process.succeeded()) failure = pinetFailure(run, process);
    }
    std::ostringstream records;
    BatchOutcome outcome;
    std::size_t sent = 0;  // the molecules of the dialogue before this candidate
    for (Candidate& candidate : candidates) {
        JsonWriter json(records, JsonWriter::Layout::compact);
        MoleculeResults* result = nullptr;
        if (candidate.system && sent < run.molecules.size() && !run.molecules[sent].compounds.empty())
            result = &run.molecules[sent];
        if (candidate.system) ++sent;
        if (result) {
            computedRecord(json, candidate, std::move(*result), settings.full);
        } else {
            if (candidate.refusal.empty()) candidate.refusal = failure;
            refusedRecord(json, candidate);
            ++outcome.refused;
        }
        json.finish();
    }
    outcome.records = std::move(records).str();
    return outcome;
}

}  // namespace pimol
