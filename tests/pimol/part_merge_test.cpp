// The parts of a screen put back together: the checksum against its
// published check value, the heading and completion lines read back and
// refused when they are anything else, files read for where their records
// lie, and the merge's judgement of a folder, case by case.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "pimol/screen/file_checksum.h"
#include "pimol/screen/part_file.h"
#include "pimol/screen/part_folder.h"
#include "pimol/screen/part_merge.h"
#include "tests/pimol/test_files.h"

namespace {

using pimol::FoundFile;
using pimol::MergeExpectation;
using pimol::MergePlan;
using pimol::PartCompletion;
using pimol::PartHeading;
using pimol::Shard;

// Puts the text in an unnamed file that the system removes once it is closed, which the pointer's
// deleter does, so the pointer must outlive every use of its descriptor.
std::unique_ptr<std::FILE, int (*)(std::FILE*)> temporaryFile(const std::string& text) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::tmpfile(), &std::fclose);
    std::fwrite(text.data(), 1, text.size(), file.get());
    // The checksum reads through the bare descriptor, which doesn't see what still sits in the
    // stdio buffer. Writing also leaves the file position at the end, so the values expected below
    // hold only if the checksum goes to its offset itself.
    std::fflush(file.get());
    return file;
}

// CRC-64 as xz computes it: the catalogue's check value, and a checksum from
// an offset is that of the bytes after it.
TEST(FileChecksum, GivesThePublishedCheckValue) {
    auto file = temporaryFile("123456789");
    EXPECT_EQ(pimol::fileChecksum(fileno(file.get()), 0), 0x995DC9BBDF1939FAULL);
    // Offset 2 skips "ab" and leaves the nine digits, so the value must equal the one above. Bytes
    // before the offset may not enter the sum.
    auto longer = temporaryFile("ab123456789");
    EXPECT_EQ(pimol::fileChecksum(fileno(longer.get()), 2), 0x995DC9BBDF1939FAULL);
    // With no bytes to take in, this CRC's all-ones start value and its all-ones final inversion
    // cancel, which gives 0.
    auto empty = temporaryFile("");
    EXPECT_EQ(pimol::fileChecksum(fileno(empty.get()), 0), 0u);
}

// The quotes in the file name make the writer escape them, and the zeros in the checksum, the
// leading ones too, show whether all 16 hex digits are kept.
PartHeading heading(std::uint64_t index, std::uint64_t count, std::uint64_t bytes = 1000) {
    return {.shard = {.index = index, .count = count},
            .input = {.file = "/data/library \"one\".smi", .bytes = bytes, .crc64 = 0x00ab00cd00ef0012ULL},
            .options = {.pinetRoute = false, .full = true, .indices = false, .parameters = "streitwieser"}};
}

TEST(PartLines, AreReadBackAsWritten) {
    PartHeading written = heading(3, 8);
    // Set to true so that the older line below, which lacks the field, can't pass by repeating the
    // value written: it has to read back as false.
    written.options.aromaticity = true;
    std::string line = pimol::headingLine(written);
    EXPECT_EQ(line,
              "{\"format\":2,\"part\":3,\"parts\":8,\"input\":{\"file\":\"/data/library \\\"one\\\".smi\",\"bytes\":1000,"
              "\"crc64\":\"00ab00cd00ef0012\"},\"screen\":{\"pinet_route\":false,\"full\":true,\"indices\":false,"
              "\"aromaticity\":true,\"parameters\":\"streitwieser\"}}\n");
    // The written line ends in a newline, but the reader takes the line without it, hence the size
    // less one here and for the completion line.
    std::optional<PartHeading> read = pimol::readHeading(line.substr(0, line.size() - 1));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->shard.index, 3u);
    EXPECT_EQ(read->shard.count, 8u);
    EXPECT_EQ(read->input.file, written.input.file);
    EXPECT_TRUE(pimol::sameInput(read->input, written.input));
    EXPECT_EQ(read->options, written.options);
    // A part written before the aromaticity could be asked for reads as one without it.
    std::string older = line.substr(0, line.size() - 1);
    // The comma goes with the field, which leaves well-formed JSON. Should the text not be found,
    // erase gets npos and throws std::out_of_range, so a change in the field's spelling or place
    // shows here instead of the full line being tested again.
    older.erase(older.find("\"aromaticity\":true,"), std::string("\"aromaticity\":true,").size());
    std::optional<PartHeading> old = pimol::readHeading(older);
    ASSERT_TRUE(old);
    EXPECT_FALSE(old->options.aromaticity);

    std::string completion = pimol::completionLine({.shard = {.index = 3, .count = 8}, .records = 625, .refused = 2});
    EXPECT_EQ(completion, "{\"format\":2,\"part\":3,\"parts\":8,\"complete\":true,\"records\":625,\"refused\":2}\n");
    std::optional<PartCompletion> ended = pimol::readCompletion(completion.substr(0, completion.size() - 1));
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->records, 625u);
    EXPECT_EQ(ended->refused, 2u);
}

