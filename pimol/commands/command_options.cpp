/*
 * The shared options' names, value names and help texts. Every option takes
 * at most one value; given twice, the last one counts.
 */
#include "pimol/commands/command_options.h"

#include <CLI/CLI.hpp>

#include "pimol/molecule/molecule_input.h"
#include "pimol/molecule/parameters.h"

namespace pimol {

// CLI11 takes an empty string from a validator as acceptance and anything else as the error text.
// Refusing empty paths also lets an empty value mean that the option was not given, as calc reads
// outputs.json. The validator is static, so the returned reference stays valid.
const CLI::Validator& nonEmptyPath() {
    static const CLI::Validator validator(
        [](std::string& path) { return path.empty() ? std::string("an empty path names no file") : std::string(); },
        "", "non-empty path");
    return validator;
}

// CLI11 runs the check before the callback, so `take` sees only text that `accepts` has passed.
// `needs` completes the message: with "a positive number" and the text x it reads "needs a
// positive number, not 'x'".
void addReadValueOption(CLI::App& command, const std::string& name, const std::string& typeName,
                        const std::string& help, const std::string& needs,
                        std::function<bool(const std::string&)> accepts,
                        std::function<void(const std::string&)> take) {
    command.add_option_function<std::string>(name, std::move(take), help)
        ->type_name(typeName)
        ->check(CLI::Validator(
            [accepts = std::move(accepts), needs](const std::string& text) -> std::string {
                if (accepts(text)) return {};
                return "needs " + needs + ", not '" + text + "'";
            },
            ""));
}

// A lone "-" is not an option, since it stands for standard input or output; "-x" and "--json"
// are.
bool looksLikeOption(std::string_view argument) { return argument.size() > 1 && argument.starts_with('-'); }

// CLI11 reads an argument in brackets as a list and strips them, which would
// make "[CH2]C=C[CH2]" the SMILES "CH2]C=C[CH2". So the molecules are taken as
// typed from the arguments CLI11 leaves over, and the option, which takes none,
// only shows them in the help; a left-over argument that looks like an option
// is still an unknown option. CLI11 hands the arguments after "--" to the
// program, as typed; they are the command's last molecules.
constexpr const char* MOLECULES_ARGUMENT = "MOLECULE";

// Both callbacks keep references to `command` and `molecules`, so these must outlive the parse.
// The command must be a subcommand, because its parent is asked for the arguments after "--".
void addMoleculesArgument(CLI::App& command, std::vector<std::string>& molecules) {
    command.add_option(MOLECULES_ARGUMENT, molecules,
                       "a SMILES string, or a SMILES, MOL or SDF file (.smi, .smiles: one molecule a line, a name "
                       "after it; .mol, .mdl; .sdf, .sd: every record one molecule); after --, every argument is "
                       "a molecule")
        ->type_name("")
        ->expected(0, -1)
        ->allow_extra_args(false);
    command.allow_extras();
    // This runs when the subcommand's own arguments are parsed, and it replaces the list. An
    // argument such as --jsn, which matched no option, ends here as a usage error instead of being
    // read as a SMILES.
    command.parse_complete_callback([&command, &molecules] {
        molecules = command.remaining();
        for (const std::string& molecule : molecules)
            if (looksLikeOption(molecule)) throw CLI::ExtrasError(command.get_name(), {molecule});
    });
    // This runs once the whole line is parsed, after the assignment above, which would otherwise
    // wipe out what is appended. There is no option check here, so `calc C=C -- -x` gives the
    // molecules C=C and -x.
    command.final_callback([&command, &molecules] {
        std::vector<std::string> afterDashes = command.get_parent()->remaining();
        molecules.insert(molecules.end(), afterDashes.begin(), afterDashes.end());
    });
}

// Call this after addMoleculesArgument: get_option throws when the command has no such option yet.
void describeOneMolecule(CLI::App& command, const std::string& what) {
    command.get_option(MOLECULES_ARGUMENT)
        ->description(what + ": a SMILES string, or a SMILES, MOL or SDF file that holds one (.smi, .smiles; .mol, "
                             ".mdl; .sdf, .sd); after --, the argument is the molecule");
}

// The presence of the MOLECULE option is the mark. The program accepts extras for every command,
// and runCommand uses this answer to refuse them where no molecules are taken.
bool takesMoleculesAfterDashes(const CLI::App& command) {
    return command.get_option_no_throw(MOLECULES_ARGUMENT) != nullptr;
}

void addParentOption(CLI::App& command, bool& parent) {
    command.add_flag("--parent", parent, "compute the all-carbon parent first, then the molecule");
}

void addNameOption(CLI::App& command, std::string& name) {
    command.add_option("--name", name, "the name of the one molecule given as a SMILES, for the report, the JSON "
                                       "and the pictures (a file's molecules take their names from it)")
        ->type_name("NAME");
}

// Returns nothing when the use is fine, and the usage error's text otherwise. An empty name counts
// as not given. The size is tested before front(), which needs a non-empty list; a name with two
// SMILES is a misuse, as is one with a single molecule file.
std::optional<std::string> misusedName(const std::string& name, const std::vector<std::string>& molecules) {
    if (name.empty() || (molecules.size() == 1 && !namesMoleculeFile(molecules.front()))) return std::nullopt;
    return "--name names one molecule given as a SMILES; a file's molecules take their names from it";
}

// The checks run in the order added, so an empty value gets the message about paths and only a
// non-empty one is split into items. An empty item is reported with the whole list quoted, while
// the line is still being parsed and before any set is read.
void addParametersOption(CLI::App& command, std::filesystem::path& parameters) {
    command
        .add_option("--parameters", parameters,
                    "take h and k from a shipped set (streitwieser, the default, or van-catledge), a FILE in their "
                    "format, or a comma list of those, each type from the first that has it")
        ->type_name("SET|FILE")
        ->check(nonEmptyPath())
        ->check(CLI::Validator(
            [](const std::string& choice) -> std::string {
                for (const std::string& item : parameterChoiceItems(choice))
                    if (item.empty()) return "an empty name in the list '" + choice + "'";
                return {};
            },
            ""));
}

void addIndicesOption(CLI::App& command, bool& indices) {
    command.add_flag("--indices", indices,
                     "add the delocalisation energy, HOMO, SOMO, LUMO and gap, the atom-atom polarisabilities, the "
                     "localisation energies and the frontier densities (energies in |beta|; the delocalisation "
                     "energy positive where delocalisation stabilises)");
}

void addAromaticityOption(CLI::App& command, bool& aromaticity) {
    command.add_flag("--aromaticity", aromaticity,
                     "add the topological and magnetic resonance energies (TRE, %TRE, MRE), the circuits with their "
                     "resonance energies and ring currents, London's susceptibility, and each bond's resonance "
                     "energies and current (energies in |beta|, positive aromatic, negative antiaromatic; currents "
                     "in units of benzene's, positive diatropic)");
}

// The range starts at 1, so 0 cannot be typed and is free to mean "not given": calc starts from 0
// and then takes the idle cores. `whenNotGiven` puts each command's own default into the help. The
// empty description keeps CLI11 from printing the range a second time.
void addThreadsOption(CLI::App& command, int& threads, const std::string& whenNotGiven) {
    command
        .add_option("--threads", threads,
                    "compute each molecule on N threads (from 1 to " + std::to_string(MAX_ENGINE_THREADS) +
                        "; its eigensolver and its indices; " + whenNotGiven + ")")
        ->type_name("N")
        ->check(CLI::Range(1, MAX_ENGINE_THREADS).description(""));
}

void addPinetOption(CLI::App& command, std::filesystem::path& pinet) {
    command.add_option("--pinet", pinet, "run this pinet instead of the one installed beside pimol")
        ->type_name("PATH")
        ->check(nonEmptyPath());
}

// The help text takes its default from `limit` as it stands at this call, so the caller must set
// the default first. The callback writes to `limit` by reference and runs only when the option is
// given. LONGEST is 86400, one day, so 0 and 86401 are both refused.
void addPinetTimeLimitOption(CLI::App& command, std::chrono::seconds& limit) {
    constexpr int LONGEST = 24 * 60 * 60;
    command
        .add_option_function<int>(
            "--pinet-time-limit", [&limit](int seconds) { limit = std::chrono::seconds(seconds); },
            "kill a pinet run that takes longer than SECONDS (from 1 to " + std::to_string(LONGEST) + "; default " +
                std::to_string(limit.count()) + ")")
        ->type_name("SECONDS")
        ->check(CLI::Range(1, LONGEST).description(""));
}

// Each check sees one option alone, and "-" passes as a non-empty path. What concerns the outputs
// together is asked after parsing, as runCalc does with outputs.misuse().
void addResultsOptions(CLI::App& command, ResultsOutputs& outputs) {
    command.add_option("--json", outputs.json,
                       "write the results as JSON (- for standard output, in place of the report or transcript)")
        ->type_name("FILE")
        ->check(nonEmptyPath());
    command.add_option("--html", outputs.html, "write one page with every picture and table (- for standard output)")
        ->type_name("FILE")
        ->check(nonEmptyPath());
    addSvgOption(command, outputs.svgDirectory);
}


// Kept apart from the other outputs so that a command can offer pictures without JSON or a page.
void addSvgOption(CLI::App& command, std::string& svgDirectory) {
    command.add_option("--svg", svgDirectory, "write every picture into DIR as SVG (made when missing)")
        ->type_name("DIR")
        ->check(nonEmptyPath());
}

}  // namespace pimol
