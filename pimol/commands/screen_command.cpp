/*
 * The screen command: a SMILES file or an SDF in, one JSON line a molecule
 * out, in the order of the file, computed on several threads at once by
 * pimol's own engine, or by as many pinet processes (--pinet-route).
 *
 * With --for-merge the records of a part go between a heading that names
 * it and a completion line written once they are all out (part_file.h).
 *
 * Exit status 0 when every molecule was computed, 1 when some were refused
 * (each has its record), 2 for a usage error or a file that cannot be read.
 * An interrupt (Ctrl-C, or SIGTERM) stops the workers and the writing between
 * two records, so that the records written by then are whole and in order, and
 * the status is the shell's 130 (143 for SIGTERM, 141 when the reader of
 * standard output goes away).
 */
#include "pimol/commands/screen_command.h"

#include <fcntl.h>
#include <malloc.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <system_error>

#include <CLI/CLI.hpp>

#include "pimol/commands/command_options.h"
#include "pimol/common/input_descriptor.h"
#include "pimol/dialogue/dialogue.h"
#include "pimol/engine/engine_threads.h"
#include "pimol/screen/batch.h"
#include "pimol/screen/file_checksum.h"
#include "pimol/screen/part_file.h"
#include "pimol/screen/pool.h"
#include "pimol/screen/progress.h"
#include "pimol/screen/shard.h"
#include "pimol/common/messages.h"
#include "pimol/common/output.h"

