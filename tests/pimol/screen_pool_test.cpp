// The worker pool with stand-in work: records come back in the file's order
// whatever order the batches finish in, within the bounds on threads and on
// batches out, and an interrupt or a failure stops it cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "pimol/screen_pool.h"

namespace {

using pimol::BatchOutcome;
using pimol::PoolEnd;
using pimol::PoolWork;
using pimol::ScreenBatch;
using pimol::ScreenTotals;

constexpr std::size_t BATCH_SIZE = 3;

// A stand-in run: `batches` batches of BATCH_SIZE entries, each worked on for
// a time that makes later batches finish first, and every batch's records
// and its extremes of concurrency noted.
struct StandInRun {
    std::uint64_t batches = 40;
    std::uint64_t read = 0;
    std::uint64_t written = 0;
    std::uint64_t mostOut = 0;
    std::string output;
    ScreenTotals lastTotals;
    std::mutex mutex;
    int busy = 0;
    int mostBusy = 0;
    std::uint64_t failAt = UINT64_MAX;
    std::uint64_t interruptAfter = UINT64_MAX;
    std::atomic<bool> interrupted{false};

    PoolWork work() {
        return PoolWork{
            .read = [this]() -> std::optional<ScreenBatch> {
                if (read == batches) return std::nullopt;
                ScreenBatch batch;
                batch.sequence = read++;
                for (std::size_t i = 0; i < BATCH_SIZE; ++i) {
                    pimol::ScreenEntry entry;
                    entry.number = batch.sequence * BATCH_SIZE + i + 1;
                    batch.entries.push_back(entry);
                }
                batch.endOffset = read * 100;
                mostOut = std::max(mostOut, read - written);
                return batch;
            },
            .process = [this](const ScreenBatch& batch) { return process(batch); },
            .write =
                [this](const std::string& records, const ScreenTotals& totals) {
                    output += records;
                    lastTotals = totals;
                    if (++written == interruptAfter) interrupted = true;
                },
            .tick = {},
        };
    }

    BatchOutcome process(const ScreenBatch& batch) {
        {
            std::lock_guard lock(mutex);
            mostBusy = std::max(mostBusy, ++busy);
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

// The batches cut from a file: their sizes and where each ends in the file.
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
        std::uint64_t taken = 0;
        while (std::optional<ScreenBatch> batch = pimol::readBatch(reader, sizes.size(), 99)) {
            EXPECT_EQ(batch->sequence, sizes.size()) << c.label;
            EXPECT_EQ(batch->entries.front().number, taken + 1) << c.label;
            taken += batch->entries.size();
            EXPECT_EQ(batch->endOffset, taken * c.line.size()) << c.label;
            sizes.push_back(batch->entries.size());
        }
        EXPECT_EQ(sizes, c.sizes) << c.label;
        std::fclose(file);
    }
}

TEST(ScreenPool, WritesInFileOrderWithinItsBounds) {
    const struct {
        unsigned jobs;
        std::size_t window;
    } cases[] = {{1, 1}, {4, 9}, {8, 3}};
    for (const auto& c : cases) {
        StandInRun run;
        EXPECT_EQ(pimol::runScreenPool(run.work(), c.jobs, c.window, run.interrupted), PoolEnd::Finished);
        SCOPED_TRACE(std::to_string(c.jobs) + " jobs, window " + std::to_string(c.window));
        EXPECT_EQ(run.output, numbersUpTo(run.batches * BATCH_SIZE));
        EXPECT_LE(run.mostOut, c.window);
        EXPECT_LE(run.mostBusy, static_cast<int>(std::min<std::size_t>(c.jobs, c.window)));
        EXPECT_EQ(run.lastTotals.molecules, run.batches * BATCH_SIZE);
        EXPECT_EQ(run.lastTotals.refused, run.batches);
        EXPECT_EQ(run.lastTotals.bytes, run.batches * 100);
    }
}

TEST(ScreenPool, AnInterruptStopsAfterWholeBatches) {
    StandInRun run;
    run.interruptAfter = 5;
    EXPECT_EQ(pimol::runScreenPool(run.work(), 4, 8, run.interrupted), PoolEnd::Interrupted);
    EXPECT_EQ(run.output, numbersUpTo(5 * BATCH_SIZE));
    EXPECT_LT(run.read, run.batches);
}

TEST(ScreenPool, AFailureStopsTheWorkersAndIsThrownOn) {
    StandInRun run;
    run.failAt = 6;
    EXPECT_THROW(pimol::runScreenPool(run.work(), 4, 8, run.interrupted), std::runtime_error);
    // Whatever was written before the failure is the start of the file, in whole batches.
    EXPECT_EQ(numbersUpTo(6 * BATCH_SIZE).rfind(run.output, 0), 0u) << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n') % BATCH_SIZE, 0);
    EXPECT_LE(run.written, 6u);
}

}  // namespace
