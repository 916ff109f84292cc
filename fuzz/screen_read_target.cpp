/*
 * Fuzz target: the screen's reader, cutting any bytes into records as
 * `pimol screen` reads a file. The first byte picks the format (S: an SDF,
 * anything else a SMILES file); the rest is the file, read from a memory
 * file through the reader's own read(2) calls. The records must keep the
 * reader's promises: numbered 1, 2, ... in order, starting on lines that go
 * up, no record past MAX_ENTRY_BYTES, a SMILES without blanks, the offsets
 * going up to the size of the file and no further.
 */
#include <sys/mman.h>
#include <unistd.h>

#include <exception>
#include <string_view>

#include "fuzz/fuzz_target.h"
#include "pimol/screen/input.h"

namespace {

struct MemoryFile {
    int descriptor = ::memfd_create("screen-input", MFD_CLOEXEC);
    ~MemoryFile() {
        if (descriptor >= 0) ::close(descriptor);
    }
    bool fill(std::string_view text) const {
        while (!text.empty()) {
            ssize_t put = ::write(descriptor, text.data(), text.size());
            if (put <= 0) return false;
            text.remove_prefix(static_cast<std::size_t>(put));
        }
        return ::lseek(descriptor, 0, SEEK_SET) == 0;
    }
};

const char* readAll(pimol::ScreenReader& reader, std::size_t size) {
    std::uint64_t number = 0, line = 0, offset = 0;
    while (std::optional<pimol::ScreenEntry> entry = reader.next()) {
        if (entry->number != ++number) return "the records are not numbered in order";
        if (entry->line <= line) return "a record starts on a line before the last one's";
        if (entry->text.size() > pimol::MAX_ENTRY_BYTES) return "a record is longer than MAX_ENTRY_BYTES";
        if (!entry->fault.empty() && !entry->text.empty()) return "a faulty record kept its text";
        if (entry->format == pimol::ScreenFormat::Smiles &&
            entry->text.find_first_of(" \t\r\n") != std::string::npos)
            return "a SMILES holds a blank";
        if (entry->endOffset < offset || entry->endOffset > size) return "the offsets do not go up within the file";
        line = entry->line;
        offset = entry->endOffset;
    }
    if (reader.bytesRead() != size) return "the file was not read to its end";
    return nullptr;
}

}  // namespace

const char* const FUZZ_TARGET_NAME = "screen_read";

const char* runFuzzInput(std::span<const std::uint8_t> input) {
    std::string_view all(reinterpret_cast<const char*>(input.data()), input.size());
    pimol::ScreenFormat format = all.starts_with('S') ? pimol::ScreenFormat::Sdf : pimol::ScreenFormat::Smiles;
    if (!all.empty()) all.remove_prefix(1);
    MemoryFile file;
    if (file.descriptor < 0 || !file.fill(all)) return nullptr;  // no memory file: nothing to test
    try {
        pimol::ScreenReader reader(file.descriptor, format);
        return readAll(reader, all.size());
    } catch (const std::exception&) {
        return "reading a memory file threw";
    }
}
