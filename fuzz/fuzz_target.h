/*
 * One fuzz target: a function that runs a single input against console code
 * on the recording platform, from the state a freshly started program has,
 * and says whether what came out is sound. Each fuzzer binary and each replay
 * test links exactly one target, so every target defines the same two names.
 */
#pragma once

#include <cstdint>
#include <span>

// The name of the target, which is also its directory under fuzz/corpus and fuzz/regressions.
extern const char* const FUZZ_TARGET_NAME;

// Runs one input. Returns nullptr when the run ended soundly, otherwise a description of the
// broken rule. Never throws: the end of a run is caught inside.
const char* runFuzzInput(std::span<const std::uint8_t> input);
