/*
 * Where the results of a command go: JSON, one HTML page, a directory of
 * SVG pictures, any of them. calc, read and run share the options (--json
 * FILE, --html FILE, --svg DIR; see command_options.h) and the writing
 * (writeAll), so a failed write is reported the same way, with its reason.
 */
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "pimol/commands/command_words.h"
#include "pimol/common/output.h"
#include "pimol/pictures/picture_set.h"
#include "pimol/transcript/transcript.h"

namespace pimol {

struct ResultsOutputs {
    std::string json;          // a file, "-" for standard output, empty for none
    std::string html;          // a file, "-" for standard output, empty for none
    std::string svgDirectory;  // made when missing; empty for none

    bool any() const { return !json.empty() || !html.empty() || !svgDirectory.empty(); }
    bool anyPictures() const { return !html.empty() || !svgDirectory.empty(); }
    bool useStandardOutput() const { return json == "-" || html == "-"; }
    // Why these outputs cannot all be written: the JSON and the page both on standard output,
    // where they would run into one another; empty when they can.
    std::string misuse() const {
        return json == "-" && html == "-" ? "--json - and --html - would both write standard output: name a file for one" : "";
    }
};

// What a command's results give each output: the JSON document, the page
// (written a piece at a time) and the pictures (into a folder, made when
// missing).
struct ResultsWriters {
    std::function<std::string()> json;
    TextProducer page;
    std::function<bool(const std::string& directory)> pictures;
};

// Writes every output `outputs` names, the JSON first; at the first that
// cannot be written says so on standard error, with its reason, and returns
// EXIT_REFUSED, else 0. calc, read and run all write through here.
int writeAll(const ResultsOutputs& outputs, const ResultsWriters& writers);

// writeAll for a transcript, `views` one a pinet molecule and `given` what a run knows of them
// (transcript_results.h; none for a bare transcript); `source` names the results on the page.
int writeResults(const Transcript& transcript, const std::vector<MoleculeView>& views,
                 const std::vector<GivenMolecule>& given, const ResultsOutputs& outputs, std::string_view source);

// Writes what `produce` gives, a piece at a time, into the file `path` ("-":
// standard output), following links or not; when it cannot, says so on
// standard error and returns false.
bool writeOutput(const std::string& path, const TextProducer& produce, Links links);

// The same for a text given whole.
bool writeOutputText(const std::string& path, const std::string& text, Links links);

// Every picture of the compounds into `directory` as NAME.svg, the folder
// made when missing, one compound's pictures drawn at a time and none written
// through a link; a failure is reported as above.
bool writeCompoundPictures(const std::string& directory, const std::vector<PictureCompound>& compounds);



}  // namespace pimol
