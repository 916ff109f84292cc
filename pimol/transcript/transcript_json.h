/*
 * The results of a transcript as one JSON document, format 2
 * (docs/results.schema.json):
 *
 * pinet:  {"format": 2, "program": "pinet", "complete": bool, "stopped": null or {...},
 *          "molecules": [molecule, ...]}
 * piroot: {"format": 2, "program": "piroot", "complete": bool, "stopped": null or {...},
 *          "roots": [{"number", "value", "coefficients"}]}
 *
 * Each molecule is the results model's (results/results_json.h), read through
 * transcript_results.h, its values with the report's own decimals. "stopped"
 * says where a run that ended on an error stopped: {"line", "prompt",
 * "where", "message"}. piroot's roots carry its eight significant digits.
 */
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "pimol/common/json.h"
#include "pimol/transcript/transcript.h"
#include "pimol/transcript/transcript_results.h"

namespace pimol {

// `given[m]`, when there is one, is molecule m's name and SMILES as given to a run, and
// `facts[m]`, when not empty, its pi atoms'.
void writeTranscriptJson(JsonWriter& json, const Transcript& transcript, const std::vector<GivenMolecule>& given = {},
                         const std::vector<std::vector<PiAtomFacts>>& facts = {});

// The document alone, indented, ended by a line feed.
void writeTranscriptJson(std::ostream& out, const Transcript& transcript, const std::vector<GivenMolecule>& given = {},
                         const std::vector<std::vector<PiAtomFacts>>& facts = {});

}  // namespace pimol
