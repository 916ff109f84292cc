/*
 * `pimol run MOLECULE... [--parent] [--parameters SET|FILE] [--pinet PATH]
 * [--json FILE] [--html FILE] [--svg DIR]`: pinet run on the molecules'
 * dialogue, its transcript on standard output and on request its results.
 */
#pragma once

#include "pimol/commands/command_words.h"

namespace pimol {

CommandRun defineRunCommand(CLI::App& command);

}  // namespace pimol
