/*
 * A stand-in for the operating system under the console layer, for tests and
 * fuzz targets that run console code inside their own process: standard input
 * comes from a string, standard output and the error stream are captured, the
 * pause's commands are recorded (never run), and the end of a run throws
 * RunEnded instead of ending the process.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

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

}  // namespace recording
