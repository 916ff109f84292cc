/*
 * Reading a results folder. A file is read in chunks and its lines counted
 * as they pass: the first is kept (up to HEADING_BYTES) to be read as a
 * heading, and the last, if it is short enough to be a completion line, to be
 * read as one; of the records in between only their count and where they lie
 * are kept, so that a folder of parts of any size is checked in little memory.
 */
#include "pimol/screen/part_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "pimol/common/output.h"

namespace pimol {

namespace {

constexpr std::string_view PART_SUFFIX = ".jsonl";
constexpr std::string_view UNFINISHED_SUFFIX = ".jsonl.partial";
constexpr std::size_t CHUNK_BYTES = 1 << 16;
// A heading holds the library's path, at most PATH_MAX bytes, escaped.
constexpr std::size_t HEADING_BYTES = 1 << 16;
// A completion line is some hundred bytes; a longer last line is a record.
constexpr std::size_t COMPLETION_BYTES = 1 << 10;

[[noreturn]] void failOn(const std::string& path, const std::string& what, int error = errno) {
    throw std::system_error(error, std::generic_category(), "cannot " + what + " " + path);
}

struct OpenFile {
    explicit OpenFile(const std::string& path) : descriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
        if (descriptor < 0) failOn(path, "read");
    }
    ~OpenFile() { ::close(descriptor); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int descriptor;
};

std::int64_t nanoseconds(const struct timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

struct stat statusOf(int descriptor, const std::string& path) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) failOn(path, "read");
    return status;
}

bool sameFile(const struct stat& first, const struct stat& second) {
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// Line by line through a file: the first line and the last, and the count and bytes of the lines between.
struct LineWalk {
    std::uint64_t lines = 0;
    std::uint64_t at = 0;                // bytes seen
    std::uint64_t lineStart = 0;         // of the line being read
    std::uint64_t lastLineStart = 0;     // of the last whole line
    std::string first, current, last;    // the texts kept (current: the line being read, while it is short)
    bool currentTooLong = false;
    bool lastTooLong = false;

    void take(std::string_view chunk) {
        for (std::size_t end; !chunk.empty(); chunk.remove_prefix(end + 1)) {
            end = chunk.find('\n');
            std::string_view piece = chunk.substr(0, end);
            keep(piece);
            if (end == std::string_view::npos) {
                at += piece.size();
                return;
            }
            at += piece.size() + 1;
            endLine();
        }
    }

    void keep(std::string_view piece) {
        std::size_t room = lines == 0 ? HEADING_BYTES : COMPLETION_BYTES;
        if (current.size() + piece.size() > room) {
            currentTooLong = true;
            current.clear();
        }
        if (!currentTooLong) current.append(piece);
    }

    void endLine() {
        if (lines == 0) first = current;
        last = std::move(current);
        lastTooLong = currentTooLong;
        lastLineStart = lineStart;
        current.clear();
        currentTooLong = false;
        lineStart = at;
        ++lines;
    }
};

}  // namespace

FoundFile readPartFile(const std::string& path, bool unfinished) {
    OpenFile file(path);
    struct stat status = statusOf(file.descriptor, path);
    LineWalk walk;
    std::string chunk(CHUNK_BYTES, '\0');
    for (;;) {
        ssize_t got = ::read(file.descriptor, chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) failOn(path, "read");
        if (got == 0) break;
        walk.take(std::string_view(chunk.data(), static_cast<std::size_t>(got)));
    }
    FoundFile found;
    found.path = path;
    found.unfinished = unfinished;
    found.bytes = walk.at;
    found.modified = nanoseconds(status.st_mtim);
    if (walk.lines == 0) return found;
    found.heading = readHeading(walk.first);
    if (!found.heading) return found;
    std::uint64_t headingEnd = walk.first.size() + 1;
    found.bodyStart = headingEnd;
    // The completion line is the last, and the file ends with its line feed.
    bool endsWhole = walk.lineStart == walk.at;
    if (endsWhole && walk.lines >= 2 && !walk.lastTooLong) found.completion = readCompletion(walk.last);
    found.bodyEnd = found.completion ? walk.lastLineStart : (endsWhole ? walk.at : walk.lineStart);
    found.records = walk.lines - 1 - (found.completion ? 1 : 0);
    return found;
}

std::vector<FoundFile> readPartFolder(const std::string& folder) {
    struct stat output {};
    bool outputKnown = ::fstat(STDOUT_FILENO, &output) == 0 && S_ISREG(output.st_mode);
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::string name = entry.path().filename().string();
        if (!name.ends_with(PART_SUFFIX) && !name.ends_with(UNFINISHED_SUFFIX)) continue;
        if (!entry.is_regular_file()) continue;
        names.push_back(name);
    }
    if (error) failOn(folder, "read the folder", error.value());
    std::sort(names.begin(), names.end());
    std::vector<FoundFile> files;
    for (const std::string& name : names) {
        std::string path = (std::filesystem::path(folder) / name).string();
        struct stat status {};
        if (outputKnown && ::stat(path.c_str(), &status) == 0 && sameFile(status, output)) continue;
        files.push_back(readPartFile(path, name.ends_with(UNFINISHED_SUFFIX)));
    }
    return files;
}

void copyRecords(const FoundFile& part) {
    OpenFile file(part.path);
    struct stat status = statusOf(file.descriptor, part.path);
    auto changed = [&] { return std::runtime_error(part.path + ": changed while it was being merged"); };
    if (static_cast<std::uint64_t>(status.st_size) != part.bytes || nanoseconds(status.st_mtim) != part.modified)
        throw changed();
    std::string chunk(CHUNK_BYTES, '\0');
    for (std::uint64_t at = part.bodyStart; at < part.bodyEnd;) {
        std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), part.bodyEnd - at));
        ssize_t got = ::pread(file.descriptor, chunk.data(), want, static_cast<off_t>(at));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) failOn(part.path, "read");
        if (got == 0) throw changed();
        if (int error = writeStandardOutput(std::string_view(chunk.data(), static_cast<std::size_t>(got))))
            throw std::system_error(error, std::generic_category(), "cannot write the records");
        at += static_cast<std::uint64_t>(got);
    }
}

}  // namespace pimol