TEST(PartLines, AreNotTakenFromOtherLines) {
    // In order: a molecule's record, part 9 of 8, part 0 (parts count from 1), a negative size, a
    // checksum of 14 digits instead of 16, a number where true or false belongs, no screen
    // options, a missing last brace, a completion line, format 3 where 2 is written, and an empty
    // line.
    const char* notHeadings[] = {
        R"({"number":1,"line":1,"name":"benzene","smiles":"c1ccccc1","pi_atoms":6})",
        R"({"part":9,"parts":8,"input":{"file":"a","bytes":1,"crc64":"00ab00cd00ef0012"},"screen":{"pinet_route":false,"full":false,"indices":false,"parameters":"p"}})",
        R"({"part":0,"parts":8,"input":{"file":"a","bytes":1,"crc64":"00ab00cd00ef0012"},"screen":{"pinet_route":false,"full":false,"indices":false,"parameters":"p"}})",
        R"({"part":1,"parts":8,"input":{"file":"a","bytes":-1,"crc64":"00ab00cd00ef0012"},"screen":{"pinet_route":false,"full":false,"indices":false,"parameters":"p"}})",
        R"({"part":1,"parts":8,"input":{"file":"a","bytes":1,"crc64":"ab00cd00ef0012"},"screen":{"pinet_route":false,"full":false,"indices":false,"parameters":"p"}})",
        R"({"part":1,"parts":8,"input":{"file":"a","bytes":1,"crc64":"00ab00cd00ef0012"},"screen":{"pinet_route":0,"full":false,"indices":false,"parameters":"p"}})",
        R"({"part":1,"parts":8,"input":{"file":"a","bytes":1,"crc64":"00ab00cd00ef0012"}})",
        R"({"part":1,"parts":8,"input":{"file":"a","bytes":1,"crc64":"00ab00cd00ef0012"},"screen":{"pinet_route":false,"full":false,"indices":false,"parameters":"p"})",
        R"({"part":1,"parts":8,"complete":true,"records":5,"refused":0})",
        R"({"format":3,"part":1,"parts":8,"input":{"file":"a","bytes":1,"crc64":"00ab00cd00ef0012"},"screen":{"pinet_route":false,"full":false,"indices":false,"parameters":"p"}})",
        "",
    };
    for (const char* line : notHeadings) EXPECT_FALSE(pimol::readHeading(line)) << line;
    // In order: complete but false, 6 refused out of 5 records, a count written as 5.0, no refused
    // count, format 1, and a molecule's record. The last also has a "refused" field, but it holds
    // a reason in words, so the key alone doesn't make a completion line.
    const char* notCompletions[] = {
        R"({"part":1,"parts":8,"complete":false,"records":5,"refused":0})",
        R"({"part":1,"parts":8,"complete":true,"records":5,"refused":6})",
        R"({"part":1,"parts":8,"complete":true,"records":5.0,"refused":0})",
        R"({"part":1,"parts":8,"complete":true,"records":5})",
        R"({"format":1,"part":1,"parts":8,"complete":true,"records":5,"refused":0})",
        R"({"number":5,"line":5,"name":null,"smiles":"CC","refused":"no pi system"})",
    };
    for (const char* line : notCompletions) EXPECT_FALSE(pimol::readCompletion(line)) << line;
}

