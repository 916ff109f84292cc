// Running the real pimol and pinet in the front-end's tests.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/pty_run.h"

namespace pimoltest {

using ptyrun::RunResult;

inline RunResult runPimol(std::vector<std::string> arguments, std::string_view input = "") {
    arguments.insert(arguments.begin(), PIMOL_BINARY);
    return ptyrun::runThroughPipes(arguments, input);
}

inline RunResult runPinet(std::string_view dialogue) { return ptyrun::runThroughPipes({PINET_BINARY}, dialogue); }

// Every "TOTAL PI-ELECTRON ENERGY=" of a pinet transcript, in order.
inline std::vector<double> totalEnergies(const std::string& transcript) {
    static const std::string label = "TOTAL PI-ELECTRON ENERGY=";
    std::vector<double> energies;
    for (std::size_t at = transcript.find(label); at != std::string::npos; at = transcript.find(label, at + 1))
        energies.push_back(std::strtod(transcript.c_str() + at + label.size(), nullptr));
    return energies;
}

}  // namespace pimoltest
