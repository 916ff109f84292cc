/*
 * Fuzz target: the free-form read statement. The header is a console mode
 * letter and the destinations (i and r letters); the rest is what the console
 * is fed.
 *
 *   header:  Piiri
 */
#include "console/records.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/read_destinations.h"
#include "fuzz/run_checks.h"

using namespace console;

namespace {
constexpr RecordLayout PROMPT = layout(R"((" ?"))");
}  // namespace

const char* const FUZZ_TARGET_NAME = "free_read";

const char* runFuzzInput(std::span<const std::uint8_t> input) {
    auto [header, console] = splitInput(input);
    ConsoleSetup setup = takeConsoleSetup(header);
    ReadDestinations destinations(header);
    const int status = recording::runRecorded(
        console,
        [&] {
            if (setup.prompt) write(PROMPT);
            readFreeStatement(destinations.list());
        },
        setup.terminal);
    std::string_view errors = recording::errors();
    if (const char* broken = checkStatusAndErrors(status, errors)) return broken;
    if (status != recording::RUN_RETURNED)
        if (const char* broken = checkRunTimeError(errors, "READ")) return broken;
    return checkReadOutput(recording::output(), setup.prompt);
}
