/*
 * The read command: the transcript from a file or standard input ("-"), its
 * results as JSON (on standard output unless another output is named), and
 * the pictures on request. A transcript that does not read is refused with
 * exit status 1 and the reader's message; a run that ended on an error gives
 * what was complete and a note on standard error of where it stopped.
 */
#include "pimol/commands/read_command.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "pimol/commands/results_output.h"
#include "pimol/transcript/transcript.h"

namespace pimol {

namespace {

std::optional<std::string> readAll(const std::string& path) {
    if (path == "-") return std::string(std::istreambuf_iterator<char>(std::cin), {});
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Fills the transcript's name and the outputs; returns a usage message, or empty.
std::string parseOptions(Arguments arguments, std::string& transcript, ResultsOutputs& outputs) {
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string usage;
        if (takeOutputOption(arguments, i, outputs, usage)) {
            if (!usage.empty()) return "read: " + usage;
            continue;
        }
        std::string_view argument = arguments[i];
        if ((argument.starts_with("--") || !transcript.empty())) return "read: unexpected argument '" + std::string(argument) + "'";
        transcript = argument;
    }
    if (transcript.empty()) return "read: no transcript given (a file, or - for standard input)";
    if (!outputs.any()) outputs.json = "-";
    return {};
}

}  // namespace

int runRead(Arguments arguments) {
    std::string source;
    ResultsOutputs outputs;
    if (std::string usage = parseOptions(arguments, source, outputs); !usage.empty()) return usageError(usage);
    std::optional<std::string> text = readAll(source);
    if (!text) {
        std::cerr << "pimol: cannot read " << source << '\n';
        return EXIT_REFUSED;
    }
    Transcript transcript;
    try {
        transcript = readTranscript(*text);
    } catch (const TranscriptRefused& refused) {
        std::cerr << "pimol: " << source << " is not a complete pinet or piroot transcript: " << refused.what() << '\n';
        return EXIT_REFUSED;
    }
    noteStop(transcript);
    std::vector<MoleculeView> views;
    if (const PinetResults* run = std::get_if<PinetResults>(&transcript)) views = transcriptViews(*run);
    return writeResults(transcript, views, outputs,
                        source == "-" ? "standard input" : std::filesystem::path(source).filename().string());
}

}  // namespace pimol