namespace pimol {

namespace {

constexpr int EXIT_READER_GONE = 128 + SIGPIPE;

std::atomic<bool> interrupted{false};
std::atomic<int> stopSignal{0};  // the signal that set `interrupted`

extern "C" void noteInterrupt(int signal) {
    stopSignal.store(signal);
    interrupted.store(true);
}

// Ctrl-C (SIGINT) and SIGTERM set a flag that the pool, the reader and the
// writer look at; no SA_RESTART, so that a read waiting on a terminal or a
// pipe, and a write waiting on a full pipe, are broken off. Only the calling
// thread takes them (pool.h).
void catchInterrupt() {
    struct sigaction action {};
    action.sa_handler = noteInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

// Every worker thread allocates from its own arena, and each batch takes and
// gives back a few hundred kilobytes (its molecules and records, the
// pinet route, pinet's transcript and what is read from it). By default blocks that large are mapped and unmapped one by one,
// and an arena's free top is handed back to the system as it shrinks; with a
// thread on every core, each of those changes to the address space makes the
// other threads wait, and an unmapping interrupts every core the process runs
// on. Large blocks are therefore kept in the arenas, grown in big steps and
// not handed back until the screen ends: memory stays bounded by the jobs and
// the window of batches, never by the file.
void keepMemoryInArenas() {
    constexpr int LARGEST_ARENA_BLOCK = 32 << 20;
    constexpr int ARENA_GROWTH = 16 << 20;
    mallopt(M_MMAP_THRESHOLD, LARGEST_ARENA_BLOCK);
    mallopt(M_TRIM_THRESHOLD, 2 * LARGEST_ARENA_BLOCK);
    mallopt(M_TOP_PAD, ARENA_GROWTH);
}

struct ScreenOptions {
    std::string file;
    unsigned jobs = 0;  // 0: one a core
    int threads = 1;    // of each molecule's calculation
    std::optional<Shard> shard;  // nothing: the whole file
    bool forMerge = false;       // the records between a part's heading and completion lines
    ScreenSettings settings;
};

// The number of jobs, when `text` is a whole number from 1 to MAX_SCREEN_JOBS.
std::optional<unsigned> jobsOf(std::string_view text) {
    unsigned jobs = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), jobs);
    if (error != std::errc() || end != text.data() + text.size() || jobs == 0 || jobs > MAX_SCREEN_JOBS) return std::nullopt;
    return jobs;
}

void addJobsOption(CLI::App& command, unsigned& jobs) {
    auto check = [](const std::string& text) -> std::string {
        if (jobsOf(text)) return {};
        return "needs a whole number from 1 to " + std::to_string(MAX_SCREEN_JOBS) + ", not '" + text + "'";
    };
    command.add_option("--jobs", jobs, "compute N batches at once (from 1 to " + std::to_string(MAX_SCREEN_JOBS) +
                                           "; one a core when not given)")
        ->type_name("N")
        ->check(CLI::Validator(check, ""));
}

void addShardOption(CLI::App& command, std::optional<Shard>& shard) {
    addReadValueOption(command, "--shard", "K/N",
                       "screen only the K-th of N parts of the file, cut as split -n l/K/N cuts it, numbered as "
                       "in the whole file",
                       "K/N, whole numbers with 1 <= K <= N",
                       [](const std::string& text) { return parseShard(text).has_value(); },
                       [&shard](const std::string& text) { shard = parseShard(text); });
}

// Writes the records of a batch whole. A failure stops the screen: there is
// no point computing what cannot be written. When standard output is a file
// that took part of the batch before it failed (a file-size limit, a full
// disk), the file is cut back to the batch's start, so that every record in
// it is whole. An interrupt stops the writing between two records, even when a
// reader that no longer reads leaves standard output full (output.h says how
// a record begun is finished); the pool then sees the interrupt, and the
// screen ends.
void writeRecords(std::string_view records) {
    off_t start = ::lseek(STDOUT_FILENO, 0, SEEK_CUR);
    int error = writeStandardOutput(records, &interrupted);
    if (error == 0 || (error == EINTR && interrupted.load())) return;
    if (error == ECANCELED) {
        reportMessage("the last record is cut short: the reader of the records took none of it for a second after "
                      "the interrupt");
        return;
    }
    struct stat status {};
    if (start >= 0 && ::fstat(STDOUT_FILENO, &status) == 0 && S_ISREG(status.st_mode))
        (void)::ftruncate(STDOUT_FILENO, start);
    throw std::system_error(error, std::generic_category(), "cannot write the records");
}

void addForMergeOption(CLI::App& command, bool& forMerge) {
    command.add_flag("--for-merge", forMerge,
                     "write the part for pimol merge: first a line naming the part, the file's size and checksum "
                     "and the options, last a line saying that the part is whole (--shard 1/1 when not given)");
}

// The heading of the part a screen writes: the whole file, from where the
// descriptor stands, described as every part of it describes it.
PartHeading headingOf(const ScreenOptions& options, const ScreenSettings& settings, int descriptor,
                      std::uint64_t fileBytes) {
    off_t at = ::lseek(descriptor, 0, SEEK_CUR);
    return PartHeading{
        .shard = options.shard.value_or(Shard{}),
        .input = {.file = options.file,
                  .bytes = fileBytes,
                  .crc64 = fileChecksum(descriptor, static_cast<std::uint64_t>(std::max<off_t>(0, at)))},
        .options = {.pinetRoute = settings.pinetRoute,
                    .full = settings.full,
                    .indices = settings.indices,
                    .aromaticity = settings.aromaticity,
                    .parameters = settings.parameters.name},
    };
}

// The bytes of a regular file from where it stands to its end; nothing for a
// pipe or a terminal.
std::optional<std::uint64_t> bytesLeft(int descriptor) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    off_t at = ::lseek(descriptor, 0, SEEK_CUR);
    return static_cast<std::uint64_t>(std::max<off_t>(0, status.st_size - std::max<off_t>(0, at)));
}

