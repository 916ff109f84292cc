/*
 * Running pinet as a program on a prepared dialogue: the dialogue is its
 * standard input, which ends after the last line (the dialogue answers
 * every pause with a blank line, and the end of input answers any further
 * pause the same way); its standard output and standard error are captured.
 */
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace pimol {

// How long a pinet run may take before it is killed: the largest dialogue
// pinet takes (99 molecules of 20 atoms, 99 passes each) runs in about a
// second, so a run that takes a minute is a pinet that hangs.
inline constexpr std::chrono::seconds PINET_TIME_LIMIT{60};

struct PinetRun {
    bool started = false;    // false: pinet could not be started, `failure` says why
    int status = -1;         // the exit status, or -1 when a signal ended it
    int signal = 0;          // the signal that ended it, 0 when it exited
    std::string transcript;  // everything pinet wrote on standard output
    std::string errors;      // everything pinet wrote on standard error
    std::string failure;
    std::chrono::seconds timeLimit{0};  // when not zero: it was killed for running past it

    bool succeeded() const { return started && status == 0; }
    // "exit status 1", "killed by signal 11", "killed after its time limit of 60 s, --pinet-time-limit"
    // or the reason it did not start.
    std::string describeEnd() const;
};

// Runs pinet on `dialogue`, killing it (and saying so in the run) once it has run for `timeLimit`.
PinetRun runPinet(const std::filesystem::path& pinet, std::string_view dialogue,
                  std::chrono::seconds timeLimit = PINET_TIME_LIMIT);

}  // namespace pimol
