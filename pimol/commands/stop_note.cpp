/*
 * Takes the optional stop out of whichever run type the transcript variant holds and turns it into
 * one message line.
 */
#include "pimol/commands/stop_note.h"

#include "pimol/common/messages.h"

namespace pimol {

void noteStop(const Transcript& transcript) {
    // Returned by reference, so stop refers into the transcript and nothing is copied.
    const std::optional<Stop>& stop =
        std::visit([](const auto& run) -> const std::optional<Stop>& { return run.stop; }, transcript);
    if (!stop) return;
    reportMessage("the run stopped on an error (" + stop->where + ") after line " + std::to_string(stop->line) +
                  " \"" + stop->prompt + "\"" + (stop->message.empty() ? "" : ": " + stop->message) +
                  "; what was complete is given");
}

}  // namespace pimol
