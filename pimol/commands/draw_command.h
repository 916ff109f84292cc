/*
 * `pimol draw MOLECULE [--parameters SET|FILE] [--svg DIR]`: the molecule
 * drawn with its pi atoms numbered as pinet reports them, on standard output
 * or into DIR.
 */
#pragma once

#include "pimol/commands/command_words.h"

namespace pimol {

CommandRun defineDrawCommand(CLI::App& command);

}  // namespace pimol
