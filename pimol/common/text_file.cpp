/*
 * The file is read in blocks with read(2), and the bounds are checked on each
 * block as it comes, so a refused file costs at most its bound in memory.
 * Only regular files, pipes and terminals are read: a directory or a device
 * has no text to give.
 */
#include "pimol/common/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "pimol/common/input_descriptor.h"
#include "pimol/common/refusal.h"

namespace pimol {

namespace {

constexpr std::size_t BLOCK_BYTES = 1 << 16;

// Why the open file is not one to read text from, or empty.
std::string notReadable(int descriptor) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) return std::strerror(errno);
    if (S_ISDIR(status.st_mode)) return "is a directory";
    if (S_ISREG(status.st_mode) || S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode)) return {};
    if (S_ISCHR(status.st_mode) && ::isatty(descriptor)) return {};
    return "is a device, not a file";
}

}  // namespace

std::string readTextFile(const std::string& path, const TextBounds& bounds, const std::string& what) {
    auto refuse = [&](const std::string& reason) { return Refusal(what + " " + path, reason); };
    InputDescriptor file(path);
    if (file.get() < 0) throw refuse(std::string("cannot be read: ") + std::strerror(errno));
    if (std::string reason = notReadable(file.get()); !reason.empty()) throw refuse(reason);
    std::string text;
    std::size_t lineStart = 0;  // of the line being read
    std::size_t lines = 1;
    for (;;) {
        std::size_t before = text.size();
        text.resize(before + BLOCK_BYTES);
        ssize_t got = ::read(file.get(), text.data() + before, BLOCK_BYTES);
        text.resize(before + static_cast<std::size_t>(got > 0 ? got : 0));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw refuse(std::string("cannot be read: ") + std::strerror(errno));
        if (got == 0) return text;
        if (text.size() > bounds.bytes)
            throw refuse("longer than " + std::to_string(bounds.bytes) + " bytes");
        if (bounds.lineBytes == 0) continue;
        for (std::size_t at = before;;) {
            std::size_t feed = text.find('\n', at);
            std::size_t end = feed == std::string::npos ? text.size() : feed;
            if (end - lineStart > bounds.lineBytes)
                throw refuse("line " + std::to_string(lines) + " is longer than " + std::to_string(bounds.lineBytes) +
                             " bytes");
            if (feed == std::string::npos) break;
            lineStart = at = feed + 1;
            ++lines;
        }
    }
}

}  // namespace pimol
