/*
 * Cutting a molecule file into records. Both formats are read line by line
 * from one buffer refilled with read(2); a line or record past its room is
 * consumed to its end without being kept, so no input can make the reader
 * hold more than one buffer and one record of at most MAX_ENTRY_BYTES.
 */
#include "pimol/screen/input.h"

#include "pimol/molecule/molecule_text.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace pimol {

namespace {

constexpr std::size_t BUFFER_BYTES = 1 << 16;
constexpr std::string_view SDF_RECORD_END = "$$$$";
// The longest line that can end an SDF record: `$$$$` with a few blanks about it.
constexpr std::size_t RECORD_END_LINE_BYTES = SDF_RECORD_END.size() + 8;
constexpr std::string_view BLANKS = " \t\r\v\f";
constexpr std::string_view UTF8_BYTE_ORDER_MARK = "\xEF\xBB\xBF";

std::string_view trimmed(std::string_view text) {
    std::size_t first = text.find_first_not_of(BLANKS);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(BLANKS) - first + 1);
}

std::string tooLongFault(std::string_view what) {
    return std::string(what) + " longer than " + std::to_string(MAX_ENTRY_BYTES) + " bytes";
}

}  // namespace

ScreenFormat formatOfPath(std::string_view path) {
    std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos) return ScreenFormat::Smiles;
    std::string extension(path.substr(dot + 1));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == "sdf" || extension == "sd" ? ScreenFormat::Sdf : ScreenFormat::Smiles;
}

ScreenReader::ScreenReader(int descriptor, ScreenFormat format, const std::atomic<bool>* interrupted,
                           ByteShare share)
    : descriptor_(descriptor), format_(format), interrupted_(interrupted), share_(share),
      buffer_(BUFFER_BYTES, '\0') {}

std::optional<ScreenEntry> ScreenReader::next() {
    if (pastShare_) return std::nullopt;
    std::optional<ScreenEntry> entry = format_ == ScreenFormat::Smiles ? nextSmiles() : nextSdf();
    if (entry) entry->endOffset = consumed_;
    return entry;
}

bool ScreenReader::wouldWait() const {
    if (ended_ || pastShare_) return false;
    std::string_view unread(buffer_.data() + position_, filled_ - position_);
    if (unread.find(format_ == ScreenFormat::Smiles ? "\n" : SDF_RECORD_END) != std::string_view::npos) return false;
    pollfd input{.fd = descriptor_, .events = POLLIN, .revents = 0};
    return ::poll(&input, 1, 0) == 0;
}

// Refills the buffer; false at the end of the input (or when a signal the
// caller watches for broke the read off).
bool ScreenReader::fill() {
    if (ended_) return false;
    for (;;) {
        ssize_t got = ::read(descriptor_, buffer_.data(), buffer_.size());
        if (got > 0) {
            position_ = 0;
            filled_ = static_cast<std::size_t>(got);
            return true;
        }
        if (got == 0) break;
        if (errno != EINTR) throw std::system_error(errno, std::generic_category(), "cannot read the molecule file");
        if (interrupted_ && interrupted_->load()) break;
    }
    ended_ = true;
    return false;
}

// Appends the next line, without its line feed, to `line` while it fits in
// `room` bytes, and consumes the rest of a longer line unkept.
ScreenReader::LineEnd ScreenReader::readLine(std::string& line, std::size_t room) {
    bool any = false;
    bool tooLong = false;
    for (;;) {
        if (position_ == filled_ && !fill()) break;
        any = true;
        const char* start = buffer_.data() + position_;
        std::size_t available = filled_ - position_;
        const char* feed = static_cast<const char*>(std::memchr(start, '\n', available));
        std::size_t length = feed ? static_cast<std::size_t>(feed - start) : available;
        if (!tooLong && length <= room) {
            line.append(start, length);
            room -= length;
        } else {
            tooLong = true;
        }
        std::size_t taken = length + (feed ? 1 : 0);
        position_ += taken;
        consumed_ += taken;
        if (feed) break;
    }
    if (!any) return LineEnd::EndOfInput;
    // A file saved by a spreadsheet or a Windows editor may open with a byte-order mark.
    if (++lineNumber_ == 1 && line.starts_with(UTF8_BYTE_ORDER_MARK)) line.erase(0, UTF8_BYTE_ORDER_MARK.size());
    return tooLong ? LineEnd::TooLong : LineEnd::Complete;
}

