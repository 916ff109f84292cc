/*
 * `pimol calc [--parameters FILE] [--json FILE|-] [--indices] [--aromaticity] MOLECULE...`: each molecule
 * read, perceived for pimol's own calculation and computed in turn, its report
 * written as soon as it is done. A refused molecule gets one line on standard
 * error, and the others go on; the exit status is then 1. The JSON, when
 * asked for, holds every molecule in the order given, the refused ones with
 * their reason, and replaces the report on standard output when it goes there.
 * With --indices, each molecule also gets the indices of engine/indices.h in
 * its report and its JSON, with --aromaticity the values of
 * aromaticity/aromaticity.h, on the places of the depiction its pictures use. --html FILE and --svg DIR give the same page and
 * pictures as run and read, drawn from pimol's own results.
 */
#include "pimol/commands/calc_command.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "pimol/commands/calc_molecule.h"
#include "pimol/commands/command_options.h"
#include "pimol/common/failure_reason.h"
#include "pimol/common/json.h"
#include "pimol/common/locations.h"
#include "pimol/common/refusal.h"
#include "pimol/engine/calc_document.h"
#include "pimol/engine/engine_threads.h"
#include "pimol/engine/calc_report.h"
#include "pimol/engine/huckel.h"
#include "pimol/engine/indices.h"
#include "pimol/engine/indices_report.h"
#include "pimol/engine/occupation.h"
#include "pimol/molecule/molecule_input.h"
#include "pimol/molecule/pi_system.h"
#include "pimol/common/messages.h"
#include "pimol/commands/results_output.h"
#include "pimol/pictures/html_page.h"
#include "pimol/pictures/picture_input.h"
#include "pimol/pictures/picture_set.h"

namespace pimol {

namespace {

struct CalcOptions {
    std::vector<std::string> molecules;
    std::string name;                  // --name of the one SMILES
    std::filesystem::path parameters;  // a set, a file, or a comma list of those
    ResultsOutputs outputs;  // --json FILE, --html FILE, --svg DIR
    bool indices = false;
    bool aromaticity = false;
    int threads = 0;           // of each molecule's calculation; 0: the idle cores
};

// One run of the command: where the reports and the JSON go, and whether anything was refused.
class CalcRun {
public:
    CalcRun(const CalcOptions& options, const ParameterTable& table)
        : table_(table),
          withIndices_(options.indices),
          withAromaticity_(options.aromaticity),
          withPictures_(options.outputs.anyPictures()),
          reportsToStandardOutput_(!options.outputs.useStandardOutput()),
          // The report shows no coefficient: alone, it needs the occupied orbitals' only. The JSON,
          // the pictures and the aromaticity take every orbital's (and the indices, computeCalcMolecule).
          coefficients_(options.outputs.json.empty() && !withPictures_ && !withAromaticity_ ? Coefficients::occupied
                                                                                    : Coefficients::all),
          document_(table, !options.outputs.json.empty()) {}

    void computeArgument(const std::string& argument, const std::string& name) {
        std::vector<MoleculeEntry> entries;
        try {
            entries = readMolecules(argument, name);
        } catch (const Refusal& refusal) {
            refuse(argument, refusal);
            return;
        } catch (const std::exception& error) {
            refuse(argument, Refusal(argument, failureReason(error)));
            return;
        }
        for (const MoleculeEntry& entry : entries) {
            if (entry.molecule) compute(*entry.molecule);
            else refuse(entry.refusal->subject, *entry.refusal);
        }
    }

    // The JSON document, complete.
    std::string json() { return document_.finish(); }

