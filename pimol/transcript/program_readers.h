/*
 * The readers of the two programs' transcripts, each walking the records in
 * the order its program writes them. readTranscript picks one by the first
 * record.
 */
#pragma once

#include "pimol/transcript/records.h"

namespace pimol {

// Whether the records begin as a run of pinet, or of piroot.
bool startsPinet(const Reader& reader);
bool startsPiroot(const Reader& reader);

// What the first records of the two programs' runs show, for the refusal of anything else.
std::string pinetStart();
std::string pirootStart();

PinetResults readPinet(Reader& reader);
PirootResults readPiroot(Reader& reader);

}  // namespace pimol
