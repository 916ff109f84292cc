/*
 * The check that comes before a merge: whether the part files found in a
 * results folder are, between them, every part of one screen, each whole and
 * each once. The merge writes nothing unless they are, so that a merged file
 * is always the same bytes as one screen of the whole library.
 *
 * "One screen" is N parts of one input screened with the same options. N and
 * the input are those the caller expects, where it says; the rest comes from
 * the newest whole part (the latest run, most likely the one meant), and every
 * part that differs from it is stale. Files named *.partial are parts whose
 * task never renamed them, having been stopped or still running: never
 * merged, and harmless only where the file of that name without .partial is
 * a whole part of the screen.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pimol/screen/part_file.h"

namespace pimol {

// A file of the results folder, as it was read.
struct FoundFile {
    std::string path;
    bool unfinished = false;                   // named *.partial
    std::optional<PartHeading> heading;        // its first line, when that is a part's heading
    std::optional<PartCompletion> completion;  // its last line, when the file ends in a completion line
    std::uint64_t records = 0;                 // lines after the heading, the completion line not counted
    std::uint64_t bodyStart = 0;               // the bytes of those lines: from bodyStart
    std::uint64_t bodyEnd = 0;                 // to bodyEnd
    std::uint64_t bytes = 0;                   // the file's size when it was read
    std::int64_t modified = 0;                 // nanoseconds since the epoch, of its last change
};

// What the caller knows of the screen (the script that ran it).
struct MergeExpectation {
    std::optional<std::uint64_t> parts;
    std::optional<ScreenedInput> input;
};

struct MergePlan {
    std::optional<PartHeading> screen;     // the screen the parts are of, when any part says (its part number aside)
    std::vector<const FoundFile*> parts;   // parts 1 to N in order; empty when there are problems
    std::vector<std::string> problems;     // each naming its part or its file, in the order of the parts
    std::vector<std::string> notes;        // files left aside that do not stop the merge
    std::uint64_t refused = 0;             // molecules refused in the parts
};

MergePlan planMerge(const std::string& folder, const std::vector<FoundFile>& files, const MergeExpectation& expected);

}  // namespace pimol