// ---- files read for where their records lie ------------------------------

TEST(PartFile, IsReadForItsLinesAndWhereItsRecordsLie) {
    pimoltest::ScratchDirectory folder("pimol-parts");
    std::string head = pimol::headingLine(heading(2, 4));
    std::string records = "{\"number\":7}\n{\"number\":8}\n";
    std::string end = pimol::completionLine({.shard = {.index = 2, .count = 4}, .records = 2, .refused = 0});
    // Texts are put together from the same heading, two records and completion line, then cut at
    // different places. A line counts only with its newline: the completion line short of that one
    // character isn't taken as a completion, nor is it counted as a third record.
    struct Case {
        const char* name;
        std::string text;
        bool heading, completion;
        // Whole record lines between heading and completion line. The torn piece of a record in
        // "cut in its records" adds nothing, so 2 stands.
        std::uint64_t records;
    } cases[] = {
        {"whole", head + records + end, true, true, 2},
        {"no records", head + end, true, true, 0},
        {"cut in its records", head + records + "{\"num", true, false, 2},
        {"cut in its completion line", head + records + end.substr(0, end.size() - 1), true, false, 2},
        {"heading alone", head, true, false, 0},
        {"cut in its heading", head.substr(0, 20), false, false, 0},
        {"empty", "", false, false, 0},
        {"records alone", records, false, false, 0},
    };
    for (const Case& c : cases) {
        std::string path = (folder.path / "part.jsonl").string();
        pimoltest::writeText(path, c.text);
        FoundFile found = pimol::readPartFile(path, false);
        EXPECT_EQ(found.heading.has_value(), c.heading) << c.name;
        EXPECT_EQ(found.completion.has_value(), c.completion) << c.name;
        // Without a heading nothing says where records would begin, so the count and the body's
        // limits are compared only for files that have one.
        if (!c.heading) continue;
        EXPECT_EQ(found.records, c.records) << c.name;
        if (c.completion) {
            // The body is a half-open byte range: it starts just after the heading's newline and
            // stops where the completion line starts. With no records the two offsets meet and the
            // text between them is empty.
            EXPECT_EQ(c.text.substr(found.bodyStart, found.bodyEnd - found.bodyStart), c.records ? records : "")
                << c.name;
        }
    }
}

// ---- the judgement of a folder -------------------------------------------

// A whole part of `count` with `records` records, changed at `modified`.
FoundFile wholePart(std::uint64_t index, std::uint64_t count, std::int64_t modified = 1, std::uint64_t bytes = 1000) {
    FoundFile file;
    // The five fixed zeros and the index make the six-digit names expected below, so the index has
    // to stay under 10.
    file.path = "results/part-00000" + std::to_string(index) + ".jsonl";
    file.heading = heading(index, count, bytes);
    // Odd parts refuse one molecule and even parts none, so a screen of four parts sums to 1 + 0 +
    // 1 + 0 = 2.
    file.completion = PartCompletion{.shard = {.index = index, .count = count}, .records = 10, .refused = index % 2};
    // Must equal the completion line's count: a difference is itself a problem, which the "records
    // lost" case makes by setting 9.
    file.records = 10;
    file.modified = modified;
    return file;
}

// Works on its own copy, so the whole part it is made from stays as it was. The heading is kept,
// which lets the plan say which part was stopped.
FoundFile unfinished(FoundFile file) {
    file.path += ".partial";
    file.unfinished = true;
    file.completion.reset();
    return file;
}

// All parts get the same modification time, 1. The cases below use 0 for a file older than the
// screen and 2 for one newer.
std::vector<FoundFile> wholeScreen(std::uint64_t count) {
    std::vector<FoundFile> files;
    for (std::uint64_t index = 1; index <= count; ++index) files.push_back(wholePart(index, count));
    return files;
}

// Each line gets its newline, the last one too, so an empty list gives "" and one comparison
// covers the wording, number and order of the lines.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

