/*
 * The read command: the transcript from a file or standard input ("-"), its
 * results as JSON (on standard output unless another output is named), and
 * the pictures on request. A transcript that does not read is refused with
 * exit status 1 and the reader's message; a run that ended on an error gives
 * what was complete and a note on standard error of where it stopped.
 */
#include "pimol/read_command.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "pimol/html_page.h"
#include "pimol/picture_set.h"
#include "pimol/results_json.h"
#include "pimol/transcript.h"

namespace pimol {

namespace {

// Turns a saved transcript into JSON, an HTML page and SVG files. The options are parsed into one
// struct, the whole input is read into memory and then parsed into a Transcript, a variant holding
// either pinet or piroot results. Nothing is written until that parse has succeeded, so a refused
// transcript leaves no output behind. The outputs then follow in a fixed order, JSON, HTML, SVG,
// and the first that fails ends the command with the earlier ones left in place.
struct ReadOptions {
    std::string transcript;
    std::string json;  // "-" for standard output, empty for none
    // Empty for none, as for svgDirectory; "-" has no special meaning in either, so `--html -`
    // writes a file named "-".
    std::string html;
    std::string svgDirectory;
};

// Gives nothing only when the file cannot be opened; an empty file gives an empty string, which
// goes on to the transcript reader.
std::optional<std::string> readAll(const std::string& path) {
    if (path == "-") return std::string(std::istreambuf_iterator<char>(std::cin), {});
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Fills `options` from the arguments; returns a usage message, or empty.
std::string parseOptions(Arguments arguments, ReadOptions& options) {
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        std::string* target = argument == "--json" ? &options.json
                              : argument == "--html" ? &options.html
                              : argument == "--svg"  ? &options.svgDirectory
                                                     : nullptr;
        if (target) {
            // The value is the next argument whatever it looks like, so `--json --html` writes to
            // a file named "--html". With `run.txt --json`, i is 1 and the size 2, so the value is
            // missing.
            if (i + 1 == arguments.size()) return "read: " + std::string(argument) + " needs a value";
            *target = arguments[++i];
        } else if (argument.starts_with("--") || !options.transcript.empty()) {
            return "read: unexpected argument '" + std::string(argument) + "'";
        } else {
            options.transcript = argument;
        }
    }
    if (options.transcript.empty()) return "read: no transcript given (a file, or - for standard input)";
    // The default holds only when no output at all was asked for: `--html page.html` alone prints
    // no JSON.
    if (options.json.empty() && options.html.empty() && options.svgDirectory.empty()) options.json = "-";
    return {};
}

bool writeJson(const std::string& path, const Transcript& transcript) {
    if (path == "-") {
        writeResultsJson(std::cout, transcript);
        return bool(std::cout.flush());
    }
    std::ofstream out(path, std::ios::binary);
    writeResultsJson(out, transcript);
    // Flushing before the test makes a failure to write the buffered text count; a file that did
    // not open fails here too.
    return bool(out.flush());
}

bool writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return bool(out.flush());
}

// The pictures as SVG files in `directory`, made when missing.
bool writeSvgDirectory(const std::string& directory, const Transcript& transcript) {
    std::error_code error;
    // The error_code overload keeps a failure from throwing; the first picture written into the
    // missing directory then fails instead.
    std::filesystem::create_directories(directory, error);
    std::vector<Picture> roots;
    std::vector<CompoundPictures> compounds;
    if (const PinetResults* run = std::get_if<PinetResults>(&transcript)) compounds = compoundPictures(*run, transcriptViews(*run));
    else roots.push_back(rootLevels(std::get<PirootResults>(transcript)));
    std::vector<const Picture*> pictures = allPictures(compounds);
    // The list points into `roots`, which must not grow after this.
    for (const Picture& picture : roots) pictures.push_back(&picture);
    for (const Picture* picture : pictures)
        if (!writeFile(std::filesystem::path(directory) / (picture->name + ".svg"), picture->svg)) return false;
    return true;
}

void noteStop(const Transcript& transcript) {
    // The spelled-out return type hands back a reference into the transcript; a deduced one would
    // copy the Stop.
    const std::optional<Stop>& stop = std::visit([](const auto& run) -> const std::optional<Stop>& { return run.stop; }, transcript);
    if (!stop) return;
    std::cerr << "pimol: the run stopped on an error (" << stop->where << ") after line " << stop->line << " \""
              << stop->prompt << "\"";
    if (!stop->message.empty()) std::cerr << ": " << stop->message;
    std::cerr << "; what was complete is given\n";
}

}  // namespace

int runRead(Arguments arguments) {
    ReadOptions options;
    if (std::string usage = parseOptions(arguments, options); !usage.empty()) return usageError(usage);
    std::optional<std::string> text = readAll(options.transcript);
    if (!text) {
        std::cerr << "pimol: cannot read " << options.transcript << '\n';
        return EXIT_REFUSED;
    }
    Transcript transcript;
    try {
        transcript = readTranscript(*text);
    } catch (const TranscriptRefused& refused) {
        std::cerr << "pimol: " << options.transcript << " is not a complete pinet or piroot transcript: " << refused.what()
                  << '\n';
        return EXIT_REFUSED;
    }
    // A stopped run is still written out and does not change the exit status.
    noteStop(transcript);
    if (!options.json.empty() && !writeJson(options.json, transcript)) {
        std::cerr << "pimol: cannot write " << options.json << '\n';
        return EXIT_REFUSED;
    }
    if (!options.html.empty()) {
        std::vector<MoleculeView> views;
        // For a piroot transcript the views stay empty.
        if (const PinetResults* run = std::get_if<PinetResults>(&transcript)) views = transcriptViews(*run);
        // The page is named by the file alone: `runs/a.txt` gives "a.txt".
        std::string name = options.transcript == "-" ? "standard input" : std::filesystem::path(options.transcript).filename().string();
        if (!writeFile(options.html, htmlPage(transcript, views, name))) {
            std::cerr << "pimol: cannot write " << options.html << '\n';
            return EXIT_REFUSED;
        }
    }
    if (!options.svgDirectory.empty() && !writeSvgDirectory(options.svgDirectory, transcript)) {
        std::cerr << "pimol: cannot write the pictures into " << options.svgDirectory << '\n';
        return EXIT_REFUSED;
    }
    return 0;
}

}  // namespace pimol
