/*
 * The note a command gives on standard error when the run it reads stopped
 * on an error: where it stopped, and that the complete compounds are given.
 */
#pragma once

#include "pimol/transcript/transcript.h"

namespace pimol {

// One line on standard error when the run stopped on an error; nothing otherwise.
void noteStop(const Transcript& transcript);

}  // namespace pimol
