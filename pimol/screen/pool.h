/*
 * The screen's worker pool: molecules read on the calling thread, cut into
 * batches by the workers as they take them, worked on by several threads at
 * once, and their records handed back in the order of the file as soon as a
 * batch and every batch before it are done.
 *
 * While the file goes on, every batch is a full one (as many molecules as
 * one pinet dialogue holds, on the pinet route one pinet run), unless the input is a pipe or a terminal
 * that has nothing more to give for now: then the molecules read so far go
 * out at once, so that a slow writer's molecules come back as they come in
 * rather than when a full batch has gathered. Once the end of the file has been read, the
 * molecules left are shared out in shrinking batches, each a share of what is
 * left for the jobs, so that the workers finish together instead of the last
 * full batches running on a few cores while the others stand idle.
 *
 * Memory stays bounded: at most `window` full batches' worth of molecules are
 * out at a time (read and not yet written), and one more read ahead, so that
 * a slow batch holds the reading back instead of letting finished work pile
 * up behind it.
 */
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "pimol/screen/input.h"

namespace pimol {

// A batch closes when its records hold this much text, so that a file of
// large SDF records keeps the same bound as a SMILES file.
constexpr std::size_t MAX_BATCH_BYTES = 4 * MAX_ENTRY_BYTES;

// The smallest batch of the shrinking ones at the end: below it, handing a
// batch over (on the pinet route, starting pinet) costs more than its molecules.
constexpr std::size_t SMALLEST_END_BATCH = 10;

struct ScreenBatch {
    std::uint64_t sequence = 0;  // 0-based number of the batch in the file
    std::vector<ScreenEntry> entries;
};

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
    std::function<std::optional<ScreenEntry>()> read;                // calling thread; nothing at the end
    std::function<bool()> wouldWait;  // calling thread: the next read would wait for input (may be empty)
    std::function<BatchOutcome(const ScreenBatch&)> process;         // worker threads
    std::function<void(const std::string& records, const ScreenTotals&)> write;  // calling thread, in order
    std::function<void(const ScreenTotals&)> tick;                   // calling thread, a few times a second
    // calling thread, before any work: only `started` of the jobs could be started, for `reason` (may be empty)
    std::function<void(unsigned started, std::error_code reason)> fewerWorkers;
};

struct PoolShape {
    unsigned jobs = 1;               // worker threads
    std::size_t batchMolecules = 1;  // molecules in a full batch
    std::size_t window = 1;          // full batches' worth of molecules out at most
};

enum class PoolEnd { Finished, Interrupted };

// Runs the work in the given shape, with fewer workers when not all of them
// can be started. Returns as soon as `interrupted` is seen,
// without writing the batches still out; a record is handed to `write` whole
// or not at all. An exception from reading or processing stops the workers
// and is thrown on.
PoolEnd runScreenPool(const PoolWork& work, const PoolShape& shape, const std::atomic<bool>& interrupted);

}  // namespace pimol
