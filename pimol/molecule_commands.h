/*
 * The commands that take molecules: `dialogue` writes the pinet dialogue.
 * Each takes the arguments after its name and returns the exit status.
 */
#pragma once

#include "pimol/command_line.h"

namespace pimol {

int runDialogueCommand(Arguments arguments);

}  // namespace pimol
