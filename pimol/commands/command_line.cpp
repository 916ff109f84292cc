/*
 * The command table and the options every console tool has (--help,
 * --version). Each command lives in a file of its own and is entered through
 * one function that takes the arguments after the command's name.
 */
#include "pimol/commands/command_line.h"
#include "pimol/commands/command_words.h"

#include "pimol/commands/molecule_commands.h"
#include "pimol/commands/read_command.h"
#include "pimol/common/refusal.h"
#include "pimol/commands/screen_command.h"

#include <iostream>
#include <string>

namespace pimol {

namespace {

struct Command {
    std::string_view name;
    std::string_view synopsis;  // the arguments, as the usage shows them
    std::string_view summary;   // one line on what the command does
    int (*run)(Arguments arguments);
};

// One entry a command, in the order --help lists them.
const Command COMMANDS[] = {
    {"dialogue", "[--parent] [--parameters FILE] MOLECULE...",
     "write the pinet dialogue that computes every molecule given", runDialogueCommand},
    {"run", "[--parent] [--parameters FILE] [--pinet PATH] [--json FILE] [--html FILE] [--svg DIR] MOLECULE...",
     "run pinet on that dialogue; the transcript on standard output, the numbering on standard error;\n"
     "      the results as JSON, a page or pictures as for read, drawn on the molecule itself",
     runRunCommand},
    {"draw", "[--parameters FILE] MOLECULE --svg FILE",
     "draw the molecule with its pi atoms numbered as pinet reports them", runDrawCommand},
    {"read", "TRANSCRIPT [--json FILE] [--html FILE] [--svg DIR]",
     "read a saved pinet or piroot run (- for standard input): JSON, pictures, a page", runRead},
    {"screen", "FILE [--jobs N] [--full] [--parameters FILE] [--pinet PATH]",
     "every molecule of a SMILES file or an SDF (- for SMILES on standard input) through pinet,\n"
     "      several pinet processes at once; one JSON line a molecule, in the file's order",
     runScreen},
};

void printHelp() {
    std::cout << "pimol " PIMOL_VERSION " - Hueckel pi-electron calculations for molecules named by structure\n\n"
                 "usage: pimol COMMAND ARGUMENTS...\n\n"
                 "A MOLECULE is a SMILES string, or the path of a MOL or SDF file (a name\n"
                 "ending in .mol, .mdl, .sdf or .sd; every record of an SDF is one molecule).\n"
                 "pinet's orbital energies are the x of E = alpha - x beta, in units of\n"
                 "|beta| relative to alpha (beta < 0), so a negative x is bonding.\n\n"
                 "Commands:\n";
    for (const Command& command : COMMANDS)
        std::cout << "  pimol " << command.name << ' ' << command.synopsis << "\n      " << command.summary << '\n';
    std::cout << "\nOptions of the commands:\n"
                 "  --parent           compute the all-carbon parent first, then the molecule\n"
                 "  --parameters FILE  take h and k from FILE (the format of the shipped table)\n"
                 "  --pinet PATH       run this pinet instead of the one installed beside pimol\n"
                 "  --svg FILE         draw: write the drawing to FILE (- for standard output)\n"
                 "  --svg DIR          run, read: write every picture into DIR as SVG\n"
                 "  --html FILE        run, read: write one page with every picture and table\n"
                 "  --json FILE        run, read: write the results as JSON (- for standard output)\n"
                 "\nOptions:\n"
                 "  --help      show this text and exit\n"
                 "  --version   show the version and exit\n";
}

}  // namespace

int runCommandLine(int argc, char* const argv[]) {
    if (argc < 2) return usageError("no command given");
    std::string_view name = argv[1];
    if (name == "--help" || name == "-h") {
        printHelp();
        return 0;
    }
    if (name == "--version") {
        std::cout << "pimol " PIMOL_VERSION "\n";
        return 0;
    }
    for (const Command& command : COMMANDS) {
        if (command.name != name) continue;
        try {
            return command.run(Arguments(argv + 2, argv + argc));
        } catch (const Refusal& refusal) {  // what a command could not do at all, e.g. draw without the drawing module
            std::cerr << "pimol: " << refusal.what() << '\n';
            return EXIT_REFUSED;
        }
    }
    return usageError("unknown command '" + std::string(name) + "'");
}

}  // namespace pimol
