/*
 * Writing the results of a transcript as JSON; the layout of the document is
 * in the header.
 */
#include "pimol/transcript/transcript_json.h"

#include "pimol/results/results_json.h"

namespace pimol {

namespace {

// Adds two members to the object the caller has open. Both are written in either case, so a
// complete run has "stopped" as null, not left out.
void stop(JsonWriter& json, const std::optional<Stop>& stop) {
    json.member("complete", !stop);
    json.key("stopped");
    if (!stop) {
        json.null();
        return;
    }
    json.beginObject()
        .member("line", stop->line)
        .member("prompt", stop->prompt)
        .member("where", stop->where)
        .member("message", stop->message)
        .endObject();
}

void pinetRun(JsonWriter& json, const PinetResults& run, const std::vector<GivenMolecule>& given,
              const std::vector<std::vector<PiAtomFacts>>& facts) {
    beginResultsDocument(json, "pinet");
    stop(json, run.stop);
    json.key("molecules").beginArray();
    // Conversion comes before joining because `given` and `facts` are indexed by pinet's own
    // molecules, and joining shifts the positions. Three printed molecules given with places 1, 1
    // and 2 become two array entries, the first holding two pi systems.
    for (const MoleculeResult& molecule : joinedRunResults(printedRunResults(run, given, facts), given))
        writeMoleculeJson(json, molecule);
    // Closes the array and then the document's object, which stays open from beginResultsDocument
    // until here.
    json.endArray().endObject();
}

void pirootRun(JsonWriter& json, const PirootResults& run) {
    beginResultsDocument(json, "piroot");
    stop(json, run.stop);
    json.key("roots").beginArray();
    for (const Root& root : run.roots) {
        json.beginObject().member("number", root.number);
        // Values and coefficients are written by significant digits, since piroot's precision is
        // relative to each number's size and not a fixed count of decimals.
        json.key("value").significant(root.value, ROOT_DIGITS);
        json.key("coefficients").beginArray();
        for (double coefficient : root.coefficients) json.significant(coefficient, ROOT_DIGITS);
        json.endArray().endObject();
    }
    json.endArray().endObject();
}

}  // namespace

void writeTranscriptJson(JsonWriter& json, const Transcript& transcript, const std::vector<GivenMolecule>& given,
                         const std::vector<std::vector<PiAtomFacts>>& facts) {
    // get_if gives null when the variant holds the other alternative, so the std::get below is
    // reached for piroot runs.
    if (const PinetResults* run = std::get_if<PinetResults>(&transcript)) pinetRun(json, *run, given, facts);
    else pirootRun(json, std::get<PirootResults>(transcript));
}

void writeTranscriptJson(std::ostream& out, const Transcript& transcript, const std::vector<GivenMolecule>& given,
                         const std::vector<std::vector<PiAtomFacts>>& facts) {
    JsonWriter json(out);
    writeTranscriptJson(json, transcript, given, facts);
    json.finish();
}

}  // namespace pimol
