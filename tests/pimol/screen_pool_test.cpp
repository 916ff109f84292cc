// The worker pool with stand-in work: records come back in the file's order
// whatever order the batches finish in, within the bounds on threads and on
// molecules out; batches are full while the file goes on and shrink after its
// end; an interrupt or a failure stops it cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "pimol/screen/pool.h"

namespace {

using pimol::BatchOutcome;
using pimol::PoolEnd;
using pimol::PoolShape;
using pimol::PoolWork;
using pimol::ScreenBatch;
using pimol::ScreenTotals;

constexpr std::uint64_t BYTES_PER_ENTRY = 100;

// A stand-in run: `molecules` entries, each batch worked on for a time that
// makes later batches finish first, and every batch's size, the records and
// the extremes of concurrency noted.
struct StandInRun {
    std::uint64_t molecules = 120;
    std::uint64_t read = 0;
    std::uint64_t written = 0;
    std::uint64_t mostOut = 0;
    std::string output;
    ScreenTotals lastTotals;
    std::mutex mutex;
    int busy = 0;
    int mostBusy = 0;
    std::vector<std::size_t> sizes;  // of the batches, in the order they were taken
    std::uint64_t pauseEvery = 0;  // the input has nothing to give after every so many molecules
    std::uint64_t failAt = UINT64_MAX;
    std::uint64_t interruptAfter = UINT64_MAX;
    std::atomic<bool> interrupted{false};

    PoolWork work() {
        return PoolWork{
            .read = [this]() -> std::optional<pimol::ScreenEntry> {
                if (read == molecules) return std::nullopt;
                pimol::ScreenEntry entry;
                entry.number = ++read;
                entry.endOffset = read * BYTES_PER_ENTRY;
                mostOut = std::max(mostOut, read - written);
                return entry;
            },
            .wouldWait = [this] { return pauseEvery != 0 && read % pauseEvery == 0; },
            .process = [this](const ScreenBatch& batch) { return process(batch); },
            .write =
                [this](const std::string& records, const ScreenTotals& totals) {
                    output += records;
                    written = totals.molecules;
                    lastTotals = totals;
                    if (totals.molecules >= interruptAfter) interrupted = true;
                },
            .tick = {},
            .fewerWorkers = {},
        };
    }

    BatchOutcome process(const ScreenBatch& batch) {
        {
            std::lock_guard lock(mutex);
            mostBusy = std::max(mostBusy, ++busy);
            if (sizes.size() <= batch.sequence) sizes.resize(batch.sequence + 1);
            sizes[batch.sequence] = batch.entries.size();
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200 * (8 - batch.sequence % 8)));
        {
            std::lock_guard lock(mutex);
            --busy;
        }
        if (batch.sequence == failAt) throw std::runtime_error("pinet cannot be started");
        BatchOutcome outcome;
        for (const pimol::ScreenEntry& entry : batch.entries) outcome.records += std::to_string(entry.number) + "\n";
        outcome.refused = 1;
        return outcome;
    }
};

std::string numbersUpTo(std::uint64_t last) {
    std::string text;
    for (std::uint64_t n = 1; n <= last; ++n) text += std::to_string(n) + "\n";
    return text;
}

TEST(ScreenPool, WritesInFileOrderWithinItsBounds) {
    const PoolShape cases[] = {
        {.jobs = 1, .batchMolecules = 3, .window = 1},
        {.jobs = 4, .batchMolecules = 3, .window = 9},
        {.jobs = 8, .batchMolecules = 3, .window = 3},
        {.jobs = 4, .batchMolecules = 40, .window = 3},
    };
    for (const PoolShape& shape : cases) {
        StandInRun run;
        EXPECT_EQ(pimol::runScreenPool(run.work(), shape, run.interrupted), PoolEnd::Finished);
        SCOPED_TRACE(std::to_string(shape.jobs) + " jobs, batches of " + std::to_string(shape.batchMolecules) +
                     ", window " + std::to_string(shape.window));
        EXPECT_EQ(run.output, numbersUpTo(run.molecules));
        // One molecule past the window is read ahead, to see the file's end in time.
        EXPECT_LE(run.mostOut, shape.window * shape.batchMolecules + 1);
        EXPECT_LE(run.mostBusy, static_cast<int>(shape.jobs));
        EXPECT_EQ(run.lastTotals.molecules, run.molecules);
        EXPECT_EQ(run.lastTotals.refused, run.sizes.size());
        EXPECT_EQ(run.lastTotals.bytes, run.molecules * BYTES_PER_ENTRY);
    }
}

