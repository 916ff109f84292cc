/*
 * The commands that take molecules: `dialogue` writes the pinet dialogue,
 * `run` runs pinet on it, `draw` draws the numbered pi system. Each adds its
 * options to its part of the command table and returns its run.
 */
#pragma once

#include "pimol/commands/command_words.h"

namespace pimol {

CommandRun defineDialogueCommand(CLI::App& command);
CommandRun defineRunCommand(CLI::App& command);
CommandRun defineDrawCommand(CLI::App& command);

}  // namespace pimol
