/*
 * The commands that take molecules: `dialogue` writes the pinet dialogue,
 * `run` runs pinet on it, `draw` draws the numbered pi system. Each takes the
 * arguments after its name and returns the exit status.
 */
#pragma once

#include "pimol/commands/command_words.h"

namespace pimol {

int runDialogueCommand(Arguments arguments);
int runRunCommand(Arguments arguments);
int runDrawCommand(Arguments arguments);

}  // namespace pimol
