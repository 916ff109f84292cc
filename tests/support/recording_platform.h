/*
 * A stand-in for the operating system under the console layer, for tests and
 * fuzz targets that run console code inside their own process: standard input
 * comes from a string, standard output and the error stream are captured, the
 * pause's commands are recorded (never run), and the end of a run throws
 * RunEnded instead of ending the process. runRecorded() runs a piece of a
 * program as one such run.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/console_stream.h"

namespace recording {

struct RunEnded {
    int status;
};

// Starts a new run fed with `input`; `terminal` picks the console mode in which standard
// input and output are both terminals.
void startRun(std::string_view input, bool terminal = false);

const std::string& output();                 // everything written to standard output
const std::string& errors();                 // everything written to the error stream
const std::vector<std::string>& commands();  // command lines handed to the interpreter

inline constexpr int RUN_RETURNED = -1;  // what runRecorded gives when the run did not end

// Starts a run fed with `input` and calls `body` in it. Returns the exit status when the run
// ended, or RUN_RETURNED when `body` came back; the output is then flushed, but the console is
// not closed: a body that stands for a whole program closes it itself, as the program does.
template <typename Body>
int runRecorded(std::string_view input, Body body, bool terminal = false) {
    startRun(input, terminal);
    try {
        body();
    } catch (const RunEnded& ended) {
        return ended.status;
    }
    console::flushOutput();
    return RUN_RETURNED;
}

}  // namespace recording