// A SMILES line: the SMILES up to the first blank, the name after it. Blank
// lines and lines whose first character past the blanks is `#` hold no
// molecule (a `#` inside a SMILES is a triple bond, so only whole lines are
// comments). A molecule's line before the share is counted and passed over.
void takeSmilesLine(std::string_view line, ScreenEntry& entry) {
    SmilesLine molecule = splitSmilesLine(line);
    entry.text = std::string(molecule.smiles);
    entry.name = std::string(molecule.name);
}

std::optional<ScreenEntry> ScreenReader::nextSmiles() {
    std::string line;
    for (;;) {
        line.clear();
        std::uint64_t start = consumed_;
        LineEnd end = readLine(line, MAX_ENTRY_BYTES);
        if (end == LineEnd::EndOfInput) return std::nullopt;
        if (end == LineEnd::Complete && !readSmilesLine(line)) continue;
        if (start >= share_.end) {
            pastShare_ = true;
            return std::nullopt;
        }
        ++entries_;
        if (start < share_.first) continue;
        ScreenEntry entry;
        entry.format = ScreenFormat::Smiles;
        entry.line = lineNumber_;
        entry.number = entries_;
        if (end == LineEnd::TooLong) {
            entry.fault = tooLongFault("line");
            return entry;
        }
        takeSmilesLine(line, entry);
        return entry;
    }
}

// The records of an SDF, those before the share counted and passed over.
std::optional<ScreenEntry> ScreenReader::nextSdf() {
    for (;;) {
        if (consumed_ >= share_.end) {
            pastShare_ = true;
            return std::nullopt;
        }
        bool keep = consumed_ >= share_.first;
        std::optional<ScreenEntry> entry = readSdfRecord(keep);
        if (!entry || keep) return entry;
    }
}

// An SDF record: every line up to its `$$$$` line (which is consumed, not
// kept), the title being its first line. Text after the last `$$$$` counts as
// a record unless it is blank. A `$$$$` line is one of at most
// RECORD_END_LINE_BYTES bytes, so that it is told apart from a record's other
// lines however much of the record is kept, and the same in a record that is
// only counted (`keep` false: nothing of it is kept).
std::optional<ScreenEntry> ScreenReader::readSdfRecord(bool keep) {
    ScreenEntry entry;
    entry.format = ScreenFormat::Sdf;
    std::string line;
    bool blankSoFar = true;
    for (;;) {
        line.clear();
        // Past the limit, and in a record only counted, lines are only looked at for the record's end.
        bool keeping = keep && entry.fault.empty();
        std::size_t room = keeping ? std::max(MAX_ENTRY_BYTES - entry.text.size(), RECORD_END_LINE_BYTES)
                                   : RECORD_END_LINE_BYTES;
        LineEnd end = readLine(line, room);
        if (end == LineEnd::EndOfInput) {
            if (blankSoFar) return std::nullopt;
            break;
        }
        bool recordEnd = end == LineEnd::Complete && line.size() <= RECORD_END_LINE_BYTES &&
                         trimmed(line) == SDF_RECORD_END;
        if (entry.line == 0) {
            entry.line = lineNumber_;
            if (!recordEnd && keep) entry.name = std::string(trimmed(line));
        }
        if (recordEnd) break;
        if (keeping) {
            if (end == LineEnd::TooLong || entry.text.size() + line.size() + 1 > MAX_ENTRY_BYTES) {
                entry.fault = tooLongFault("record");
                std::string().swap(entry.text);
            } else {
                entry.text.append(line).push_back('\n');
            }
        }
        if (!trimmed(line).empty()) blankSoFar = false;
    }
    entry.number = ++entries_;
    return entry;
}

}  // namespace pimol
