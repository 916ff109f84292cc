/*
 * `pimol dialogue MOLECULE... [--parent] [--parameters SET|FILE]`: the pinet
 * dialogue that computes every molecule given, on standard output.
 */
#pragma once

#include "pimol/commands/command_words.h"

namespace pimol {

CommandRun defineDialogueCommand(CLI::App& command);

}  // namespace pimol