TEST(MergePlan, TakesAWholeScreenInTheOrderOfItsParts) {
    std::vector<FoundFile> files = wholeScreen(4);
    // The files now come as parts 3, 2, 1, 4, so the plan has to sort them by part number.
    std::swap(files[0], files[2]);
    files.push_back(unfinished(wholePart(3, 4)));  // a rerun of part 3, stopped: the whole part stands
    MergePlan plan = pimol::planMerge("results", files, {});
    EXPECT_EQ(joined(plan.problems), "");
    ASSERT_EQ(plan.parts.size(), 4u);
    for (std::uint64_t index = 1; index <= 4; ++index) EXPECT_EQ(plan.parts[index - 1]->heading->shard.index, index);
    EXPECT_EQ(plan.refused, 2u);  // parts 1 and 3 refused a molecule each
    // A stopped rerun beside its whole part is only a note, not a problem, so the plan still holds
    // all four parts.
    EXPECT_EQ(joined(plan.notes),
              "results/part-000003.jsonl.partial: left aside: results/part-000003.jsonl holds its part whole\n");
}

TEST(MergePlan, NamesEveryPartThatIsNotThere) {
    // The position counts from 0 while parts count from 1: without(wholeScreen(4), 2) takes out
    // part 3.
    auto without = [](std::vector<FoundFile> files, std::size_t at) {
        files.erase(files.begin() + static_cast<std::ptrdiff_t>(at));
        return files;
    };
    auto with = [](std::vector<FoundFile> files, FoundFile more) {
        files.push_back(std::move(more));
        return files;
    };
    // Takes either one file or a whole list, by value, and hands back the altered copy, so cases
    // don't affect each other.
    auto changed = [](auto file, auto change) {
        change(file);
        return file;
    };
    // Only the number of parts is fixed. It outranks the files: four parts are wanted even when a
    // newer file says 3, or when all the files agree on 2.
    MergeExpectation fourParts{.parts = 4, .input = std::nullopt};
    // Differs from the files' input in size and checksum and leaves the number of parts open. The
    // checksum 5 must be printed padded to 16 digits.
    MergeExpectation otherLibrary{.parts = std::nullopt, .input = pimol::ScreenedInput{.file = "new.smi", .bytes = 1001, .crc64 = 5}};
    FoundFile notAPart;
    notAPart.path = "results/notes.jsonl";
    // With nothing expected, the most recently modified part sets the screen's number of parts,
    // library and options. A file that disagrees is stale, and its part is then also missing
    // unless another file holds it: the stale part 1 of 3 brings no missing line, since part 1 of
    // 2 is there.
    struct Case {
        const char* name;
        std::vector<FoundFile> files;
        MergeExpectation expected;
        // The whole text expected, in order. A stopped file with a heading is named in its part's
        // missing line; one without a heading can't be tied to a part and gets a line of its own.
        std::string problems;
    } cases[] = {
        {"a part missing", without(wholeScreen(4), 2), {}, "part 3 of 4 is missing\n"},
        {"a part stopped",
         with(without(wholeScreen(4), 2), unfinished(wholePart(3, 4))),
         {},
         "part 3 of 4 is missing: results/part-000003.jsonl.partial did not end (its task was stopped, or is still "
         "running)\n"},
        {"a part stopped before its heading",
         with(without(wholeScreen(2), 1), changed(unfinished(wholePart(2, 2)), [](FoundFile& f) { f.heading.reset(); })),
         {},
         "part 2 of 2 is missing\nresults/part-000002.jsonl.partial: did not end (its task was stopped, or is still "
         "running)\n"},
        {"a whole file without its completion line",
         with(without(wholeScreen(2), 1), changed(wholePart(2, 2), [](FoundFile& f) { f.completion.reset(); })),
         {},
         "results/part-000002.jsonl: part 2 of 2 did not end (its task was stopped, or is still running)\n"
         "part 2 of 2 is missing\n"},
        {"records lost",
         changed(wholeScreen(2), [](std::vector<FoundFile>& f) { f[1].records = 9; }),
         {},
         "results/part-000002.jsonl: holds 9 records, but its completion line counts 10\npart 2 of 2 is missing\n"},
        {"parts left from a screen in more parts",
         with(with(wholeScreen(2), wholePart(3, 3, 0)), changed(wholePart(1, 3, 0), [](FoundFile& f) {
             // Renamed so that it doesn't share a path with part 1 of 2. It is added after part 3
             // of 3 yet reported before it, so problems don't follow the order in which files are
             // given.
             f.path = "results/old-1.jsonl";
         })),
         {},
         "results/old-1.jsonl: stale: part 1 of a screen in 3 parts, not 2\n"
         "results/part-000003.jsonl: stale: part 3 of a screen in 3 parts, not 2\n"},
        {"the newest part sets the screen",
         with(wholeScreen(2), wholePart(3, 3, 2)),
         {},
         "results/part-000001.jsonl: stale: part 1 of a screen in 2 parts, not 3\npart 1 of 3 is missing\n"
         "results/part-000002.jsonl: stale: part 2 of a screen in 2 parts, not 3\npart 2 of 3 is missing\n"},
        {"the number expected sets it",
         with(wholeScreen(4), wholePart(3, 3, 2)),
         fourParts,
         "results/part-000003.jsonl: stale: part 3 of a screen in 3 parts, not 4\n"},
        {"no part of the number expected",
         wholeScreen(2),
         fourParts,
         "results/part-000001.jsonl: stale: part 1 of a screen in 2 parts, not 4\npart 1 of 4 is missing\n"
         "results/part-000002.jsonl: stale: part 2 of a screen in 2 parts, not 4\npart 2 of 4 is missing\n"
         "part 3 of 4 is missing\npart 4 of 4 is missing\n"},
        {"a part of the library before it changed",
         changed(wholeScreen(2), [](std::vector<FoundFile>& f) {
             f[0].heading->input.bytes = 999;
             // The older time leaves part 2 as the newest, so its library of 1000 bytes sets the
             // screen and the part of 999 bytes is the stale one.
             f[0].modified = 0;
         }),
         {},
         "results/part-000001.jsonl: stale: part 1 of a screen of /data/library \"one\".smi (999 bytes, checksum "
         "00ab00cd00ef0012), not of /data/library \"one\".smi (1000 bytes, checksum 00ab00cd00ef0012)\n"
         "part 1 of 2 is missing\n"},
        {"not of the library expected",
         wholeScreen(1),
         otherLibrary,
         "results/part-000001.jsonl: stale: part 1 of a screen of /data/library \"one\".smi (1000 bytes, checksum "
         "00ab00cd00ef0012), not of new.smi (1001 bytes, checksum 0000000000000005)\npart 1 of 1 is missing\n"},
        {"screened with other options",
         changed(wholeScreen(2), [](std::vector<FoundFile>& f) {
             f[0].heading->options.full = false;
             // Again part 2 must be the newest, so that its options, with --full, are the ones
             // part 1 is measured against.
             f[0].modified = 0;
         }),
         {},
         "results/part-000001.jsonl: stale: part 1 of a screen with --parameters streitwieser, not --full "
         "--parameters streitwieser\npart 1 of 2 is missing\n"},
        {"a part twice",
         with(wholeScreen(2), changed(wholePart(2, 2), [](FoundFile& f) { f.path = "results/copy.jsonl"; })),
         {},
         "part 2 of 2 is in 2 files: results/part-000002.jsonl and results/copy.jsonl\n"},
        {"a file that is not a part", with(wholeScreen(1), notAPart), {},
         "results/notes.jsonl: not a part of a screen: its first line is not a part's heading, which pimol screen "
         "--for-merge writes\n"},
        {"nothing at all", {}, {}, "results: holds no part of a screen (files named *.jsonl that pimol screen "
                                   "--for-merge wrote)\n"},
        {"nothing, 2 parts expected", {}, MergeExpectation{.parts = 2, .input = std::nullopt},
         "part 1 of 2 is missing\npart 2 of 2 is missing\n"},
    };
    for (const Case& c : cases) {
        MergePlan plan = pimol::planMerge("results", c.files, c.expected);
        EXPECT_EQ(joined(plan.problems), c.problems) << c.name;
        // Each case above has at least one problem, and one is enough to leave the plan without
        // parts, even those that were found whole: a screen is merged entire or not at all.
        EXPECT_TRUE(plan.parts.empty()) << c.name;
    }
}

}  // namespace
