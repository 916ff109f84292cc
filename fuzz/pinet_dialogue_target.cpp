/*
 * Fuzz target: a whole dialogue of the topology program, the input being what
 * the user types. A leading byte 0x01 (never typed) is taken off and puts the
 * console in terminal mode; otherwise input and output are two streams, as
 * when a prepared dialogue is fed from a file.
 */
#include "console/records.h"
#include "fuzz/dialogue_checks.h"
#include "fuzz/fuzz_target.h"
#include "pinet/stages.h"

using namespace pinet;

const char* const FUZZ_TARGET_NAME = "pinet_dialogue";

const char* runFuzzInput(std::span<const std::uint8_t> input) {
    DialogueInput dialogue = takeDialogue(input);
    const int status = recording::runRecorded(dialogue.typed, runPinet, dialogue.terminal);
    if (status == recording::RUN_RETURNED) return "the topology program returned instead of stopping";
    // The close after the stop adds a line end when the last record's line is still open.
    const std::string& output = recording::output();
    if (status == 0 && !output.ends_with("Stop - Program terminated.\r\n") &&
        !output.ends_with("Stop - Program terminated.\r\n\r\n"))
        return "a successful run does not end with the stop message";
    return checkDialogue(status);
}
