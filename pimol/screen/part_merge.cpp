/*
 * Judging the files of a results folder: each whole file is a whole part or
 * a problem; the whole parts that agree with the screen meant fill parts 1
 * to N; a part without its file is missing, a part with two is ambiguous; a
 * *.partial file is explained, set aside, or a problem of its own.
 */
#include "pimol/screen/part_merge.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>

namespace pimol {

namespace {

constexpr std::string_view UNFINISHED_SUFFIX = ".partial";
constexpr std::string_view DID_NOT_END = "did not end (its task was stopped, or is still running)";
// Problems of files whose part cannot be told come after those of the parts.
constexpr std::uint64_t UNPLACED_PROBLEM = std::numeric_limits<std::uint64_t>::max();

struct Problem {
    std::uint64_t part;
    std::string text;
};

// A whole file that is a whole part: heading, completion and records agree.
bool isWholePart(const FoundFile& file) {
    return !file.unfinished && file.heading && file.completion &&
           file.completion->shard.index == file.heading->shard.index &&
           file.completion->shard.count == file.heading->shard.count && file.completion->records == file.records;
}

// Why a whole file is not a whole part.
std::string faultOf(const FoundFile& file) {
    if (!file.heading)
        return file.path + ": not a part of a screen: its first line is not a part's heading, which pimol screen "
                           "--for-merge writes";
    if (!file.completion) return file.path + ": " + partName(file.heading->shard) + " " + std::string(DID_NOT_END);
    if (file.completion->shard.index != file.heading->shard.index ||
        file.completion->shard.count != file.heading->shard.count)
        return file.path + ": its heading names " + partName(file.heading->shard) + " and its completion line " +
               partName(file.completion->shard);
    return file.path + ": holds " + std::to_string(file.records) + " records, but its completion line counts " +
           std::to_string(file.completion->records);
}

// The part whose screen sets what the others must agree with: the newest
// whole part that meets the expectation, else the newest whole part, else
// the newest file with a heading.
const FoundFile* referenceOf(const std::vector<FoundFile>& files, const MergeExpectation& expected) {
    auto newest = [&](auto&& admits) -> const FoundFile* {
        const FoundFile* best = nullptr;
        for (const FoundFile& file : files)
            if (admits(file) && (!best || file.modified > best->modified)) best = &file;
        return best;
    };
    auto meets = [&](const FoundFile& file) {
        return (!expected.parts || file.heading->shard.count == *expected.parts) &&
               (!expected.input || sameInput(file.heading->input, *expected.input));
    };
    if (const FoundFile* best = newest([&](const FoundFile& file) { return isWholePart(file) && meets(file); }))
        return best;
    if (const FoundFile* best = newest(isWholePart)) return best;
    return newest([](const FoundFile& file) { return file.heading.has_value(); });
}

// How a part's screen differs from the one meant; empty when it does not.
std::string differenceOf(const PartHeading& part, const PartHeading& screen) {
    std::vector<std::string> differences;
    if (part.shard.count != screen.shard.count)
        differences.push_back("in " + std::to_string(part.shard.count) + " parts, not " +
                              std::to_string(screen.shard.count));
    if (!sameInput(part.input, screen.input))
        differences.push_back("of " + inputName(part.input) + ", not of " + inputName(screen.input));
    if (!(part.options == screen.options))
        differences.push_back("with " + optionsText(part.options) + ", not " + optionsText(screen.options));
    std::string text;
    for (const std::string& difference : differences) text += (text.empty() ? "" : ", and ") + difference;
    return text;
}

std::string withoutUnfinishedSuffix(const std::string& path) {
    return path.substr(0, path.size() - UNFINISHED_SUFFIX.size());
}

}  // namespace

MergePlan planMerge(const std::string& folder, const std::vector<FoundFile>& files, const MergeExpectation& expected) {
    MergePlan plan;
    std::vector<Problem> problems;
    const FoundFile* reference = referenceOf(files, expected);
    if (!reference && !expected.parts) {
        plan.problems.push_back(folder + ": holds no part of a screen (files named *.jsonl that pimol screen "
                                         "--for-merge wrote)");
        return plan;
    }
    PartHeading screen = reference ? *reference->heading : PartHeading{};
    if (expected.parts) screen.shard.count = *expected.parts;
    if (expected.input) screen.input = *expected.input;
    plan.screen = screen;

    std::map<std::uint64_t, std::vector<const FoundFile*>> partsFound;
    for (const FoundFile& file : files) {
        if (file.unfinished) continue;
        if (!isWholePart(file)) {
            problems.push_back({file.heading ? file.heading->shard.index : UNPLACED_PROBLEM, faultOf(file)});
            continue;
        }
        std::string difference = differenceOf(*file.heading, screen);
        if (!difference.empty()) {
            problems.push_back({file.heading->shard.index,
                                file.path + ": stale: part " + std::to_string(file.heading->shard.index) +
                                    " of a screen " + difference});
            continue;
        }
        partsFound[file.heading->shard.index].push_back(&file);
    }

    // The unfinished files of a part of this screen explain why it is missing.
    std::map<std::uint64_t, std::vector<const FoundFile*>> unfinishedOf;
    for (const FoundFile& file : files)
        if (file.unfinished && file.heading && differenceOf(*file.heading, screen).empty())
            unfinishedOf[file.heading->shard.index].push_back(&file);

    std::set<std::string> accepted, explained;
    for (std::uint64_t index = 1; index <= screen.shard.count; ++index) {
        std::string part = partName({.index = index, .count = screen.shard.count});
        const std::vector<const FoundFile*>& found = partsFound[index];
        if (found.size() == 1) {
            plan.parts.push_back(found.front());
            accepted.insert(found.front()->path);
            plan.refused += found.front()->completion->refused;
        } else if (found.size() > 1) {
            std::string names;
            for (const FoundFile* file : found) names += (names.empty() ? "" : " and ") + file->path;
            problems.push_back({index, part + " is in " + std::to_string(found.size()) + " files: " + names});
        } else if (auto unfinished = unfinishedOf.find(index); unfinished != unfinishedOf.end()) {
            for (const FoundFile* file : unfinished->second) {
                problems.push_back({index, part + " is missing: " + file->path + " " + std::string(DID_NOT_END)});
                explained.insert(file->path);
            }
        } else {
            problems.push_back({index, part + " is missing"});
        }
    }

    for (const FoundFile& file : files) {
        if (!file.unfinished || explained.contains(file.path)) continue;
        std::string whole = withoutUnfinishedSuffix(file.path);
        if (accepted.contains(whole)) {
            plan.notes.push_back(file.path + ": left aside: " + whole + " holds its part whole");
            continue;
        }
        problems.push_back({file.heading ? file.heading->shard.index : UNPLACED_PROBLEM,
                            file.path + ": " + (file.heading ? partName(file.heading->shard) + " " : "") +
                                std::string(DID_NOT_END)});
    }

    std::stable_sort(problems.begin(), problems.end(),
                     [](const Problem& a, const Problem& b) { return a.part < b.part; });
    for (Problem& problem : problems) plan.problems.push_back(std::move(problem.text));
    if (!plan.problems.empty()) plan.parts.clear();
    return plan;
}

}  // namespace pimol
