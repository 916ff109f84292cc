/*
 * The read command: the transcript from a file or standard input ("-"), its
 * results as JSON (on standard output unless another output is named), and
 * the pictures on request. A transcript that does not read is refused with
 * exit status 1 and the reader's message; a run that ended on an error gives
 * what was complete and a note on standard error of where it stopped.
 */
#include "pimol/commands/read_command.h"

#include <filesystem>
#include <iostream>
#include <memory>

#include <CLI/CLI.hpp>

#include "pimol/commands/command_options.h"
#include "pimol/commands/results_output.h"
#include "pimol/commands/stop_note.h"
#include "pimol/transcript/transcript.h"
#include "pimol/common/messages.h"
#include "pimol/common/text_file.h"

namespace pimol {

namespace {

struct ReadOptions {
    std::string transcript;  // a file, or "-" for standard input
    ResultsOutputs outputs;  // JSON on standard output when none is named
};

int runRead(const ReadOptions& options) {
    if (options.transcript.empty()) return usageError("read: no transcript given (a file, or - for standard input)");
    if (std::string misuse = options.outputs.misuse(); !misuse.empty()) return usageError("read: " + misuse);
    const std::string& source = options.transcript;
    ResultsOutputs outputs = options.outputs;
    if (!outputs.any()) outputs.json = "-";
    // A file that is not one to read (a folder, a device, past the bounds) is a Refusal, reported by the dispatcher.
    std::string text = readTextFile(source, TRANSCRIPT_BOUNDS, "transcript");
    Transcript transcript;
    try {
        transcript = readTranscript(text);
    } catch (const TranscriptRefused& refused) {
        reportMessage(source + " is not a complete pinet or piroot transcript: " + refused.what());
        return EXIT_REFUSED;
    }
    noteStop(transcript);
    std::vector<MoleculeView> views;
    if (const PinetResults* run = std::get_if<PinetResults>(&transcript)) views = transcriptViews(*run);
    return writeResults(transcript, views, {}, outputs,
                        source == "-" ? "standard input" : std::filesystem::path(source).filename().string());
}

void addReadOptions(CLI::App& command, ReadOptions& options) {
    command.add_option("TRANSCRIPT", options.transcript, "a saved pinet or piroot run, - for standard input")
        ->type_name("")
        ->check(nonEmptyPath());
    addResultsOptions(command, options.outputs);
}

}  // namespace

CommandRun defineReadCommand(CLI::App& command) { return optionsRun(command, addReadOptions, runRead); }

}  // namespace pimol
