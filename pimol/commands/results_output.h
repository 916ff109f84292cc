/*
 * Where the results of a transcript go: JSON, one HTML page, a directory of
 * SVG pictures, any of them. The read command and the run command share the
 * options (--json FILE, --html FILE, --svg DIR; see command_options.h) and the
 * writing.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pimol/commands/command_words.h"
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
};

// Writes every output named; on failure says so on standard error and
// returns EXIT_REFUSED, else 0. `source` names the results on the page.
int writeResults(const Transcript& transcript, const std::vector<MoleculeView>& views, const ResultsOutputs& outputs,
                 std::string_view source);

// One line on standard error when the run stopped on an error.
void noteStop(const Transcript& transcript);

// `name` cut to what is safe in a file name: letters, digits, '.', '-', '_', '+'.
std::string fileNamePart(std::string_view name);

}  // namespace pimol
