/*
 * std::cout's buffer is replaced by one that writes through writeAll and
 * keeps the first error; once a write has failed, later ones are dropped,
 * so that a record is never written with a gap in it.
 */
#include "pimol/common/output.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <streambuf>

namespace pimol {

namespace {

class DescriptorBuffer : public std::streambuf {
public:
    // `closed`: the descriptor only holds the place of a closed one, and any byte written fails.
    void open(int descriptor, bool closed) {
        descriptor_ = descriptor;
        closed_ = closed;
        setp(buffer_, buffer_ + sizeof buffer_);
    }
    int failure() const { return failure_; }

    // What is buffered, then `text`, written at once; the errno of the first failure, or 0.
    int writeNow(std::string_view text, const std::atomic<bool>* stop) {
        drain();
        return send(text, stop);
    }

protected:
    int overflow(int c) override {
        if (!drain()) return traits_type::eof();
        if (c != traits_type::eof()) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        if (count > epptr() - pptr()) {
            if (!drain()) return 0;
            if (count >= epptr() - pptr()) return send({text, static_cast<std::size_t>(count)}) == 0 ? count : 0;
        }
        std::memcpy(pptr(), text, static_cast<std::size_t>(count));
        pbump(static_cast<int>(count));
        return count;
    }
    int sync() override { return drain() ? 0 : -1; }

private:
    // Writes what is buffered; false once a write has failed.
    bool drain() {
        std::string_view pending(pbase(), static_cast<std::size_t>(pptr() - pbase()));
        setp(buffer_, buffer_ + sizeof buffer_);
        return pending.empty() ? failure_ == 0 : send(pending) == 0;
    }
    int send(std::string_view text, const std::atomic<bool>* stop = nullptr) {
        if (failure_ == 0)
            failure_ = closed_ ? EBADF : stop ? writeWholeLines(descriptor_, text, *stop) : writeAll(descriptor_, text);
        return failure_;
    }