int runScreen(const ScreenOptions& options) {
    if (options.file.empty()) return usageError("screen: no molecule file given (SMILES or SDF, or - for standard input)");
    ScreenSettings settings = options.settings;
    std::string problem = prepareScreen(settings);
    if (!problem.empty()) {
        reportMessage(problem);
        return EXIT_USAGE;
    }
    InputDescriptor file(options.file);
    if (file.get() < 0) {
        reportMessage("cannot read " + options.file + ": " + std::strerror(errno));
        return EXIT_USAGE;
    }
    std::optional<std::uint64_t> fileBytes = bytesLeft(file.get());
    // A part is cut by the file's size, which a pipe does not have, and named by its checksum.
    if (options.shard && !fileBytes) return usageError("screen: --shard needs a file, not a pipe or a terminal");
    if (options.forMerge && !fileBytes) return usageError("screen: --for-merge needs a file, not a pipe or a terminal");
    ByteShare share = options.shard ? shareOf(*options.shard, *fileBytes) : ByteShare{};
    // One thread a molecule unless told otherwise: the jobs are the screen's parallelism. Set
    // before any thread starts.
    setEngineThreads(options.threads);
    catchInterrupt();
    keepMemoryInArenas();
    ScreenReader reader(file.get(), formatOfPath(options.file), &interrupted, share);
    ProgressDisplay progress(fileBytes.value_or(0), share);
    unsigned jobs = options.jobs ? options.jobs : static_cast<unsigned>(availableCores());
    ScreenTotals totals;
    PoolWork work{
        .read = [&] { return reader.next(); },
        .wouldWait = [&] { return reader.wouldWait(); },
        .process = [&](const ScreenBatch& batch) { return screenBatch(batch, settings); },
        .write =
            [&](const std::string& records, const ScreenTotals& sofar) {
                progress.makeRoomForRecords();
                writeRecords(records);
                totals = sofar;
                progress.show(totals);
            },
        .tick = [&](const ScreenTotals& sofar) { progress.show(sofar); },
        .fewerWorkers =
            [&](unsigned started, std::error_code reason) {
                reportMessage("only " + std::to_string(started) + " of " + std::to_string(jobs) +
                              " jobs could be started (" + reason.message() + "); the screen goes on with " +
                              std::to_string(started));
            },
    };
    PoolEnd end = PoolEnd::Finished;
    try {
        std::optional<PartHeading> heading;
        if (options.forMerge) {
            heading = headingOf(options, settings, file.get(), *fileBytes);
            writeRecords(headingLine(*heading));
        }
        end = runScreenPool(work, screenShape(jobs), interrupted);
        if (heading && end == PoolEnd::Finished)
            writeRecords(completionLine({.shard = heading->shard, .records = totals.molecules, .refused = totals.refused}));
    } catch (const std::system_error& failure) {
        progress.finish(totals, false);
        // The reader of the records went away (`| head`): stop as quietly, and
        // with the same status, as when the closed pipe's signal ends a run.
        if (failure.code() == std::errc::broken_pipe) return EXIT_READER_GONE;
        reportMessage(failure.what());
        return EXIT_USAGE;
    } catch (const std::exception& failure) {
        progress.finish(totals, false);
        reportMessage(failure.what());
        return EXIT_USAGE;
    }
    progress.finish(totals, end == PoolEnd::Interrupted);
    if (end == PoolEnd::Interrupted) return 128 + stopSignal.load();  // the shell's status for the signal
    return totals.refused ? EXIT_REFUSED : 0;
}

void addScreenOptions(CLI::App& command, ScreenOptions& options) {
    command.add_option("FILE", options.file, "a SMILES file (one molecule a line, its name after it) or an SDF; - for "
                                              "SMILES on standard input")
        ->type_name("")
        ->check(nonEmptyPath());
    addJobsOption(command, options.jobs);
    addThreadsOption(command, options.threads, "1 when not given: the jobs share the cores");
    command.add_flag("--full", options.settings.full,
                     "add the molecule's whole results to each record: calc's JSON, or on the pinet route pinet's "
                     "report as read gives it");
    command.add_flag("--pinet-route", options.settings.pinetRoute,
                     "compute through pinet processes, as pimol run does: closed shells of at most 20 pi atoms, "
                     "and pinet's printed numbers");
    addShardOption(command, options.shard);
    addForMergeOption(command, options.forMerge);
    addIndicesOption(command, options.settings.indices);
    addAromaticityOption(command, options.settings.aromaticity);
    addParametersOption(command, options.settings.parametersFile);
    addPinetOption(command, options.settings.pinet);
    addPinetTimeLimitOption(command, options.settings.pinetTimeLimit);
}

}  // namespace

CommandRun defineScreenCommand(CLI::App& command) { return optionsRun(command, addScreenOptions, runScreen); }

}  // namespace pimol
