/*
 * What the commands that take molecules share (`dialogue`, `run`, `draw`):
 * their options, and their first steps: read every molecule, perceive its pi
 * system and write its part of the dialogue. Every molecule that is refused
 * gets one line on standard error.
 */
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "pimol/commands/results_output.h"
#include "pimol/dialogue/dialogue.h"
#include "pimol/dialogue/pinet_process.h"
#include "pimol/molecule/molecule_input.h"
#include "pimol/molecule/pi_system.h"

namespace CLI {
class App;
}

namespace pimol {

struct MoleculeCommandOptions {
    std::vector<std::string> molecules;
    std::string name;  // --name of the one SMILES
    std::filesystem::path parameters;
    std::filesystem::path pinet;
    std::chrono::seconds pinetTimeLimit = PINET_TIME_LIMIT;
    std::string svgDirectory;  // draw's --svg DIR
    bool parent = false;
    ResultsOutputs outputs;  // run's --json FILE, --html FILE, --svg DIR
};

// The molecules of a command line, ready for pinet, which takes each planar pi system as a
// molecule of its own: after a run, a pi system and its part of the transcript are at the same
// place in the order, and a molecule of perpendicular pi systems has one place for each.
struct PreparedMolecules {
    std::vector<Molecule> molecules;
    std::vector<PiSystem> systems;
    std::vector<std::size_t> moleculeOf;  // for each pi system, its molecule's place in `molecules`
    std::string dialogue;
    bool refused = false;  // some molecule was refused, and is in none of the above
};

// Reads, perceives and writes every molecule, each refusal reported; nullopt when the
// parameters or the dialogue as a whole are refused.
std::optional<PreparedMolecules> prepareMolecules(const MoleculeCommandOptions& options,
                                                  const DialogueOptions& dialogueOptions);

// The prepared molecules of a command that writes a dialogue; nullopt with `status` set when
// refused (no molecule given is a usage error).
std::optional<PreparedMolecules> prepareDialogue(const MoleculeCommandOptions& options, int& status);

// The molecules and their parameters (MOLECULE..., --parameters), which every command on these
// options takes.
void addMoleculeOptions(CLI::App& command, MoleculeCommandOptions& options);

// The options of the dialogue (those, --name and --parent), which run takes too.
void addDialogueOptions(CLI::App& command, MoleculeCommandOptions& options);

}  // namespace pimol
