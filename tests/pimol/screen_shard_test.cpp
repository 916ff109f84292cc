// The parts of a sharded screen: K/N read and checked, the bytes each part
// starts its records in, SMILES parts against GNU split's own, and the parts
// of SMILES files and SDFs, read one after the other, against the whole file.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "pimol/screen/input.h"
#include "pimol/screen/shard.h"

namespace {

using pimol::ByteShare;
using pimol::MAX_ENTRY_BYTES;
using pimol::ScreenEntry;
using pimol::ScreenFormat;
using pimol::ScreenReader;
using pimol::Shard;

// A temporary file holding `text`, closed and removed when it goes.
struct TemporaryFile {
    explicit TemporaryFile(const std::string& text) : stream(std::tmpfile(), &std::fclose) {
        std::fwrite(text.data(), 1, text.size(), stream.get());
        std::fflush(stream.get());
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream;
};

std::vector<ScreenEntry> readShare(ScreenFormat format, const std::string& text, ByteShare share) {
    TemporaryFile file(text);
    std::rewind(file.stream.get());
    ScreenReader reader(fileno(file.stream.get()), format, nullptr, share);
    std::vector<ScreenEntry> entries;
    while (std::optional<ScreenEntry> entry = reader.next()) entries.push_back(std::move(*entry));
    return entries;
}

std::vector<ScreenEntry> readPart(ScreenFormat format, const std::string& text, Shard shard) {
    return readShare(format, text, pimol::shareOf(shard, text.size()));
}

// What `split -n l/K/N` writes for `text`.
std::string splitPart(const std::string& text, Shard shard) {
    TemporaryFile file(text);
    std::string command = "split -n l/" + std::to_string(shard.index) + "/" + std::to_string(shard.count) +
                          " /dev/fd/" + std::to_string(fileno(file.stream.get()));
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> pipe(::popen(command.c_str(), "r"), &::pclose);
    std::string part;
    char chunk[4096];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe.get())) > 0;) part.append(chunk, got);
    return part;
}

void expectSameEntry(const ScreenEntry& got, const ScreenEntry& want) {
    EXPECT_EQ(got.number, want.number);
    EXPECT_EQ(got.line, want.line);
    EXPECT_EQ(got.text, want.text);
    EXPECT_EQ(got.name, want.name);
    EXPECT_EQ(got.fault, want.fault);
}

TEST(ScreenShard, ReadsKOfN) {
    const std::pair<std::string, std::optional<Shard>> cases[] = {
        {"1/1", Shard{1, 1}}, {"3/7", Shard{3, 7}}, {"7/7", Shard{7, 7}},
        {"0/3", {}}, {"4/3", {}}, {"1/0", {}}, {"3", {}}, {"/3", {}}, {"1/", {}}, {"-1/3", {}},
        {"1/3x", {}}, {" 1/3", {}}, {"1/3/5", {}}, {"1.0/3", {}}, {"99999999999999999999/1", {}},
    };
    for (const auto& [text, want] : cases) {
        std::optional<Shard> got = pimol::parseShard(text);
        ASSERT_EQ(got.has_value(), want.has_value()) << text;
        if (got) {
            EXPECT_EQ(std::pair(got->index, got->count), std::pair(want->index, want->count)) << text;
        }
    }
}

TEST(ScreenShard, PartsAreSplitsBytesCounts) {
    constexpr std::uint64_t OPEN = ByteShare{}.end;
    // 10 bytes in 3 parts: 3 bytes each, the last taking the rest; a file
    // shorter than its parts: a byte each.
    const struct {
        Shard shard;
        std::uint64_t bytes, first, end;
    } cases[] = {
        {{1, 1}, 10, 0, OPEN}, {{1, 3}, 10, 0, 3}, {{2, 3}, 10, 3, 6}, {{3, 3}, 10, 6, OPEN},
        {{2, 5}, 2, 1, 2},     {{5, 5}, 2, 4, OPEN}, {{1, 2}, 0, 0, 1},
    };
    for (const auto& c : cases) {
        ByteShare share = pimol::shareOf(c.shard, c.bytes);
        EXPECT_EQ(std::pair(share.first, share.end), std::pair(c.first, c.end))
            << c.shard.index << "/" << c.shard.count << " of " << c.bytes << " bytes";
    }
}

// SMILES lines of many lengths, with comments, blank lines and a line too
// long to keep, so that the cuts fall at every kind of place.
std::string smilesFile() {
    std::string file = "\xEF\xBB\xBF# a library\n";
    for (int i = 0; i < 60; ++i) {
        file += std::string(1 + i % 7, 'C') + "=O name" + std::to_string(i) + "\n";
        if (i % 9 == 0) file += "\n";
        if (i % 13 == 0) file += "# comment " + std::string(static_cast<std::size_t>(i), '-') + "\n";
        if (i == 40) file += std::string(MAX_ENTRY_BYTES + 5, 'c') + "\n";
    }
    return file + "C#N last";  // no line feed at the end
}

TEST(ScreenShard, SmilesPartsHoldTheMoleculesOfSplitsParts) {
    std::string file = smilesFile();
    for (std::uint64_t count : {1, 3, 7, 64}) {
        for (std::uint64_t index = 1; index <= count; ++index) {
            Shard shard{index, count};
            SCOPED_TRACE("part " + std::to_string(index) + "/" + std::to_string(count));
            std::vector<ScreenEntry> ours = readPart(ScreenFormat::Smiles, file, shard);
            std::vector<ScreenEntry> splits = readShare(ScreenFormat::Smiles, splitPart(file, shard), {});
            ASSERT_EQ(ours.size(), splits.size());
            for (std::size_t i = 0; i < ours.size(); ++i) {
                EXPECT_EQ(ours[i].text, splits[i].text);
                EXPECT_EQ(ours[i].name, splits[i].name);
                EXPECT_EQ(ours[i].fault, splits[i].fault);
            }
        }
    }
}

