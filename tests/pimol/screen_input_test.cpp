// Cutting SMILES files and SDFs into records, from real file descriptors.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "pimol/screen/input.h"

namespace {

using pimol::MAX_ENTRY_BYTES;
using pimol::ScreenEntry;
using pimol::ScreenFormat;
using pimol::ScreenReader;

// Runs a table of small SMILES files and SDFs through a ScreenReader and checks the records it
// cuts from them. Each case is written to a temporary file and read back through its descriptor
// until the reader has no more to give; the entries are then compared one by one with the expected
// line, text, name and fault. The cases lean on the reader's size limit, MAX_ENTRY_BYTES, from
// both sides. A last test checks how a path decides the format.
struct Expected {
    std::uint64_t line;
    std::string text;  // for an SDF only its first line is checked, and only when given
    std::string name;
    // Only whether the reader reports a fault is compared, not its wording.
    bool fault = false;
};

struct ReaderCase {
    std::string label;
    ScreenFormat format;
    std::string file;
    std::vector<Expected> entries;
};

// Reads the whole of `file` through a temporary file's descriptor.
std::vector<ScreenEntry> readAll(ScreenFormat format, const std::string& file, std::uint64_t& bytesRead) {
    std::FILE* stream = std::tmpfile();
    std::fwrite(file.data(), 1, file.size(), stream);
    // The reader takes bytes from the descriptor and can't see stdio's buffer, so the text must be
    // flushed to the file first, and the offset, left at the end by the writing, put back to the
    // start.
    std::fflush(stream);
    std::rewind(stream);
    ScreenReader reader(fileno(stream), format);
    std::vector<ScreenEntry> entries;
    while (std::optional<ScreenEntry> entry = reader.next()) entries.push_back(std::move(*entry));
    // Taken once the loop has drained the reader, so that it can be compared with the size of the
    // whole file.
    bytesRead = reader.bytesRead();
    std::fclose(stream);
    return entries;
}

std::string molBlock(const std::string& title) {
    return title + "\n  made by hand\n\n  2  1  0  0  0  0  0  0  0  0999 V2000\n"
                   "    0.0000    0.0000    0.0000 C   0  0\n    1.3000    0.0000    0.0000 C   0  0\n"
                   "  1  2  2  0\nM  END\n";
}

// Must stand above CASES, which copies it while the file's globals are initialised in order.
const std::string LONG_LINE(MAX_ENTRY_BYTES + 70000, 'C');

// An SDF record of `bytes` bytes, its end line not counted: a mol block and a line of filler.
std::string sdfRecordOf(std::size_t bytes, const std::string& title) {
    std::string block = molBlock(title);
    // The 1 taken off is the filler's own line feed. `bytes` must exceed the block's size, or the
    // unsigned subtraction wraps round.
    return block + std::string(bytes - block.size() - 1, 'x') + "\n$$$$\n";
}

const ReaderCase CASES[] = {
    {"names, comments and blank lines", ScreenFormat::Smiles,
     "# a library\n\nc1ccccc1 benzene\n   \n  C=CC=O   acrolein (propenal)  \nC#N\n\t# indented comment\n",
     {{3, "c1ccccc1", "benzene"}, {5, "C=CC=O", "acrolein (propenal)"}, {6, "C#N", ""}}},
    {"byte-order mark, tab before the name, CRLF ends, no final line feed", ScreenFormat::Smiles,
     "\xEF\xBB\xBF" "C=C\tethylene\r\nc1ccncc1",
     {{1, "C=C", "ethylene"}, {2, "c1ccncc1", ""}}},
    {"a line too long is skipped, not kept", ScreenFormat::Smiles, LONG_LINE + " huge\nC=C after\n",
     {{1, "", "", true}, {2, "C=C", "after"}}},
    {"SDF titles, and a last record without its end line", ScreenFormat::Sdf,
     molBlock("ethylene") + "$$$$\n" + molBlock("") + "> <note>\nfine\n\n$$$$\r\n" + molBlock("  third one "),
     {{1, "ethylene", "ethylene"}, {10, "", ""}, {22, "  third one ", "third one"}}},
    {"SDF blank lines after the last record", ScreenFormat::Sdf, molBlock("only") + "$$$$\n\n\n",
     {{1, "only", "only"}}},
    {"SMILES lines of the longest length and one byte more", ScreenFormat::Smiles,
     std::string(MAX_ENTRY_BYTES, 'C') + "\n" + std::string(MAX_ENTRY_BYTES + 1, 'C') + "\nC=C\n",
     {{1, std::string(MAX_ENTRY_BYTES, 'C'), ""}, {2, "", "", true}, {3, "C=C", ""}}},
    {"SDF records of the longest size and one byte more", ScreenFormat::Sdf,
     sdfRecordOf(MAX_ENTRY_BYTES, "edge") + sdfRecordOf(MAX_ENTRY_BYTES + 1, "over") + molBlock("small") + "$$$$\n",
     {{1, "edge", "edge"}, {11, "", "over", true}, {21, "small", "small"}}},
    {"SDF record too long, then a good one", ScreenFormat::Sdf,
     "big\n" + LONG_LINE + "\n$$$$\n" + molBlock("small") + "$$$$\n", {{1, "", "big", true}, {4, "small", "small"}}},
};

TEST(ScreenInput, CutsFilesIntoRecords) {
    for (const ReaderCase& c : CASES) {
        std::uint64_t bytesRead = 0;
        std::vector<ScreenEntry> entries = readAll(c.format, c.file, bytesRead);
        EXPECT_EQ(bytesRead, c.file.size()) << c.label;
        // Stops here on a mismatch, as the loop below indexes both lists together.
        ASSERT_EQ(entries.size(), c.entries.size()) << c.label;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const ScreenEntry& got = entries[i];
            const Expected& want = c.entries[i];
            SCOPED_TRACE(c.label + ", record " + std::to_string(i + 1));
            // A record with a fault still takes a number.
            EXPECT_EQ(got.number, i + 1);
            EXPECT_EQ(got.line, want.line);
            EXPECT_EQ(got.name, want.name);
            EXPECT_EQ(!got.fault.empty(), want.fault) << got.fault;
            EXPECT_LE(got.text.size(), MAX_ENTRY_BYTES);
            if (c.format == ScreenFormat::Smiles) {
                EXPECT_EQ(got.text, want.text);
            } else if (!want.fault) {
                // The title line keeps its spaces in the text, while the name is trimmed: "  third
                // one " gives "third one".
                EXPECT_EQ(got.text.substr(0, got.text.find('\n')), want.text);
                EXPECT_NE(got.text.find("M  END\n"), std::string::npos);
            }
        }
    }
}

// Only an ending on the last path component counts, in either case; a bare "sdf", a directory
// named a.sdf and "-" all mean SMILES.
TEST(ScreenInput, FormatComesFromTheFileName) {
    const std::pair<std::string, ScreenFormat> cases[] = {
        {"library.sdf", ScreenFormat::Sdf},  {"LIB.SD", ScreenFormat::Sdf},    {"dyes.smi", ScreenFormat::Smiles},
        {"sdf", ScreenFormat::Smiles},       {"a.sdf/list", ScreenFormat::Smiles}, {"-", ScreenFormat::Smiles},
    };
    for (const auto& [path, format] : cases) EXPECT_EQ(pimol::formatOfPath(path), format) << path;
}

}  // namespace
