/*
 * Fuzz target: a whole dialogue of the element program, the input being what
 * the user types (a leading byte 0x01 picks terminal mode). Its storage is
 * zeroed first, as a freshly started program finds it, and read afterwards: a
 * run that succeeded must have reported finite roots and coefficients.
 */
#include <cmath>
#include <cstring>

#include "console/records.h"
#include "fuzz/dialogue_checks.h"
#include "fuzz/fuzz_target.h"
#include "piroot/stages.h"

using namespace console;
using namespace piroot;

namespace {

void zeroStorage() {
    dimension = 0;
    std::memset(&elementMatrix, 0, sizeof elementMatrix);
    std::memset(&coefficientMatrix, 0, sizeof coefficientMatrix);
    std::memset(&elementRecord, 0, sizeof elementRecord);
    offDiagonalNorm = finalThreshold = threshold = 0.0f;
}

// A run that succeeded reported roots and coefficients that a float holds.
bool resultsFinite() {
    for (std::int32_t i = 1; i <= dimension; ++i) {
        if (!std::isfinite(elementMatrix(i, i))) return false;
        for (std::int32_t k = 1; k <= dimension; ++k)
            if (!std::isfinite(coefficientMatrix(k, i))) return false;
    }
    return true;
}

}  // namespace

const char* const FUZZ_TARGET_NAME = "piroot_dialogue";

const char* runFuzzInput(std::span<const std::uint8_t> input) {
    DialogueInput dialogue = takeDialogue(input);
    zeroStorage();
    const int status = recording::runRecorded(
        dialogue.typed,
        [] {
            runPiroot();
            closeConsole();
        },
        dialogue.terminal);
    if (status == 0) return "the element program stopped with status 0";
    if (status == recording::RUN_RETURNED && !resultsFinite()) return "a root or coefficient beyond the float range was reported";
    return checkDialogue(status);
}
