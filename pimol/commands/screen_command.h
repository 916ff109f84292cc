/*
 * pimol screen FILE [--jobs N] [--full] [--pinet PATH] [--parameters FILE]:
 * every molecule of a SMILES file or an SDF through pinet, JSON Lines out.
 */
#pragma once

#include "pimol/commands/command_words.h"

namespace pimol {

CommandRun defineScreenCommand(CLI::App& command);

}  // namespace pimol
