/*
 * The molecule commands share their options and their first steps: read every
 * molecule, perceive its pi system and write its part of the dialogue. Every
 * molecule that is refused gets one line on standard error. run goes on with
 * the others and ends with status 1; dialogue and draw with a refusal write
 * nothing on standard output.
 */
#include "pimol/commands/molecule_commands.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "console/run_control.h"
#include "pimol/commands/command_options.h"
#include "pimol/dialogue/dialogue.h"
#include "pimol/engine/huckel.h"
#include "pimol/pictures/draw.h"
#include "pimol/common/locations.h"
#include "pimol/molecule/molecule_input.h"
#include "pimol/molecule/numbering.h"
#include "pimol/dialogue/pinet_process.h"
#include "pimol/common/refusal.h"
#include "pimol/commands/run_results.h"
#include "pimol/transcript/transcript.h"
#include "pimol/common/messages.h"

namespace pimol {

namespace {

// A complete transcript ends with pinet's stop message and the line ends after it.
bool endsWithStop(std::string_view transcript) {
    std::size_t end = transcript.find_last_not_of("\r\n");
    return end != std::string_view::npos && transcript.substr(0, end + 1).ends_with(console::STOP_TEXT);
}

struct CommandOptions {
    std::vector<std::string> molecules;
    std::filesystem::path parameters;
    std::filesystem::path pinet;
    std::chrono::seconds pinetTimeLimit = PINET_TIME_LIMIT;
    std::string svg;
    bool parent = false;
    ResultsOutputs outputs;  // run's --json FILE, --html FILE, --svg DIR
};

// The molecules of a command line, ready for pinet: after a run, a molecule, its pi system
// and its part of the transcript are at the same place in the order.
struct Prepared {
    std::vector<Molecule> molecules;
    std::vector<PiSystem> systems;
    std::string dialogue;
    bool refused = false;  // some molecule was refused, and is in none of the above
};

// Reads, perceives and writes every molecule, each refusal reported; nullopt when the
// parameters or the dialogue as a whole are refused.
std::optional<Prepared> prepare(const CommandOptions& options, const DialogueOptions& dialogueOptions) {
    ParameterTable table;
    try {
        table = readParameters(options.parameters.string());
    } catch (const Refusal& refusal) {
        reportMessage(refusal.what());
        return std::nullopt;
    }
    Prepared prepared;
    std::vector<std::string> parts;  // each molecule's part of the dialogue
    for (const std::string& argument : options.molecules) {
        std::vector<Molecule> molecules;
        try {
            molecules = readMolecules(argument);
        } catch (const Refusal& refusal) {
            reportMessage(refusal.what());
            prepared.refused = true;
            continue;
        }
        for (Molecule& molecule : molecules) {
            try {
                PiSystem system = perceivePiSystem(molecule.plain, molecule.name, table);
                parts.push_back(moleculeDialogue(system, dialogueOptions));
                prepared.systems.push_back(std::move(system));
                prepared.molecules.push_back(std::move(molecule));
            } catch (const Refusal& refusal) {
                reportMessage(refusal.what());
                prepared.refused = true;
            }
        }
    }
    try {
        prepared.dialogue = dialogueOpening(prepared.systems.size());
    } catch (const Refusal& refusal) {
        reportMessage(refusal.what());
        return std::nullopt;
    }
    for (const std::string& part : parts) prepared.dialogue += part;
    for (const PiSystem& system : prepared.systems)
        for (const std::string& warning : system.warnings) reportMessage(warning);
    return prepared;
}

// The prepared molecules of a command; nullopt with `status` set when refused.
std::optional<Prepared> prepareCommand(const CommandOptions& options, int& status) {
    if (options.molecules.empty()) {
        status = usageError("no molecule given");
        return std::nullopt;
    }
    status = EXIT_REFUSED;
    return prepare(options, {options.parent});
}

// pinet's own exit status, unless it could not start, was killed, or ended without its stop
// message: then the transcript is not a result, and the status says so.
int reportPinetEnd(const PinetRun& run, const std::filesystem::path& pinet) {
    if (!run.started) {
        reportMessage(run.failure);
        return EXIT_REFUSED;
    }
    if (run.status == 0 && endsWithStop(run.transcript)) return 0;
    std::string what = run.status == 0 ? "ended without its stop message" : "failed (" + run.describeEnd() + ")";
    reportMessage(pinet.string() + " " + what + ": its transcript is not a complete result");
    return run.status > 0 ? run.status : EXIT_REFUSED;
}

int runDialogue(const CommandOptions& options) {
    int status = 0;
    std::optional<Prepared> prepared = prepareCommand(options, status);
    if (!prepared) return status;
    if (prepared->refused) return EXIT_REFUSED;
    std::cout << prepared->dialogue << std::flush;
    return 0;
}

// pinet fills its orbitals in pairs: where the highest filled and the lowest empty orbital are
// one degenerate level, that filling picks members of the level and breaks its symmetry.
void warnOfSplitLevels(const PiSystem& system) {
    CalcResult result = computeHuckel(system);
    for (const CalcLevelWarning& level : result.partlyFilledLevels) {
        char text[200];
        std::snprintf(text, sizeof text,
                      ": warning: pinet fills its orbitals in pairs, which splits the degenerate level at x = %.4f "
                      "(%d orbitals, %g electrons); pimol calc shares them equally",
                      std::abs(level.energy) < 0.5e-4 ? 0.0 : level.energy, level.orbitals, level.electrons);
        reportMessage(system.name + text);
    }
}

int runRun(const CommandOptions& options) {
    int status = 0;
    std::optional<Prepared> prepared = prepareCommand(options, status);
    if (!prepared) return status;
    if (prepared->systems.empty()) return EXIT_REFUSED;
    for (std::size_t i = 0; i < prepared->systems.size(); ++i) {
        reportLines(describeNumbering(prepared->systems[i], static_cast<int>(i + 1)));
        warnOfSplitLevels(prepared->systems[i]);
    }
    std::filesystem::path pinet = options.pinet.empty() ? defaultPinet() : options.pinet;
    PinetRun run = runPinet(pinet, prepared->dialogue, options.pinetTimeLimit);
    // The transcript goes to standard output unless JSON or the page goes there.
    if (!options.outputs.useStandardOutput()) std::cout << run.transcript << std::flush;
    std::cerr << run.errors << std::flush;
    int end = reportPinetEnd(run, pinet);
    if (end == 0 && options.outputs.any())
        end = writeRunResults(run.transcript, prepared->molecules, prepared->systems, options.outputs);
    return end == 0 && prepared->refused ? EXIT_REFUSED : end;
}

int runDraw(const CommandOptions& options) {
    if (options.molecules.size() != 1) return usageError("draw takes one molecule");
    if (options.svg.empty()) return usageError("draw needs --svg FILE");
    std::optional<Prepared> prepared = prepare(options, {});
    if (!prepared || prepared->refused) return EXIT_REFUSED;
    if (prepared->systems.size() != 1) {
        reportMessage(options.molecules.front() + ": holds " + std::to_string(prepared->systems.size()) +
                      " molecules; draw takes one");
        return EXIT_REFUSED;
    }
    std::string svg = drawPiSystem(*prepared->molecules.front().graph, prepared->systems.front());
    if (options.svg == "-") {
        std::cout << svg << std::flush;
        return 0;
    }
    std::ofstream file(options.svg, std::ios::binary);
    file << svg;
    file.close();
    if (!file) {
        reportMessage(options.svg + ": the drawing cannot be written");
        return EXIT_REFUSED;
    }
    return 0;
}

// The options of the dialogue, which run takes too.
std::shared_ptr<CommandOptions> dialogueOptions(CLI::App& command) {
    auto options = std::make_shared<CommandOptions>();
    addMoleculesArgument(command, options->molecules);
    addParentOption(command, options->parent);
    addParametersOption(command, options->parameters);
    return options;
}

}  // namespace

CommandRun defineDialogueCommand(CLI::App& command) {
    std::shared_ptr<CommandOptions> options = dialogueOptions(command);
    return [options] { return runDialogue(*options); };
}

CommandRun defineRunCommand(CLI::App& command) {
    std::shared_ptr<CommandOptions> options = dialogueOptions(command);
    addPinetOption(command, options->pinet);
    addPinetTimeLimitOption(command, options->pinetTimeLimit);
    addResultsOptions(command, options->outputs);
    return [options] { return runRun(*options); };
}

CommandRun defineDrawCommand(CLI::App& command) {
    auto options = std::make_shared<CommandOptions>();
    addMoleculesArgument(command, options->molecules);
    addParametersOption(command, options->parameters);
    command.add_option("--svg", options->svg, "write the drawing to FILE (- for standard output)")
        ->type_name("FILE")
        ->check(nonEmptyPath());
    return [options] { return runDraw(*options); };
}

}  // namespace pimol
