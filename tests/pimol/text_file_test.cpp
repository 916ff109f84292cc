// Reading an input file whole within its bounds: a file of exactly the bound's
// bytes and a line of exactly its length are read, a byte more of either is
// refused, also where the line runs across the reader's blocks of 64 KiB.
#include <gtest/gtest.h>

#include "pimol/common/refusal.h"
#include "pimol/common/text_file.h"
#include "pimol/molecule/parameters.h"
#include "tests/pimol/test_files.h"

namespace {

// `count` lines of `length` bytes, each with its line feed.
std::string lines(std::size_t count, std::size_t length) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += std::string(length, 'x') + "\n";
    return text;
}

TEST(TextFile, ReadsUpToItsBoundsAndRefusesAByteMore) {
    const pimol::TextBounds bounds = pimol::PARAMETER_TABLE_BOUNDS;
    const std::size_t fullLines = bounds.bytes / (bounds.lineBytes + 1);
    const std::string filled = lines(fullLines, bounds.lineBytes);
    const std::string head = lines(65, 1000);  // 65,065 bytes: the next line runs past 65,536
    const struct {
        const char* label;
        std::string text;
        std::string refusal;  // the reason, or empty when the file is read
    } cases[] = {
        {"the most bytes", filled + std::string(bounds.bytes - filled.size(), 'x'), ""},
        {"a byte more", filled + std::string(bounds.bytes - filled.size() + 1, 'x'),
         "longer than " + std::to_string(bounds.bytes) + " bytes"},
        {"the longest line across two blocks", head + std::string(bounds.lineBytes, 'y') + "\n", ""},
        {"a byte longer", head + std::string(bounds.lineBytes + 1, 'y') + "\n",
         "line 66 is longer than " + std::to_string(bounds.lineBytes) + " bytes"},
        {"the longest last line, without its line feed", head + std::string(bounds.lineBytes, 'y'), ""},
        {"an empty file", "", ""},
    };
    pimoltest::ScratchDirectory folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string path = (folder.path / "table.tsv").string();
        pimoltest::writeText(path, c.text);
        try {
            EXPECT_EQ(pimol::readTextFile(path, bounds, "parameter table"), c.text);
            EXPECT_EQ(c.refusal, "");
        } catch (const pimol::Refusal& refusal) {
            EXPECT_EQ(refusal.subject, "parameter table " + path);
            EXPECT_EQ(refusal.reason, c.refusal);
        }
    }
}

}  // namespace
