/*
 * The options that several commands take, each named and explained once:
 * the commands add them to their own table, and the help shows the text here.
 */
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pimol/commands/results_output.h"

namespace CLI {
class App;
class Validator;
}

namespace pimol {

// For every option or argument that names a file or folder: an empty one names
// nothing (a command line built from an unset variable), and is a usage error
// rather than an output quietly left unwritten.
const CLI::Validator& nonEmptyPath();

// An option of one value that `accepts` reads and `take` stores; a value it does not read is a
// usage error "needs `needs`, not 'VALUE'".
void addReadValueOption(CLI::App& command, const std::string& name, const std::string& typeName,
                        const std::string& help, const std::string& needs,
                        std::function<bool(const std::string&)> accepts,
                        std::function<void(const std::string&)> take);

// Whether a command-line argument is an option's name ("-" alone names standard input).
bool looksLikeOption(std::string_view argument);

// MOLECULE...: SMILES strings or SMILES, MOL or SDF files, taken as typed;
// after "--" every argument is a molecule, even one that starts with "-".
void addMoleculesArgument(CLI::App& command, std::vector<std::string>& molecules);

// Whether `command` takes the arguments after "--" as its molecules.
bool takesMoleculesAfterDashes(const CLI::App& command);

// Says in the help that the command takes one molecule, `what` (a file of more is refused).
void describeOneMolecule(CLI::App& command, const std::string& what);

// --name NAME: the name of the one molecule given as a SMILES.
void addNameOption(CLI::App& command, std::string& name);

// Why --name cannot be taken with these molecule arguments (several, or a file), or nothing.
std::optional<std::string> misusedName(const std::string& name, const std::vector<std::string>& molecules);

// --parent: the all-carbon parent first, then the molecule.
void addParentOption(CLI::App& command, bool& parent);

// --parameters SET|FILE: h and k from a shipped set, a file, or a comma list of those.
void addParametersOption(CLI::App& command, std::filesystem::path& parameters);

// --indices: the delocalisation energy, frontier levels, polarisabilities, localisation energies
// and frontier densities as well (pimol/engine/indices.h).
void addIndicesOption(CLI::App& command, bool& indices);

// --aromaticity: the aromaticity of aromaticity/aromaticity.h as well.
void addAromaticityOption(CLI::App& command, bool& aromaticity);

// --threads N: the threads of each calculation (its linear algebra and its loops over atoms),
// from 1 to MAX_ENGINE_THREADS; `whenNotGiven` says what the command takes without it.
inline constexpr int MAX_ENGINE_THREADS = 1024;
void addThreadsOption(CLI::App& command, int& threads, const std::string& whenNotGiven);

// --pinet PATH: this pinet instead of the one installed beside pimol.
void addPinetOption(CLI::App& command, std::filesystem::path& pinet);

// --pinet-time-limit SECONDS: how long one pinet run may take before it is killed.
void addPinetTimeLimitOption(CLI::App& command, std::chrono::seconds& limit);

// --svg DIR: every picture into DIR as SVG, the folder made when missing.
void addSvgOption(CLI::App& command, std::string& svgDirectory);

// --json FILE, --html FILE, --svg DIR: where the results of calc, read and run go.
void addResultsOptions(CLI::App& command, ResultsOutputs& outputs);

}  // namespace pimol
