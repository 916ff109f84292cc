/*
 * The merge command: checks that a results folder holds every part of one
 * screen, each whole and each once (screen/part_merge.h), and only then
 * writes their records on standard output, parts 1 to N in order: the same
 * bytes as one screen of the whole library.
 *
 * Exit status 0 when every molecule was computed, 1 when some were refused
 * (as for one screen of the library), 2 for a usage error or a folder or
 * file that cannot be read or written, EXIT_INCOMPLETE when the parts are
 * not one whole screen: one line for each missing, unfinished, stale or
 * doubled part names it, and nothing is written.
 */
#include "pimol/commands/merge_command.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include <CLI/CLI.hpp>

#include "pimol/commands/command_options.h"
#include "pimol/common/input_descriptor.h"
#include "pimol/common/messages.h"
#include "pimol/screen/file_checksum.h"
#include "pimol/screen/part_folder.h"
#include "pimol/screen/part_merge.h"

namespace pimol {

namespace {

struct MergeOptions {
    std::string folder;
    std::optional<std::uint64_t> parts;
    std::string library;
};

// The number of parts, when `text` is a whole number of at least 1.
std::optional<std::uint64_t> partsOf(std::string_view text) {
    std::uint64_t parts = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parts);
    if (error != std::errc() || end != text.data() + text.size() || parts == 0) return std::nullopt;
    return parts;
}

// The size and checksum of the library the parts must be of.
ScreenedInput libraryInput(const std::string& path) {
    InputDescriptor file(path);
    struct stat status {};
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0)
        throw std::runtime_error("cannot read " + path + ": " + std::strerror(errno));
    if (!S_ISREG(status.st_mode)) throw std::runtime_error("merge: --library needs a file, not " + path);
    return {.file = path, .bytes = static_cast<std::uint64_t>(status.st_size), .crc64 = fileChecksum(file.get(), 0)};
}

void reportIncomplete(const std::string& folder, const MergePlan& plan) {
    std::string what = folder + " does not hold every part of one screen";
    if (plan.screen)
        what = folder + " does not hold all " + std::to_string(plan.screen->shard.count) + " parts of one screen of " +
               inputName(plan.screen->input);
    reportMessage("merge: nothing merged: " + what);
    for (const std::string& problem : plan.problems) reportMessage(problem);
}

int runMerge(const MergeOptions& options) {
    try {
        MergeExpectation expected;
        expected.parts = options.parts;
        if (!options.library.empty()) expected.input = libraryInput(options.library);
        std::vector<FoundFile> files = readPartFolder(options.folder);
        MergePlan plan = planMerge(options.folder, files, expected);
        for (const std::string& note : plan.notes) reportMessage(note);
        if (!plan.problems.empty()) {
            reportIncomplete(options.folder, plan);
            return EXIT_INCOMPLETE;
        }
        for (const FoundFile* part : plan.parts) copyRecords(*part);
        return plan.refused ? EXIT_REFUSED : 0;
    } catch (const std::exception& failure) {
        reportMessage(failure.what());
        return EXIT_USAGE;
    }
}

void addMergeOptions(CLI::App& command, MergeOptions& options) {
    command.add_option("DIR", options.folder, "the folder of the parts (files named *.jsonl)")
        ->type_name("")
        ->required()
        ->check(nonEmptyPath());
    addReadValueOption(
        command, "--parts", "N", "the number of parts the screen was cut into; a part of another number is stale",
        "a whole number of at least 1", [](const std::string& text) { return partsOf(text).has_value(); },
        [&options](const std::string& text) { options.parts = partsOf(text); });
    command.add_option("--library", options.library,
                       "the molecule file that was screened; a part of another file, or of this one before it "
                       "changed, is stale")
        ->type_name("FILE")
        ->check(nonEmptyPath());
}

}  // namespace

CommandRun defineMergeCommand(CLI::App& command) { return optionsRun(command, addMergeOptions, runMerge); }

}  // namespace pimol
