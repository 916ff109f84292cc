/*
 * Child processes for the tests that run the real binaries: a pseudo-terminal
 * runner and a pipe runner (see pty_run.h).
 *
 * Invariant: the parent never blocks. Every descriptor it reads or writes is
 * non-blocking and is served from one poll loop bounded by the deadline; the
 * only blocking wait is the waitpid after the child has been killed. The child
 * leads a process group of its own, so a kill on timeout also reaches any
 * command interpreter it started.
 */
#include "tests/support/pty_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace ptyrun {
namespace {

using Clock = std::chrono::steady_clock;

// A build with the sanitizers runs several times slower than the release build
// that the deadlines are set for; its deadlines are stretched alike, so that a
// deadline still means a hang rather than a slow build.
#ifdef HUCKEL_SLOW_BUILD
constexpr int DEADLINE_STRETCH = 5;
#else
constexpr int DEADLINE_STRETCH = 1;
#endif

constexpr char END_OF_INPUT = 0x04;  // the terminal's end-of-input character (control-D)

/* === Descriptors === */

// Owns one file descriptor; -1 when empty.
class Fd {
  public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd(Fd&& other) noexcept : fd_(other.release()) {}
    Fd& operator=(Fd&& other) noexcept {
        reset(other.release());
        return *this;
    }
    ~Fd() { reset(); }

    int get() const { return fd_; }
    bool open() const { return fd_ >= 0; }
    int release() {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }
    void reset(int fd = -1) {
        if (fd_ >= 0) close(fd_);
        fd_ = fd;
    }

  private:
    int fd_ = -1;
};

// A pipe whose ends are closed on exec (the child's dup2 copies are not).
struct Pipe {
    Fd read;
    Fd write;
};

Pipe makePipe() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        throw std::runtime_error(std::string("pipe2: ") + std::strerror(errno));
    return Pipe{Fd(ends[0]), Fd(ends[1])};
}

void makeNonBlocking(int fd) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// A write to a pipe whose reader has gone must fail with EPIPE, not kill the test.
void ignoreBrokenPipes() {
    static const bool once = [] {
        std::signal(SIGPIPE, SIG_IGN);
        return true;
    }();
    (void)once;
}

/* === The pseudo-terminal === */

struct Terminal {
    Fd master;
    Fd slave;
};

// Canonical input without echo, signals, flow control or input translation;
// no output processing. Only the end-of-input character and the line feed are
// special, so typed bytes reach the program as they were given.
void configureSlave(int slave) {
    termios mode{};
    if (tcgetattr(slave, &mode) != 0)
        throw std::runtime_error(std::string("tcgetattr: ") + std::strerror(errno));
    mode.c_iflag = 0;
    mode.c_oflag = 0;
    mode.c_lflag = ICANON;
    for (cc_t& c : mode.c_cc) c = _POSIX_VDISABLE;
    mode.c_cc[VEOF] = END_OF_INPUT;
    mode.c_cc[VMIN] = 1;
    mode.c_cc[VTIME] = 0;
    if (tcsetattr(slave, TCSANOW, &mode) != 0)
        throw std::runtime_error(std::string("tcsetattr: ") + std::strerror(errno));
}

