/*
 * How many threads one calculation of the engine may use: in its linear
 * algebra (the library's own threads) and in its own loops over atoms. One
 * large calc takes every core; a screen keeps one a molecule, its jobs being
 * the parallelism. The setting is the process's, read by every calculation.
 */
#pragma once

#include <functional>

namespace pimol {

// Every core the process may run on: its affinity mask, as a cluster's scheduler sets it.
int availableCores();

// Sets the threads of every later calculation, 1 or more; until it is set, 1 (a command sets
// it: calc every core, screen 1). Call it before any thread starts: it may set the process's
// environment (linear_algebra.h).
void setEngineThreads(int threads);
int engineThreads();

// Makes every later calculation on the calling thread use that thread alone, whatever the
// process's setting: a screen's worker inside a process that computes on other threads too
// (the Python module), whose jobs are the parallelism.
void keepEngineOnThisThread();

// Calls body(i) for every i from 0 to count - 1, on engineThreads() threads (the caller's
// among them), each taking the next i as it is free; returns when every call has returned.
// The calls must be independent of one another.
void parallelFor(int count, const std::function<void(int)>& body);

}  // namespace pimol
