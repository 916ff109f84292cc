/*
 * What the two whole-program targets share: how a fuzz input becomes a typed
 * dialogue, and the rules a whole run keeps.
 */
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "fuzz/run_checks.h"

struct DialogueInput {
    std::string_view typed;
    bool terminal = false;
};

constexpr char TERMINAL_MARK = '\x01';

inline DialogueInput takeDialogue(std::span<const std::uint8_t> input) {
    std::string_view bytes(reinterpret_cast<const char*>(input.data()), input.size());
    if (!bytes.empty() && bytes.front() == TERMINAL_MARK) return {bytes.substr(1), true};
    return {bytes, false};
}

// The status and the error stream agree; a failure is one of the reports the programs make;
// the console shows only record text; every command handed on is a trimmed, non-empty line.
const char* checkDialogue(int status);