Terminal openTerminal() {
    Fd master(posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (!master.open() || grantpt(master.get()) != 0 || unlockpt(master.get()) != 0)
        throw std::runtime_error(std::string("posix_openpt: ") + std::strerror(errno));
    const char* name = ptsname(master.get());
    if (name == nullptr) throw std::runtime_error("ptsname failed");
    Fd slave(::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (!slave.open())
        throw std::runtime_error(std::string("open ") + name + ": " + std::strerror(errno));
    configureSlave(slave.get());
    return Terminal{std::move(master), std::move(slave)};
}

/* === Starting the child === */

struct ChildStreams {
    int in;
    int out;
    int err;
    bool controllingTerminal;  // make `in` the controlling terminal of a new session
};

// Only async-signal-safe calls between fork and exec.
[[noreturn]] void execChild(const std::vector<char*>& argv, const ChildStreams& streams) {
    if (streams.controllingTerminal) {
        setsid();
        ioctl(streams.in, TIOCSCTTY, 0);
    } else {
        setpgid(0, 0);
    }
    dup2(streams.in, STDIN_FILENO);
    dup2(streams.out, STDOUT_FILENO);
    dup2(streams.err, STDERR_FILENO);
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigaction(SIGPIPE, &standard, nullptr);
    execv(argv[0], argv.data());
    static const char message[] = "pty_run: exec failed\n";
    ssize_t ignored = write(STDERR_FILENO, message, sizeof message - 1);
    (void)ignored;
    _exit(127);
}

pid_t startChild(const Command& command, const ChildStreams& streams) {
    if (command.empty()) throw std::invalid_argument("empty command");
    std::vector<std::string> words(command);
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    if (pid == 0) execChild(argv, streams);
    return pid;
}

/* === Serving the child until it ends === */

// One output stream of the child, collected until its end.
struct Source {
    int fd;
    std::string* bytes;
    bool done = false;
};

// The bytes still to be typed to the child.
struct Feed {
    int fd = -1;
    std::string pending;
    std::size_t written = 0;
    Fd* closeWhenDone = nullptr;  // a pipe end, closed after the last byte as the end of input

    bool active() const { return fd >= 0; }
    void finish() {
        if (closeWhenDone != nullptr) closeWhenDone->reset();
        fd = -1;
    }
};

void readSource(Source& source) {
    char buffer[4096];
    for (;;) {
        ssize_t n = read(source.fd, buffer, sizeof buffer);
        if (n > 0) {
            source.bytes->append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) return;
        source.done = true;  // end of file, or EIO from a terminal master whose slave is closed
        return;
    }
}

void writeFeed(Feed& feed) {
    while (feed.written < feed.pending.size()) {
        ssize_t n =
            write(feed.fd, feed.pending.data() + feed.written, feed.pending.size() - feed.written);
        if (n > 0) {
            feed.written += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) return;
        break;  // the child no longer reads: drop the rest
    }
    feed.finish();
}

int millisecondsLeft(Clock::time_point deadline) {
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(left);
}

// Reads every source to its end and writes the feed, until the deadline.
// Returns false when the deadline passed first.
bool serve(std::vector<Source>& sources, Feed& feed, Clock::time_point deadline) {
    for (;;) {
        std::vector<pollfd> fds;
        for (const Source& source : sources)
            if (!source.done) fds.push_back({source.fd, POLLIN, 0});
        if (fds.empty()) return true;
        const std::size_t readers = fds.size();
        if (feed.active()) fds.push_back({feed.fd, POLLOUT, 0});
        if (Clock::now() >= deadline) return false;
        int ready = poll(fds.data(), fds.size(), millisecondsLeft(deadline));
        if (ready < 0 && errno != EINTR)
            throw std::runtime_error(std::string("poll: ") + std::strerror(errno));
        if (ready <= 0) continue;
        if (feed.active() && fds[readers].revents != 0) writeFeed(feed);
        for (Source& source : sources)
            if (!source.done) readSource(source);
    }
}

void recordStatus(int raw, RunResult& result) {
    if (WIFEXITED(raw)) result.status = WEXITSTATUS(raw);
    if (WIFSIGNALED(raw)) result.signal = WTERMSIG(raw);
}

// Waits for the child after its streams have closed; kills it at the deadline.
void reap(pid_t pid, Clock::time_point deadline, RunResult& result) {
    int raw = 0;
    for (;;) {
        pid_t done = waitpid(pid, &raw, WNOHANG);
        if (done == pid) break;
        if (done < 0 && errno != EINTR) return;
        if (Clock::now() >= deadline || result.timedOut) {
            result.timedOut = true;
            kill(-pid, SIGKILL);
            kill(pid, SIGKILL);
            while (waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
            }
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    recordStatus(raw, result);
}

void reportTimeout(const Command& command, std::chrono::milliseconds timeout,
                   const RunResult& result) {
    if (result.timedOut)
        ADD_FAILURE() << command.front() << " did not finish within "
                      << (timeout * DEADLINE_STRETCH).count()
                      << " ms and was killed; " << result.out.size() << " bytes of output so far";
}

}  // namespace

RunResult runOnTerminal(const Command& command, std::string_view input,
                        std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout * DEADLINE_STRETCH;
    Terminal terminal = openTerminal();
    Pipe errors = makePipe();
    pid_t pid =
        startChild(command, {terminal.slave.get(), terminal.slave.get(), errors.write.get(), true});
    terminal.slave.reset();  // the master sees the end once the child's copies are closed
    errors.write.reset();
    makeNonBlocking(terminal.master.get());
    makeNonBlocking(errors.read.get());

    RunResult result;
    Feed feed{terminal.master.get(), std::string(input), 0, nullptr};
    if (!input.empty() && input.back() != '\n')
        feed.pending += END_OF_INPUT;  // ends the partial line
    feed.pending += END_OF_INPUT;
    std::vector<Source> sources{{terminal.master.get(), &result.out},
                                {errors.read.get(), &result.err}};
    result.timedOut = !serve(sources, feed, deadline);
    reap(pid, deadline, result);
    reportTimeout(command, timeout, result);
    return result;
}

RunResult runThroughPipes(const Command& command, std::string_view input,
                          std::chrono::milliseconds timeout) {
    ignoreBrokenPipes();
    const auto deadline = Clock::now() + timeout * DEADLINE_STRETCH;
    Pipe in = makePipe();
    Pipe out = makePipe();
    Pipe errors = makePipe();
    pid_t pid = startChild(command, {in.read.get(), out.write.get(), errors.write.get(), false});
    in.read.reset();
    out.write.reset();
    errors.write.reset();
    makeNonBlocking(in.write.get());
    makeNonBlocking(out.read.get());
    makeNonBlocking(errors.read.get());

    RunResult result;
    Feed feed{in.write.get(), std::string(input), 0, &in.write};
    if (feed.pending.empty()) feed.finish();
    std::vector<Source> sources{{out.read.get(), &result.out}, {errors.read.get(), &result.err}};
    result.timedOut = !serve(sources, feed, deadline);
    reap(pid, deadline, result);
    reportTimeout(command, timeout, result);
    return result;
}

std::string describeEnd(const RunResult& result) {
    if (result.timedOut)
        return "killed at the deadline (signal " + std::to_string(result.signal) + ")";
    if (result.signal != 0) return "killed by signal " + std::to_string(result.signal);
    return "exit status " + std::to_string(result.status);
}

}  // namespace ptyrun