// Full batches until the file's end is read; after it, never growing, never
// below the smallest end batch unless that few are left, and small enough at
// the last for all the jobs to share them.
TEST(ScreenPool, BatchesShrinkOnlyAfterTheEndOfTheFile) {
    StandInRun run;
    run.molecules = 1000;
    const PoolShape shape{.jobs = 4, .batchMolecules = 40, .window = 3};
    ASSERT_EQ(pimol::runScreenPool(run.work(), shape, run.interrupted), PoolEnd::Finished);
    auto firstShort = std::find_if(run.sizes.begin(), run.sizes.end(), [](std::size_t size) { return size < 40; });
    ASSERT_NE(firstShort, run.sizes.end());
    // Reading stops a window ahead of the writing, so the end is read with at
    // most window x 40 molecules out: the full batches cover the rest.
    std::size_t full = static_cast<std::size_t>(firstShort - run.sizes.begin());
    EXPECT_GE(full * 40, run.molecules - shape.window * 40);
    std::size_t left = run.molecules - full * 40;
    for (auto size = firstShort; size != run.sizes.end(); ++size) {
        if (size != firstShort) {
            EXPECT_LE(*size, *(size - 1));
        }
        EXPECT_GE(*size, std::min<std::size_t>(pimol::SMALLEST_END_BATCH, left));
        left -= *size;
    }
    EXPECT_EQ(left, 0u);
    EXPECT_LE(run.sizes.back(), (shape.window * 40 + shape.jobs - 1) / shape.jobs);
}

// A pipe that has nothing more to give for now: what was read goes out at
// once, in batches cut where the input paused, until the end is read.
TEST(ScreenPool, BatchesGoOutWhenTheInputPauses) {
    StandInRun run;
    run.pauseEvery = 7;
    run.molecules = 700;
    const PoolShape shape{.jobs = 3, .batchMolecules = 40, .window = 3};
    ASSERT_EQ(pimol::runScreenPool(run.work(), shape, run.interrupted), PoolEnd::Finished);
    EXPECT_EQ(run.output, numbersUpTo(700));
    std::size_t before = 0;  // molecules in the batches taken before the end could have been read
    for (std::size_t k = 0; before + shape.window * 40 < run.molecules; before += run.sizes[k++])
        ASSERT_EQ(run.sizes[k], 7u) << "batch " << k;
}

// The batches cut from a real file with one job: their sizes, closed at their
// count or at their bytes.
TEST(ScreenPool, BatchesCloseAtTheirCountOrTheirBytes) {
    const struct {
        std::string label;
        std::string line;
        int lines;
        std::vector<std::size_t> sizes;
    } cases[] = {
        {"short lines", "C=C\n", 250, {99, 99, 52}},
        {"lines of the longest length", std::string(pimol::MAX_ENTRY_BYTES, 'C') + "\n", 6, {4, 2}},
    };
    for (const auto& c : cases) {
        std::FILE* file = std::tmpfile();
        for (int i = 0; i < c.lines; ++i) std::fputs(c.line.c_str(), file);
        std::fflush(file);
        std::rewind(file);
        pimol::ScreenReader reader(fileno(file), pimol::ScreenFormat::Smiles);
        std::vector<std::size_t> sizes;
        std::vector<std::uint64_t> ends;
        std::uint64_t taken = 0;
        std::atomic<bool> interrupted{false};
        PoolWork work{
            .read = [&] { return reader.next(); },
            .wouldWait = [&] { return reader.wouldWait(); },
            .process =
                [&](const ScreenBatch& batch) {
                    EXPECT_EQ(batch.entries.front().number, taken + 1) << c.label;
                    taken += batch.entries.size();
                    sizes.push_back(batch.entries.size());
                    return BatchOutcome{};
                },
            .write = [&](const std::string&, const ScreenTotals& totals) { ends.push_back(totals.bytes); },
            .tick = {},
            .fewerWorkers = {},
        };
        pimol::runScreenPool(work, {.jobs = 1, .batchMolecules = 99, .window = 2}, interrupted);
        EXPECT_EQ(sizes, c.sizes) << c.label;
        ASSERT_EQ(ends.size(), c.sizes.size()) << c.label;
        EXPECT_EQ(ends.back(), c.lines * c.line.size()) << c.label;
        std::fclose(file);
    }
}

TEST(ScreenPool, AnInterruptStopsAfterWholeBatches) {
    StandInRun run;
    run.interruptAfter = 15;
    EXPECT_EQ(pimol::runScreenPool(run.work(), {.jobs = 4, .batchMolecules = 3, .window = 8}, run.interrupted),
              PoolEnd::Interrupted);
    EXPECT_EQ(run.output, numbersUpTo(15));
    EXPECT_LT(run.read, run.molecules);
}

TEST(ScreenPool, AFailureStopsTheWorkersAndIsThrownOn) {
    StandInRun run;
    run.failAt = 6;
    EXPECT_THROW(pimol::runScreenPool(run.work(), {.jobs = 4, .batchMolecules = 3, .window = 8}, run.interrupted),
                 std::runtime_error);
    // Whatever was written before the failure is the start of the file, in whole batches.
    EXPECT_EQ(numbersUpTo(6 * 3).rfind(run.output, 0), 0u) << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n') % 3, 0);
    EXPECT_LE(run.written, 6u * 3);
}

}  // namespace