std::string molBlock(const std::string& title, const std::string& properties = "") {
    return title + "\n  made by hand\n\n  2  1  0  0  0  0  0  0  0  0999 V2000\n"
                   "    0.0000    0.0000    0.0000 C   0  0\n    1.3000    0.0000    0.0000 C   0  0\n"
                   "  1  2  2  0\nM  END\n" + properties + "$$$$\n";
}

// Records of an SDF of which one is long, its property lines taking more
// than a third of the file, so that the cuts of 3 and 7 parts fall inside it;
// another is too long to keep.
std::string sdfFile() {
    std::string file;
    for (int i = 1; i <= 5; ++i) file += molBlock("small " + std::to_string(i));
    std::string notes;
    while (notes.size() < 3 * MAX_ENTRY_BYTES / 4) notes += "> <note>\n" + std::string(70, 'x') + "\n\n";
    file += molBlock("long", notes);
    for (int i = 6; i <= 8; ++i) file += molBlock("small " + std::to_string(i));
    file += molBlock("too long", notes + notes);
    return file + molBlock("last") + "\n";
}

TEST(ScreenShard, PartsOneAfterTheOtherAreTheWholeFile) {
    const std::pair<ScreenFormat, std::string> files[] = {{ScreenFormat::Smiles, smilesFile()},
                                                          {ScreenFormat::Sdf, sdfFile()}};
    for (const auto& [format, file] : files) {
        std::vector<ScreenEntry> whole = readShare(format, file, {});
        for (std::uint64_t count : {1, 3, 7}) {
            std::vector<ScreenEntry> parts;
            for (std::uint64_t index = 1; index <= count; ++index)
                for (ScreenEntry& entry : readPart(format, file, {index, count})) parts.push_back(std::move(entry));
            SCOPED_TRACE((format == ScreenFormat::Sdf ? "SDF in " : "SMILES in ") + std::to_string(count) + " parts");
            ASSERT_EQ(parts.size(), whole.size());
            for (std::size_t i = 0; i < parts.size(); ++i) expectSameEntry(parts[i], whole[i]);
        }
    }
}

TEST(ScreenShard, ACutInsideALongSdfRecordLeavesItWholeInOnePart) {
    std::string file = sdfFile();
    std::size_t longStart = file.find("long\n");
    std::size_t longEnd = file.find("$$$$\n", longStart) + 5;
    for (std::uint64_t count : {3, 7}) {
        std::uint64_t partBytes = file.size() / count;
        std::uint64_t firstCut = (longStart / partBytes + 1) * partBytes;
        ASSERT_LT(firstCut, longEnd) << "no cut falls inside the long record";
        // The record starts in part longStart / partBytes + 1; the parts whose
        // bytes it runs on into have no record start and are empty.
        for (std::uint64_t index = 1; index <= count; ++index) {
            std::vector<ScreenEntry> part = readPart(ScreenFormat::Sdf, file, {index, count});
            bool holdsLong = false;
            for (const ScreenEntry& entry : part) holdsLong |= entry.name == "long";
            EXPECT_EQ(holdsLong, index == longStart / partBytes + 1) << index << "/" << count;
            bool bytesAllInsideLong = (index - 1) * partBytes > longStart && index * partBytes <= longEnd;
            if (bytesAllInsideLong && index < count) {
                EXPECT_TRUE(part.empty()) << index << "/" << count;
            }
        }
    }
}

// Two records of the same length: the cut is where the second starts, so
// that record, and it alone, starts the second part (in a SMILES file, as
// split puts a line starting at the cut).
TEST(ScreenShard, ARecordStartingAtTheCutOpensTheNextPart) {
    const std::pair<ScreenFormat, std::string> files[] = {
        {ScreenFormat::Sdf, molBlock("first") + molBlock("other")}, {ScreenFormat::Smiles, "C=O one\nC=S two\n"}};
    for (const auto& [format, file] : files) {
        std::vector<ScreenEntry> first = readPart(format, file, {1, 2});
        std::vector<ScreenEntry> second = readPart(format, file, {2, 2});
        ASSERT_EQ(first.size(), 1u) << file;
        ASSERT_EQ(second.size(), 1u) << file;
        EXPECT_EQ(second[0].number, 2u);
        if (format == ScreenFormat::Smiles) {
            EXPECT_EQ(splitPart(file, {2, 2}), "C=S two\n");
        }
    }
}

// A `$$$$` line is the end of a record wherever it falls, so that a part
// cut just after one is the same records the whole file has there: in a
// record filled up to a few bytes of its limit too.
TEST(ScreenShard, ARecordEndNearTheLimitEndsTheRecord) {
    std::string head = "near the limit\n";
    std::string filler = std::string(MAX_ENTRY_BYTES - head.size() - 3, 'x') + "\n";
    std::string file = head + filler + "$$$$\n" + molBlock("next");
    std::vector<ScreenEntry> entries = readShare(ScreenFormat::Sdf, file, {});
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].fault, "");
    EXPECT_EQ(entries[1].name, "next");
    EXPECT_EQ(entries[1].line, 4u);
}

}  // namespace
