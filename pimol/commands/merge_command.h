/*
 * pimol merge DIR [--parts N] [--library FILE]: the parts of a sharded
 * screen, as pimol screen --for-merge writes them, put back together.
 */
#pragma once

#include "pimol/commands/command_words.h"

namespace pimol {

CommandRun defineMergeCommand(CLI::App& command);

}  // namespace pimol
