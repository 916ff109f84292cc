/*
 * The molecule files a screen reads, one record at a time: a SMILES file (one
 * molecule a line, an optional name after white space, `#` comment lines) or
 * an SDF (records ended by `$$$$` lines, the name on each record's title line).
 *
 * The reader only cuts the text into records; parsing a record into a
 * molecule is left to whoever takes it, so that it can happen on many threads.
 * It holds one buffer of input and the record being cut, and no record is
 * allowed to grow past MAX_ENTRY_BYTES, so memory stays bounded whatever the
 * length of the file or of one of its lines.
 *
 * A reader given a share of the file (one part of a sharded screen) returns
 * only the records that start in it. The records before it are still cut,
 * so that the numbers and lines of those it returns are the whole file's,
 * but nothing of them is kept; the input ends at the first record past it.
 */
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "pimol/screen/shard.h"

namespace pimol {

// A molecule's text: a SMILES line, an SDF record, or (from Python) an RDKit
// molecule's binary pickle.
enum class ScreenFormat { Smiles, Sdf, Pickle };

// The longest SMILES line or SDF record taken whole; a longer one is skipped
// and becomes a refusal, never a buffer as long as the file.
constexpr std::size_t MAX_ENTRY_BYTES = 1 << 20;

// One molecule as it stands in the file.
struct ScreenEntry {
    std::uint64_t number = 0;  // 1-based position among the file's molecules
    std::uint64_t line = 0;    // the line of the file where it starts
    ScreenFormat format = ScreenFormat::Smiles;
    std::string text;          // the SMILES as read, the SDF record without its $$$$ line, or the pickle
    std::string name;          // the name on the line, or the title line; may be empty
    std::string fault;         // why the record could not be taken whole, or empty
    std::uint64_t endOffset = 0;  // bytes of the file up to the end of this record
};

// Fills in a SMILES line's `text` and `name` from the line, as a SMILES file's
// line is read: the SMILES, and after white space the name.
void takeSmilesLine(std::string_view line, ScreenEntry& entry);

// SMILES for files named *.sdf or *.sd (any case): SDF; everything else is SMILES.
ScreenFormat formatOfPath(std::string_view path);

// Reads records from an open file descriptor, which it does not close.
class ScreenReader {
public:
    // `interrupted`, when given, makes a read that a signal breaks off end the
    // input instead of waiting on (a terminal or a pipe can block for ever).
    // `share` gives the bytes, counted from where the descriptor stands, that
    // the records returned start in.
    ScreenReader(int descriptor, ScreenFormat format, const std::atomic<bool>* interrupted = nullptr,
                 ByteShare share = {});

    // The next record, or nothing at the end of the input. Throws
    // std::system_error when the file cannot be read.
    std::optional<ScreenEntry> next();

    // True when the next record is not whole in the buffer and the input has
    // nothing more to give at once: a pipe or a terminal whose writer is
    // slower than the screen. A regular file never waits.
    bool wouldWait() const;

    // Bytes of the file taken so far, up to the end of the last record returned.
    std::uint64_t bytesRead() const { return consumed_; }

private:
    enum class LineEnd { Complete, TooLong, EndOfInput };

    LineEnd readLine(std::string& line, std::size_t room);
    bool fill();
    std::optional<ScreenEntry> nextSmiles();
    std::optional<ScreenEntry> nextSdf();
    std::optional<ScreenEntry> readSdfRecord(bool keep);

    int descriptor_;
    ScreenFormat format_;
    const std::atomic<bool>* interrupted_;
    ByteShare share_;
    bool pastShare_ = false;  // a record past the share was met: the input ends there
    std::string buffer_;
    std::size_t position_ = 0;
    std::size_t filled_ = 0;
    bool ended_ = false;
    std::uint64_t consumed_ = 0;
    std::uint64_t lineNumber_ = 0;
    std::uint64_t entries_ = 0;
};

}  // namespace pimol
