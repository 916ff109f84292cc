/*
 * The engine's threads in the page (engine_threads.h), in place of
 * pimol/engine/engine_threads.cpp: the page's engine is built without
 * threads, so every calculation runs on the page's one thread. The loops
 * it runs in parallel elsewhere are of independent steps, whose results do
 * not depend on the threads.
 */
#include "pimol/engine/engine_threads.h"

namespace pimol {

int availableCores() { return 1; }

void setEngineThreads(int) {}

int engineThreads() { return 1; }

void parallelFor(int count, const std::function<void(int)>& body) {
    for (int i = 0; i < count; ++i) body(i);
}

}  // namespace pimol
