/*
 * How many threads one calculation of the engine may use: in its linear
 * algebra (the library's own threads) and in its own loops over atoms. A
 * calc takes the cores that the machine's other work leaves idle; a screen
 * keeps one a molecule, its jobs being the parallelism. The setting is the
 * process's, read by every calculation, and each step takes of it what its
 * size warrants (linear_algebra.h).
 */
#pragma once

#include <functional>

namespace pimol {

// Every core the process may run on: its affinity mask, as a cluster's scheduler sets it.
int availableCores();

// The cores of availableCores() that the machine's other work leaves idle: the machine's
// cores less its load average over the last minute, at least 1. OpenBLAS's threads wait for
// one another by spinning, so a thread more than the idle cores costs far more than it saves:
// with every core busy (load average 50 on 15 cores), a 2,000-atom calc took 9.5 s on 15
// threads and 0.75 s on one.
int idleCores();

// Sets the threads of every later calculation, 1 or more; until it is set, 1 (a command sets
// it: calc idleCores(), screen 1). Call it before any thread starts: it may set the process's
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
