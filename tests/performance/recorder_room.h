/*
 * The recording platform keeps what a run writes, and the commands it hands to
 * the shell, in strings and a vector of its own, which grow as a run goes on.
 * Growing them once before a counted run, by at least a run's worth, keeps
 * their allocations out of the count: starting a run empties them without
 * giving their room back. Commands of up to 15 characters fit a string's own
 * small buffer and need no room of their own.
 */
#pragma once

#include <cstddef>
#include <string>

#include "console/platform.h"

inline void makeRoomInRecorder(std::size_t outputBytes, std::size_t commands) {
    const std::string filler(outputBytes, ' ');
    platform::writeOutput(filler.data(), filler.size());
    for (std::size_t i = 0; i < commands; ++i) platform::runCommandInterpreter("");
}
