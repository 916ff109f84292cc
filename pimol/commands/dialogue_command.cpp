/*
 * The dialogue command. With any molecule refused it writes nothing on
 * standard output, so that no dialogue a user feeds to pinet lacks one.
 */
#include "pimol/commands/dialogue_command.h"

#include <iostream>
#include <memory>
#include <optional>

#include "pimol/commands/molecule_preparation.h"

namespace pimol {

namespace {

int runDialogue(const MoleculeCommandOptions& options) {
    int status = 0;
    std::optional<PreparedMolecules> prepared = prepareDialogue(options, status);
    if (!prepared) return status;
    if (prepared->refused) return EXIT_REFUSED;
    std::cout << prepared->dialogue << std::flush;
    return 0;
}

}  // namespace

CommandRun defineDialogueCommand(CLI::App& command) { return optionsRun(command, addDialogueOptions, runDialogue); }

}  // namespace pimol