    int descriptor_ = STDOUT_FILENO;
    bool closed_ = false;
    int failure_ = 0;  // the errno of the first failed write
    char buffer_[1 << 16];
};

// Never destroyed: the standard streams are flushed at exit after the statics of this file
// are gone, and std::cout writes into this buffer until then.
DescriptorBuffer& standardOutput = *new DescriptorBuffer;

void ignoreSignal(int number) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(number, &ignore, nullptr);
}

// True when `descriptor` was closed; it is then opened on /dev/null to hold its place.
bool holdIfClosed(int descriptor, int flags) {
    if (::fcntl(descriptor, F_GETFD) >= 0 || errno != EBADF) return false;
    int null = ::open("/dev/null", flags);
    if (null >= 0 && null != descriptor) {
        ::dup2(null, descriptor);
        ::close(null);
    }
    return true;
}

// Writes what `produce` gives and closes the descriptor; the errno of the first failure, or 0.
int writeAndClose(int descriptor, const TextProducer& produce) {
    int error = 0;
    produce([&](std::string_view piece) {
        if (error == 0) error = writeAll(descriptor, piece);
    });
    if (::close(descriptor) != 0 && error == 0) error = errno;
    return error;
}

// A new file beside `path`, in its folder, named ".NAME.pimol-PID-N" and made as `path` would be
// (0666 less the umask); its descriptor, and its name in `name`, or -1 with errno set.
int openTemporaryBeside(const std::string& path, std::string& name) {
    static std::atomic<unsigned> made{0};
    std::string::size_type slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    for (;;) {
        name = folder + "." + base + ".pimol-" + std::to_string(::getpid()) + "-" + std::to_string(made++);
        int descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (descriptor >= 0 || errno != EEXIST) return descriptor;
    }
}

// A line begun before a stop is finished while the reader goes on taking it; a reader that takes
// none of it for this long is given up on, and the line is left cut short.
constexpr int STALLED_READER_MILLISECONDS = 1000;

bool isFull(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

// Waits for room in `descriptor`: 0, ETIMEDOUT after `milliseconds` (never when negative), EINTR
// when a signal broke the wait off, or the errno of the wait.
int awaitRoom(int descriptor, int milliseconds) {
    pollfd room{.fd = descriptor, .events = POLLOUT, .revents = 0};
    int ready = ::poll(&room, 1, milliseconds);
    if (ready > 0) return 0;
    return ready == 0 ? ETIMEDOUT : errno;
}

// The lines at the front of `text` that a pipe takes in one write whole or not at all (PIPE_BUF
// bytes at most), or the first line alone when it is longer; all of `text` when it ends there.
std::string_view leadingLines(std::string_view text) {
    if (text.size() <= PIPE_BUF) return text;
    std::size_t end = text.rfind('\n', PIPE_BUF - 1);
    if (end == std::string_view::npos) end = text.find('\n');
    return text.substr(0, end == std::string_view::npos ? text.size() : end + 1);
}

// The rest of a line begun before a stop, written PIPE_BUF bytes at a time once the descriptor
// has room, so that no write blocks: EINTR once it is out, as for a stop between two lines;
// ECANCELED when the reader takes none of it for STALLED_READER_MILLISECONDS.
int finishLine(int descriptor, std::string_view rest) {
    while (!rest.empty()) {
        int error = awaitRoom(descriptor, STALLED_READER_MILLISECONDS);
        if (error == ETIMEDOUT) return ECANCELED;
        if (error != 0 && error != EINTR) return error;
        ssize_t written = ::write(descriptor, rest.data(), std::min<std::size_t>(rest.size(), PIPE_BUF));
        if (written >= 0) rest.remove_prefix(static_cast<std::size_t>(written));
        else if (errno != EINTR && !isFull(errno)) return errno;
    }
    return EINTR;
}

}  // namespace

int writeAll(int descriptor, std::string_view text) {
    while (!text.empty()) {
        ssize_t written = ::write(descriptor, text.data(), text.size());
        if (written >= 0) {
            text.remove_prefix(static_cast<std::size_t>(written));
            continue;
        }
        if (errno == EINTR) continue;
        if (!isFull(errno)) return errno;
        if (int error = awaitRoom(descriptor, -1); error != 0 && error != EINTR) return error;
    }
    return 0;
}

int writeWholeLines(int descriptor, std::string_view text, const std::atomic<bool>& stop) {
    while (!text.empty()) {
        if (stop.load()) return EINTR;  // between two lines
        std::string_view piece = leadingLines(text);
        text.remove_prefix(piece.size());
        bool begun = false;
        while (!piece.empty()) {
            ssize_t written = ::write(descriptor, piece.data(), piece.size());
            int error = written < 0 ? errno : 0;
            if (written > 0) {
                piece.remove_prefix(static_cast<std::size_t>(written));
                begun = true;
            }
            if (piece.empty()) break;
            // A signal that sets `stop` breaks off a write blocked on a full pipe with EINTR, or
            // cuts it short; what is left of a line begun is written all the same.
            if (stop.load()) return begun ? finishLine(descriptor, piece) : EINTR;
            if (error == 0 || error == EINTR) continue;
            if (!isFull(error)) return error;
            if (error = awaitRoom(descriptor, -1); error != 0 && error != EINTR) return error;
        }
    }
    return 0;
}

void setUpOutput() {
    ignoreSignal(SIGPIPE);
    ignoreSignal(SIGXFSZ);
    holdIfClosed(STDIN_FILENO, O_RDONLY);
    bool outputClosed = holdIfClosed(STDOUT_FILENO, O_WRONLY);
    holdIfClosed(STDERR_FILENO, O_WRONLY);
    standardOutput.open(STDOUT_FILENO, outputClosed);
    std::cout.rdbuf(&standardOutput);
}

int standardOutputFailure() {
    std::cout.flush();
    return standardOutput.failure();
}

int writeFile(const std::string& path, const TextProducer& produce, Links links) {
    struct stat status {};
    bool present = ::lstat(path.c_str(), &status) == 0;
    if (present && S_ISLNK(status.st_mode) && links == Links::Refuse) return ELOOP;
    if (!present || S_ISREG(status.st_mode)) {
        std::string temporary;
        int descriptor = openTemporaryBeside(path, temporary);
        if (descriptor >= 0) {
            int error = writeAndClose(descriptor, produce);
            // rename replaces whatever stands at `path` by then, a link too, without following it.
            if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
            if (error != 0) ::unlink(temporary.c_str());
            return error;
        }
        // No room for a name beside it (a folder that is not writable): written in place.
    }
    int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (links == Links::Refuse ? O_NOFOLLOW : 0);
    int descriptor = ::open(path.c_str(), flags, 0666);
    if (descriptor < 0) return errno;
    return writeAndClose(descriptor, produce);
}

std::string fileWriteMessage(const std::string& path, int error, Links links) {
    std::string reason = error == ELOOP && links == Links::Refuse ? "it is a symbolic link, which pimol does not write through"
                                                                  : std::strerror(error);
    return "cannot write " + path + ": " + reason;
}

int writeStandardOutput(std::string_view text, const std::atomic<bool>* stop) {
    return standardOutput.writeNow(text, stop);
}

std::string standardOutputMessage(int error) { return std::string("cannot write standard output: ") + std::strerror(error); }

}  // namespace pimol
