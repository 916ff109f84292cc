/*
 * Reading a pinet or piroot transcript back into numbers.
 *
 * The records are walked in the order the programs write them; every heading
 * is matched as printed and every number is taken from its own columns, both
 * through the layouts the programs print with, so that a transcript either
 * reads whole or is refused at the first record that does not fit.
 *
 * A run that stops on an error ends right after a prompt whose answer it could
 * not take (or, for pinet, after the replacements, when the diagonaliser gave
 * up); its standard error, when saved with it, follows. Such a transcript
 * reads as the compounds that were complete and the place where it stopped.
 * A transcript that ends anywhere else was cut short and is refused.
 *
 * A session recorded at a terminal also holds the echo of every typed answer,
 * right after the prompt that asked for it; those lines are taken where a
 * read stands, and only there.
 */
#include "pimol/transcript/transcript.h"

#include "pimol/transcript/program_readers.h"

namespace pimol {

Transcript readTranscript(std::string_view text) {
    std::optional<Record> cutRecord;
    std::vector<Record> records = splitRecords(text, cutRecord);
    Reader reader(std::move(records), std::move(cutRecord));
    if (startsPinet(reader)) return readPinet(reader);
    if (startsPiroot(reader)) return readPiroot(reader);
    reader.refuse("the first record of a pinet or piroot run, \"" + pinetStart() + "\" or \"" + pirootStart() + "\"");
}

}  // namespace pimol