    bool refused() const { return refused_; }
    // Each computed molecule's pictures and view, when pictures were asked for.
    const std::vector<PictureCompound>& pictures() const { return pictures_; }
    const std::vector<MoleculeView>& views() const { return views_; }
    bool reportsWritten() const { return bool(std::cout); }

private:
    void compute(const Molecule& molecule) {
        std::optional<CalculatedMolecule> calculated;
        try {
            calculated = calculateMolecule(molecule, table_, document_.count() + 1,
                                           {.indices = withIndices_,
                                            .aromaticity = withAromaticity_,
                                            .pictures = withPictures_,
                                            .coefficients = coefficients_});
        } catch (const Refusal& refusal) {
            refuse(molecule.name, refusal);
            return;
        } catch (const std::exception& error) {  // RDKit's, or the memory running out: this molecule's alone
            refuse(molecule.name, Refusal(molecule.name, failureReason(error)));
            return;
        }
        for (const std::string& warning : calculated->perceptionWarnings) reportWarning(molecule.name, warning);
        document_.add(calculated->computed);
        const MoleculeResult& result = calculated->computed.result;
        for (const std::string& warning : calculated->levelWarnings) reportWarning(result.name, warning);
        if (reportsToStandardOutput_)
            std::cout << (reportsShown_++ > 0 ? "\n" : "") << calcReport(result) << std::flush;
        for (std::size_t s = 0; s < calculated->views.size(); ++s) keepPictures(calculated->computed, calculated->views[s], s);
    }

    void keepPictures(const CalcMolecule& computed, const MoleculeView& view, std::size_t system) {
        views_.push_back(view);
        pictures_.push_back(calculatedPictures(computed, view, static_cast<int>(views_.size()), system));
    }

    void refuse(std::string_view name, const Refusal& refusal) {
        reportMessage(refusal.what());
        refused_ = true;
        document_.addRefusal(name, refusal.reason);
    }

    const ParameterTable& table_;
    bool withIndices_;
    bool withAromaticity_;
    bool withPictures_;
    bool reportsToStandardOutput_;
    Coefficients coefficients_;
    CalcDocument document_;  // the JSON, which also numbers the molecules, the refused ones counted
    int reportsShown_ = 0;  // reports written on standard output, one blank line between two
    bool refused_ = false;
    std::vector<PictureCompound> pictures_;
    std::vector<MoleculeView> views_;
};

int runCalc(const CalcOptions& options) {
    if (options.molecules.empty()) return usageError("calc: no molecule given");
    if (std::optional<std::string> misuse = misusedName(options.name, options.molecules)) return usageError("calc: " + *misuse);
    if (std::string misuse = options.outputs.misuse(); !misuse.empty()) return usageError("calc: " + misuse);
    // One molecule at a time, each on the idle cores unless told otherwise. Set before any thread starts.
    setEngineThreads(options.threads ? options.threads : idleCores());
    ParameterTable table = readParameters(options.parameters.string());
    CalcRun run(options, table);
    for (const std::string& argument : options.molecules) run.computeArgument(argument, options.name);
    if (!run.reportsWritten()) {
        reportMessage("cannot write the reports to standard output");
        return EXIT_REFUSED;
    }
    int written = writeAll(options.outputs,
                           {.json = [&] { return run.json(); },
                            .page = [&](const TextSink& write) { writeHtmlPage(run.pictures(), run.views(), "pimol calc", write); },
                            .pictures = [&](const std::string& directory) {
                                return writeCompoundPictures(directory, run.pictures());
                            }});
    if (written != 0) return written;
    return run.refused() ? EXIT_REFUSED : 0;
}

void addCalcOptions(CLI::App& command, CalcOptions& options) {
    addMoleculesArgument(command, options.molecules);
    addNameOption(command, options.name);
    addParametersOption(command, options.parameters);
    addIndicesOption(command, options.indices);
    addAromaticityOption(command, options.aromaticity);
    addResultsOptions(command, options.outputs);
    addThreadsOption(command, options.threads, "the cores the machine's load leaves idle when not given");
}

}  // namespace

CommandRun defineCalcCommand(CLI::App& command) { return optionsRun(command, addCalcOptions, runCalc); }

}  // namespace pimol
