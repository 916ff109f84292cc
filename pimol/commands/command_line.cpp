/*
 * The command table and the options every console tool has (--help,
 * --version). Each command lives in a file of its own and adds its options
 * to its part of the table; the table parses the command line and writes
 * every help text. A usage error says what is wrong and exits with status 2.
 */
#include "pimol/commands/command_line.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "pimol/commands/calc_command.h"
#include "pimol/commands/command_options.h"
#include "pimol/commands/command_words.h"
#include "pimol/commands/dialogue_command.h"
#include "pimol/commands/draw_command.h"
#include "pimol/commands/merge_command.h"
#include "pimol/commands/read_command.h"
#include "pimol/commands/run_command.h"
#include "pimol/commands/screen_command.h"
#include "pimol/common/refusal.h"
#include "pimol/common/messages.h"
#include "pimol/common/output.h"

namespace pimol {

namespace {

struct Command {
    std::string_view name;
    std::string_view summary;  // what the command does, as the help lists it
    CommandDefinition define;
};

// One entry a command, in the order --help lists them.
const Command COMMANDS[] = {
    {"calc",
     "pimol's own Hueckel calculation, of any size and with open and degenerate shells: a report per molecule "
     "(levels with their occupation, charges, bond orders, spin densities) on standard output, or as JSON",
     defineCalcCommand},
    {"dialogue", "write the pinet dialogue that computes every molecule given", defineDialogueCommand},
    {"run",
     "run pinet on that dialogue: the transcript on standard output, the numbering on standard error, and on "
     "request the results as read gives them, drawn on the molecule itself",
     defineRunCommand},
    {"draw", "draw the molecule with its pi atoms numbered as pinet reports them", defineDrawCommand},
    {"read", "read a saved pinet or piroot run (- for standard input): JSON (on standard output when no --json, --html or --svg is given), pictures, a page", defineReadCommand},
    {"screen",
     "every molecule of a SMILES file or an SDF, as calc computes it, on every core: one JSON line a molecule, in "
     "the file's order",
     defineScreenCommand},
    {"merge",
     "the parts of a sharded screen (screen --shard K/N --for-merge) put back together, once every part is there "
     "and whole: the records of one screen of the whole file",
     defineMergeCommand},
};

constexpr const char* DESCRIPTION =
    "pimol " PIMOL_VERSION " - Hueckel pi-electron calculations for molecules named by structure";

constexpr const char* FOOTER =
    "Orbital energies are the x of E = alpha + x |beta|, in units of |beta|\n"
    "relative to alpha (beta < 0), as pinet prints them: a negative x is bonding.\n"
    "pimol COMMAND --help shows the arguments and options of a command.";

// The words of the help texts, lower-case as in the usage errors.
std::shared_ptr<CLI::Formatter> helpFormatter() {
    auto formatter = std::make_shared<CLI::Formatter>();
    formatter->label("Usage", "usage");
    formatter->label("SUBCOMMAND", "COMMAND");
    formatter->label("Positionals", "Arguments");
    formatter->column_width(24);
    return formatter;
}

// What is wrong with the command line, as one line after "pimol: ".
std::string usageMessage(const CLI::App& program, const CLI::ParseError& error, std::string_view lastArgument) {
    std::vector<CLI::App*> named = program.get_subcommands();
    std::string command = named.empty() ? "" : named.front()->get_name() + ": ";
    if (dynamic_cast<const CLI::ExtrasError*>(&error)) {
        std::vector<std::string> extras = program.remaining(true);
        auto option = std::ranges::find_if(extras, looksLikeOption);
        std::string extra = option != extras.end() ? *option : extras.front();
        if (!named.empty()) return command + "unexpected argument '" + extra + "'";
        return (extra.starts_with("-") ? "unknown option '" : "unknown command '") + extra + "'";
    }
    // CLI11 gathers an option's value whatever it looks like, so only the last argument lacks one.
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error))
        return command + std::string(lastArgument.substr(0, lastArgument.find('='))) + " needs a value";
    return command + error.what();
}

// The command's exit status.
int runCommand(int argc, char* const argv[]) {
    CLI::App program(DESCRIPTION, "pimol");
    program.formatter(helpFormatter());
    program.footer(FOOTER);
    program.set_version_flag("--version", "pimol " PIMOL_VERSION, "show the version and exit");
    program.set_help_flag("-h,--help", "show this text and exit");
    program.require_subcommand(0, 1);
    program.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    std::vector<std::pair<const CLI::App*, CommandRun>> runs;
    for (const Command& command : COMMANDS) {
        CLI::App* options = program.add_subcommand(std::string(command.name), std::string(command.summary));
        options->group("Commands");
        options->footer("");
        runs.emplace_back(options, command.define(*options));
    }
    program.allow_extras();  // the arguments after "--", which only a command that takes molecules takes
    try {
        program.parse(argc, argv);
        std::vector<CLI::App*> named = program.get_subcommands();
        if (!program.remaining().empty() && (named.empty() || !takesMoleculesAfterDashes(*named.front())))
            throw CLI::ExtrasError(program.get_name(), program.remaining());
    } catch (const CLI::CallForHelp&) {
        std::cout << program.help() << std::flush;
        return 0;
    } catch (const CLI::CallForVersion& version) {
        std::cout << version.what() << '\n' << std::flush;
        return 0;
    } catch (const CLI::ParseError& error) {
        std::vector<CLI::App*> named = program.get_subcommands();
        if (!named.empty()) setUsageCommand(named.front()->get_name());
        return usageError(usageMessage(program, error, argc > 1 ? argv[argc - 1] : ""));
    }
    for (const auto& [options, run] : runs) {
        if (!options->parsed()) continue;
        setUsageCommand(options->get_name());
        try {
            return run();
        } catch (const Refusal& refusal) {  // what a command could not do at all, e.g. draw without the drawing module
            reportMessage(refusal.what());
            return EXIT_REFUSED;
        }
    }
    return usageError("no command given");
}

}  // namespace

// A command that did its work but lost some of its standard output has not
// succeeded: that is said and the status is 1. A command that failed has
// said why already.
int runCommandLine(int argc, char* const argv[]) {
    setUpOutput();
    int status = runCommand(argc, argv);
    if (int error = standardOutputFailure(); error != 0 && status == 0) {
        reportMessage(standardOutputMessage(error));
        return EXIT_REFUSED;
    }
    return status;
}

}  // namespace pimol
