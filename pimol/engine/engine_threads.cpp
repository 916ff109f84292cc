/*
 * The engine's thread setting and its one parallel loop; see engine_threads.h.
 */
#include "pimol/engine/engine_threads.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "pimol/engine/linear_algebra.h"

namespace pimol {

namespace {

// Estimates how many cores a calculation can use, keeps one thread count for the process, and
// shares loops out over that many threads. A thread can override the count with 1 for itself
// alone. The parallel loop reads the count afresh at each call.
std::atomic<int> threadsSet{1};
thread_local bool onThisThreadAlone = false;

}  // namespace

int availableCores() {
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) == 0) return std::max(1, CPU_COUNT(&cores));
    long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<int>(online) : 1;
}

int idleCores() {
    double load[1];
    long online = sysconf(_SC_NPROCESSORS_ONLN);
    if (getloadavg(load, 1) != 1 || online < 1) return availableCores();
    // With 16 cores and a load of 4.4 this gives 12; a load above the core count goes negative and
    // is clamped to 1.
    int idle = static_cast<int>(std::lround(static_cast<double>(online) - load[0]));
    return std::clamp(idle, 1, availableCores());
}

void setEngineThreads(int threads) {
    threads = std::max(1, threads);
    threadsSet = threads;
    prepareLinearAlgebraThreads(threads);
}

void keepEngineOnThisThread() { onThisThreadAlone = true; }

int engineThreads() { return onThisThreadAlone ? 1 : threadsSet.load(); }

void parallelFor(int count, const std::function<void(int)>& body) {
    // Never more threads than items: 3 items under a setting of 8 use 3, and a count of 0 runs
    // nothing.
    int threads = std::min(engineThreads(), count);
    if (threads <= 1) {
        for (int i = 0; i < count; ++i) body(i);
        return;
    }
    std::atomic<int> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    auto work = [&] {
        try {
            for (int i = next++; i < count; i = next++) body(i);
        } catch (...) {
            std::lock_guard lock(failureLock);
            // Only the first exception is kept; later ones are dropped.
            if (!failure) failure = std::current_exception();
            next = count;  // the others stop at their next step
        }
    };
    std::vector<std::jthread> helpers;
    for (int t = 1; t < threads; ++t) helpers.emplace_back(work);
    work();
    // Joining first makes failure readable without the lock, and no helper outlives the locals it
    // captured by reference.
    helpers.clear();  // joins them
    if (failure) std::rethrow_exception(failure);
}

}  // namespace pimol
