/*
 * A results folder as the merge reads it: every regular file in it named
 * *.jsonl (a part, once its task has renamed it) or *.jsonl.partial (one
 * being written, or left by a task that was stopped), each read once through
 * to find its heading, its completion line and the records between them.
 * Nothing else in the folder is looked at, and nothing is kept of a file
 * but where its records lie.
 */
#pragma once

#include <string>
#include <vector>

#include "pimol/screen/part_merge.h"

namespace pimol {

// The part files of `folder`, in the order of their names, but for the file
// that is the merge's own standard output (a merge written into the folder it
// reads). Throws std::system_error when the folder or one of them cannot be read.
std::vector<FoundFile> readPartFolder(const std::string& folder);

// Reads one file, named `path`; `unfinished` when its name ends in .partial.
FoundFile readPartFile(const std::string& path, bool unfinished);

// Writes the records of `part` on standard output, checking first that the
// file is still as it was read. Throws std::runtime_error when it has
// changed, std::system_error when it cannot be read or standard output
// cannot be written.
void copyRecords(const FoundFile& part);

}  // namespace pimol
