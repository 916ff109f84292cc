/*
 * Counts the heap allocations a stretch of code makes. Linking
 * allocation_counter.cpp into a test program replaces the global operator new
 * and operator delete of the whole program with counting ones.
 */
#pragma once

#include <cstddef>

namespace allocation_counter {

// Starts counting from zero.
void start();

// Stops counting; returns the allocations made since start().
std::size_t stop();

}  // namespace allocation_counter
