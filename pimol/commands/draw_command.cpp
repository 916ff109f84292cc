/*
 * The draw command: one molecule, its drawing on standard output or, with
 * --svg DIR, into DIR as <molecule>-structure.svg, the name its structure
 * takes among run's pictures (its name: a SMILES file's, a MOL title, --name). A molecule of
 * perpendicular pi systems is drawn once for each, side by side in the one picture, each
 * numbered as pinet reports that system. With the molecule refused it writes nothing.
 */
#include "pimol/commands/draw_command.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "pimol/commands/command_options.h"
#include "pimol/commands/molecule_preparation.h"
#include "pimol/commands/results_output.h"
#include "pimol/common/messages.h"
#include "pimol/pictures/draw.h"
#include "pimol/pictures/picture_input.h"
#include "pimol/results/pi_results.h"

namespace pimol {

namespace {

// Where the drawing goes: "-" for standard output, else a file in the folder (made when missing),
// named by the molecule's name as run's and calc's pictures are.
std::string drawingPath(const MoleculeCommandOptions& options, const Molecule& molecule) {
    if (options.svgDirectory.empty()) return "-";
    std::error_code error;
    std::filesystem::create_directories(options.svgDirectory, error);
    std::string stem = moleculeFileStem(1, molecule.shownName());
    return (std::filesystem::path(options.svgDirectory) / (stem + "-structure.svg")).string();
}

int runDraw(const MoleculeCommandOptions& options) {
    if (options.molecules.size() != 1) return usageError("draw takes one molecule");
    if (std::optional<std::string> misuse = misusedName(options.name, options.molecules)) return usageError(*misuse);
    std::optional<PreparedMolecules> prepared = prepareMolecules(options, {});
    if (!prepared || prepared->refused) return EXIT_REFUSED;
    if (prepared->molecules.size() != 1) {
        reportMessage(options.molecules.front() + ": holds " + std::to_string(prepared->molecules.size()) +
                      " molecules; draw takes one");
        return EXIT_REFUSED;
    }
    const RDKit::ROMol& molecule = *prepared->molecules.front().graph;
    const std::vector<PiSystem>& systems = prepared->systems;
    std::vector<std::string> titles;
    for (std::size_t s = 0; s < systems.size(); ++s) titles.push_back(piSystemTitle(s, systems[s].label));
    std::string svg = systems.size() == 1 ? drawPiSystem(molecule, systems.front()) : drawPiSystems(molecule, systems, titles);
    std::string path = drawingPath(options, prepared->molecules.front());
    return writeOutputText(path, svg, path == "-" ? Links::Follow : Links::Refuse) ? 0 : EXIT_REFUSED;
}

void addDrawOptions(CLI::App& command, MoleculeCommandOptions& options) {
    addMoleculeOptions(command, options);
    describeOneMolecule(command, "the one molecule to draw");
    addNameOption(command, options.name);
    addSvgOption(command, options.svgDirectory);
}

}  // namespace

CommandRun defineDrawCommand(CLI::App& command) { return optionsRun(command, addDrawOptions, runDraw); }

}  // namespace pimol
