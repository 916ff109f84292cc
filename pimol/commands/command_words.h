/*
 * The words every command shares: its exit statuses, the usage error, and the
 * shape of a command's definition. Commands include this, never the
 * dispatcher above them.
 * Exit status 0 on success, 1 when the work could not be done (a molecule
 * refused, pinet failing), 2 for a usage error; merge's 3 when the parts of
 * a screen are not all there.
 */
#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace CLI {
class App;
}

namespace pimol {

constexpr int EXIT_REFUSED = 1;
constexpr int EXIT_USAGE = 2;
constexpr int EXIT_INCOMPLETE = 3;

// Writes "pimol: <message>" and the usage line to standard error; returns EXIT_USAGE.
// The usage line points to the help of the command set by setUsageCommand(), if any.
int usageError(std::string_view message);
void setUsageCommand(std::string_view command);

// Runs a command once its command line is parsed; returns the exit status.
using CommandRun = std::function<int()>;

// Adds a command's options and arguments to `command`, bound to storage that
// the returned run reads: one table serves the parsing and the help.
using CommandDefinition = CommandRun (*)(CLI::App& command);

// The run of a command whose options, of type `Options`, `addOptions` adds to
// `command`: the parsing fills them, and they live as long as the run that reads them.
template <class Options>
CommandRun optionsRun(CLI::App& command, void (*addOptions)(CLI::App&, Options&), int (*run)(const Options&)) {
    auto options = std::make_shared<Options>();
    addOptions(command, *options);
    return [options, run] { return run(*options); };
}

}  // namespace pimol
