/*
 * The calc command: pimol's own Hueckel calculation of every molecule given,
 * of any size and with open or degenerate shells, as a readable report on
 * standard output and, on request, as JSON. It adds its options to its part
 * of the command table and returns its run.
 */
#pragma once

#include "pimol/commands/command_words.h"

namespace pimol {

CommandRun defineCalcCommand(CLI::App& command);

}  // namespace pimol
