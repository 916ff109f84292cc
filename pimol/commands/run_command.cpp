/*
 * The run command: the numbering of every molecule on standard error, pinet
 * run on the dialogue, and its transcript read back into the outputs asked
 * for. A refused molecule is left out of the dialogue and the others go on;
 * the run then ends with status 1.
 */
#include "pimol/commands/run_command.h"

#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "console/run_control.h"
#include "pimol/commands/command_options.h"
#include "pimol/commands/molecule_preparation.h"
#include "pimol/commands/run_results.h"
#include "pimol/molecule/molecule_text.h"
#include "pimol/common/locations.h"
#include "pimol/common/messages.h"
#include "pimol/engine/huckel.h"
#include "pimol/engine/calc_report.h"
#include "pimol/dialogue/numbering.h"

namespace pimol {

namespace {

// A complete transcript ends with pinet's stop message and the line ends after it.
bool endsWithStop(std::string_view transcript) {
    std::size_t end = transcript.find_last_not_of("\r\n");
    return end != std::string_view::npos && transcript.substr(0, end + 1).ends_with(console::STOP_TEXT);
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

// pinet fills its orbitals in pairs: where the highest filled and the lowest empty orbital are
// one degenerate level, that filling picks members of the level and breaks its symmetry.
void warnOfSplitLevels(const PiSystem& system) {
    for (const PartlyFilledLevel& level : computeHuckel(system).partlyFilledLevels)
        reportWarning(system.name, describeSplitLevel(level));
}

int runRun(const MoleculeCommandOptions& options) {
    if (std::string misuse = options.outputs.misuse(); !misuse.empty()) return usageError("run: " + misuse);
    int status = 0;
    std::optional<PreparedMolecules> prepared = prepareDialogue(options, status);
    if (!prepared) return status;
    if (prepared->systems.empty()) return EXIT_REFUSED;
    for (std::size_t i = 0; i < prepared->systems.size(); ++i) {
        const Molecule& molecule = prepared->molecules[prepared->moleculeOf[i]];
        reportLines(describeNumbering(prepared->systems[i], static_cast<int>(i + 1),
                                      namedWithSmiles(molecule.shownName(), molecule.smiles)));
        warnOfSplitLevels(prepared->systems[i]);
    }
    std::filesystem::path pinet = options.pinet.empty() ? defaultPinet() : options.pinet;
    PinetRun run = runPinet(pinet, prepared->dialogue, options.pinetTimeLimit);
    // The transcript goes to standard output unless JSON or the page goes there.
    if (!options.outputs.useStandardOutput()) std::cout << run.transcript << std::flush;
    std::cerr << run.errors << std::flush;
    int end = reportPinetEnd(run, pinet);
    if (end == 0 && options.outputs.any())
        end = writeRunResults(run.transcript, *prepared, options.outputs);
    return end == 0 && prepared->refused ? EXIT_REFUSED : end;
}

void addRunOptions(CLI::App& command, MoleculeCommandOptions& options) {
    addDialogueOptions(command, options);
    addPinetOption(command, options.pinet);
    addPinetTimeLimitOption(command, options.pinetTimeLimit);
    addResultsOptions(command, options.outputs);
}

}  // namespace

CommandRun defineRunCommand(CLI::App& command) { return optionsRun(command, addRunOptions, runRun); }

}  // namespace pimol
