/*
 * `pimol read TRANSCRIPT [--json FILE] [--html FILE] [--svg DIR]`: a saved
 * pinet or piroot run turned into JSON and pictures.
 */
#pragma once

#include "pimol/commands/command_words.h"

namespace pimol {

CommandRun defineReadCommand(CLI::App& command);

}  // namespace pimol
