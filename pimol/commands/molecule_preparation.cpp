/*
 * The first steps of the molecule commands: every molecule read, its pi systems
 * perceived and its part of the dialogue written, one pinet molecule a pi system. A refused molecule is left
 * out, with its line on standard error, and the others go on.
 */
#include "pimol/commands/molecule_preparation.h"

#include <string>
#include <vector>

#include "pimol/commands/command_options.h"
#include "pimol/commands/command_words.h"
#include "pimol/common/messages.h"
#include "pimol/common/refusal.h"

namespace pimol {

// Returns nullopt only when the parameters or the dialogue's opening are refused; a refused
// molecule just sets `refused`, so a caller that needs them all must check that flag too.
std::optional<PreparedMolecules> prepareMolecules(const MoleculeCommandOptions& options,
                                                  const DialogueOptions& dialogueOptions) {
    ParameterTable table;
    try {
        table = readParameters(options.parameters.string());
    } catch (const Refusal& refusal) {
        reportMessage(refusal.what());
        return std::nullopt;
    }
    PreparedMolecules prepared;
    // Held back until the loop ends, because the opening comes first in the dialogue and needs the
    // final counts.
    std::vector<std::string> parts;  // each molecule's part of the dialogue
    for (const std::string& argument : options.molecules) {
        std::vector<MoleculeEntry> entries;
        try {
            entries = readMolecules(argument, options.name);
        } catch (const Refusal& refusal) {
            reportMessage(refusal.what());
            prepared.refused = true;
            continue;
        }
        for (MoleculeEntry& entry : entries) {
            // An entry without a molecule carries its refusal instead, so one bad record does not
            // cost the others read from the same argument.
            if (!entry.molecule) {
                reportMessage(entry.refusal->what());
                prepared.refused = true;
                continue;
            }
            Molecule& molecule = *entry.molecule;
            try {
                // Both calls that can refuse the molecule come before the first push_back, so a
                // refusal leaves nothing of it in `parts`, `systems`, `moleculeOf` or `molecules`.
                std::vector<PiSystem> systems = perceivePlanarSystems(molecule.plain, molecule.name, table);
                std::string part;
                for (const PiSystem& system : systems) part += moleculeDialogue(system, dialogueOptions);
                parts.push_back(std::move(part));
                for (PiSystem& system : systems) {
                    prepared.systems.push_back(std::move(system));
                    // The molecule is appended after this loop, so the present size is the index
                    // it will get: a first molecule of two systems and a second of one give 0, 0,
                    // 1.
                    prepared.moleculeOf.push_back(prepared.molecules.size());
                }
                prepared.molecules.push_back(std::move(molecule));
            } catch (const Refusal& refusal) {
                reportMessage(refusal.what());
                prepared.refused = true;
            }
        }
    }
    try {
        prepared.dialogue = dialogueOpening(prepared.systems.size(), prepared.molecules.size());
    } catch (const Refusal& refusal) {
        reportMessage(refusal.what());
        return std::nullopt;
    }
    for (const std::string& part : parts) prepared.dialogue += part;
    // Reached only once the opening is accepted, and refused molecules have no system here, so
    // warnings concern only what is in the dialogue.
    for (const PiSystem& system : prepared.systems)
        for (const std::string& warning : system.warnings)
            reportWarning(system.name, system.label.empty() ? warning : system.label + ": " + warning);
    return prepared;
}

std::optional<PreparedMolecules> prepareDialogue(const MoleculeCommandOptions& options, int& status) {
    if (options.molecules.empty()) {
        status = usageError("no molecule given");
        return std::nullopt;
    }
    if (std::optional<std::string> misuse = misusedName(options.name, options.molecules)) {
        status = usageError(*misuse);
        return std::nullopt;
    }
    // Set ahead for the case where prepareMolecules returns nullopt; it stays so on success too,
    // so the caller should read `status` only when nothing is returned.
    status = EXIT_REFUSED;
    return prepareMolecules(options, {options.parent});
}

// Leaves out --name and --parent, so that a command can take the molecules without them; draw adds
// --name itself.
void addMoleculeOptions(CLI::App& command, MoleculeCommandOptions& options) {
    addMoleculesArgument(command, options.molecules);
    addParametersOption(command, options.parameters);
}

void addDialogueOptions(CLI::App& command, MoleculeCommandOptions& options) {
    addMoleculeOptions(command, options);
    addNameOption(command, options.name);
    addParentOption(command, options.parent);
}

}  // namespace pimol
