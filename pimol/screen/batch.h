/*
 * One batch of a screen: its molecules read, their pi systems perceived and
 * computed, and one JSON line a molecule (record.h), in the batch's
 * order.
 *
 * By default each molecule is computed in-process by pimol's own engine, as
 * `pimol calc` computes it: any size, open shells and degenerate levels
 * filled by its occupation rule, and with --full calc's JSON of the molecule
 * as the record's "report", and with --indices the indices of
 * engine/indices.h. The pinet route (pinet_route.h) runs
 * pinet instead, for records that hold pinet's own printed numbers.
 */
#pragma once

#include <filesystem>
#include <string>

#include "pimol/dialogue/pinet_process.h"
#include "pimol/molecule/parameters.h"
#include "pimol/screen/pool.h"

namespace pimol {

struct ScreenSettings {
    bool pinetRoute = false;               // compute through pinet processes
    std::filesystem::path pinet;           // empty: the pinet beside pimol; given: the pinet route
    std::filesystem::path parametersFile;  // a shipped set, a file, or a comma list of those; empty: the first set
    std::chrono::seconds pinetTimeLimit = PINET_TIME_LIMIT;  // of each pinet run, on the pinet route
    bool full = false;                     // add the molecule's whole results to each record
    bool indices = false;                  // add the indices of engine/indices.h (the engine only)
    bool aromaticity = false;              // add the molecule's aromaticity values (the engine only)
    ParameterTable parameters;             // read by prepareScreen
};

// Each job is a thread (and, on the pinet route, a pinet process); far more than the cores only costs.
inline constexpr unsigned MAX_SCREEN_JOBS = 1024;

// Batches out per worker: enough that a worker never waits for the next
// batch while the oldest one is still running.
inline constexpr std::size_t BATCHES_OUT_PER_JOB = 3;

// The pool of a screen of `jobs` workers: batches of as many molecules as one
// pinet dialogue holds, BATCHES_OUT_PER_JOB of them out for each worker.
PoolShape screenShape(unsigned jobs);

// Reads the parameter table and, for the pinet route, finds pinet;
// returns what is wrong (the indices or the aromaticity asked of the pinet route too), or empty.
std::string prepareScreen(ScreenSettings& settings);

// The records of one batch. Throws std::runtime_error when pinet cannot be run at all.
BatchOutcome screenBatch(const ScreenBatch& batch, const ScreenSettings& settings);

}  // namespace pimol
