/*
 * Running pinet as a program on a prepared dialogue: the dialogue is its
 * standard input, which ends after the last line (the dialogue answers
 * every pause with a blank line, and the end of input answers any further
 * pause the same way); its standard output and standard error are captured.
 */
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace pimol {

struct PinetRun {
    bool started = false;    // false: pinet could not be started, `failure` says why
    int status = -1;         // the exit status, or -1 when a signal ended it
    int signal = 0;          // the signal that ended it, 0 when it exited
    std::string transcript;  // everything pinet wrote on standard output
    std::string errors;      // everything pinet wrote on standard error
    std::string failure;

    bool succeeded() const { return started && status == 0; }
    // "exit status 1", "killed by signal 11" or the reason it did not start.
    std::string describeEnd() const;
};

PinetRun runPinet(const std::filesystem::path& pinet, std::string_view dialogue);

}  // namespace pimol
