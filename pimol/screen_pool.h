/*
 * The screen's worker pool: batches of molecules read on the calling thread,
 * worked on by several threads at once, and their records handed back in the
 * order of the file as soon as a batch and every batch before it are done.
 *
 * Memory stays bounded: at most `window` batches are out at a time (read and
 * not yet written), so a slow batch holds the reading back instead of letting
 * finished work pile up behind it.
 */
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "pimol/screen_input.h"

namespace pimol {

// A batch closes when its records hold this much text, so that a file of
// large SDF records keeps the same bound as a SMILES file.
constexpr std::size_t MAX_BATCH_BYTES = 4 * MAX_ENTRY_BYTES;

struct ScreenBatch {
    std::uint64_t sequence = 0;  // 0-based number of the batch in the file
    std::vector<ScreenEntry> entries;
    std::uint64_t endOffset = 0;  // bytes of the file read up to the batch's last record
};

// Up to `molecules` records (fewer when they reach MAX_BATCH_BYTES), or
// nothing at the end of the input.
std::optional<ScreenBatch> readBatch(ScreenReader& reader, std::uint64_t sequence, std::size_t molecules);

// What a worker makes of a batch.
struct BatchOutcome {
    std::string records;     // one line per entry, in the batch's order
    std::size_t refused = 0;  // entries whose line is a refusal
};

// Totals over the batches written so far.
struct ScreenTotals {
    std::uint64_t molecules = 0;
    std::uint64_t refused = 0;
    std::uint64_t bytes = 0;  // of the file, up to the last record written
};

struct PoolWork {
    std::function<std::optional<ScreenBatch>()> read;                // calling thread
    std::function<BatchOutcome(const ScreenBatch&)> process;         // worker threads
    std::function<void(const std::string& records, const ScreenTotals&)> write;  // calling thread, in order
    std::function<void(const ScreenTotals&)> tick;                   // calling thread, a few times a second
};

enum class PoolEnd { Finished, Interrupted };

// Runs the work with `jobs` worker threads and at most `window` batches out.
// Returns as soon as `interrupted` is seen, without writing the batches still
// out; a record is handed to `write` whole or not at all. An exception from
// reading or processing stops the workers and is thrown on.
PoolEnd runScreenPool(const PoolWork& work, unsigned jobs, std::size_t window, const std::atomic<bool>& interrupted);

}  // namespace pimol
