/*
 * The child process: posix_spawn with its standard input, output and error on
 * three memory files. The dialogue is written whole before pinet starts, and
 * the transcript is read once pinet has ended. pinet flushes its output before
 * every read, a few times a molecule; through a pipe each flush would wake
 * pimol to drain it, and with a pinet process on every core those wake-ups
 * cost more than the screen's own work. A memory file takes the writes without
 * waking anyone, and pinet sees the same redirected console (neither end is a
 * terminal) and the same end of input after the last line.
 */
#include "pimol/dialogue/pinet_process.h"

#include <signal.h>
#include <spawn.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace pimol {

namespace {

// An anonymous file in memory, closed when it goes out of scope.
struct MemoryFile {
    int descriptor = -1;

    MemoryFile() = default;
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    ~MemoryFile() {
        if (descriptor >= 0) ::close(descriptor);
    }

    bool open(const char* name) {
        descriptor = ::memfd_create(name, MFD_CLOEXEC);
        return descriptor >= 0;
    }

    // Writes all of `text` and goes back to the start, for the child to read.
    bool fill(std::string_view text) {
        while (!text.empty()) {
            ssize_t put = ::write(descriptor, text.data(), text.size());
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) return false;
            text.remove_prefix(static_cast<std::size_t>(put));
        }
        return ::lseek(descriptor, 0, SEEK_SET) == 0;
    }

    // Everything written to the file, from its start, read at once into a
    // string of its size and one byte more, where the end of the file shows
    // (a transcript of 99 molecules is some 400 kB).
    std::string contents() const {
        struct stat status {};
        std::size_t size = ::fstat(descriptor, &status) == 0 ? static_cast<std::size_t>(status.st_size) : 0;
        std::string text(size + 1, '\0');
        std::size_t filled = 0;
        for (;;) {
            if (filled == text.size()) text.resize(filled + 65536);
            ssize_t got = ::pread(descriptor, text.data() + filled, text.size() - filled, static_cast<off_t>(filled));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            filled += static_cast<std::size_t>(got);
        }
        text.resize(filled);
        return text;
    }
};

// A reader of pimol's output that goes away early (`| head`) must not end pimol
// with SIGPIPE: the commands' writes then fail with EPIPE, and they say so or
// stop quietly. Set once for the process and never undone, so that runs on
// several threads at once cannot restore it under each other.
void ignoreBrokenPipes() {
    static const bool ignored = [] {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        return sigaction(SIGPIPE, &ignore, nullptr) == 0;
    }();
    (void)ignored;
}

// True once `child` has ended (not yet reaped), false when `limit` passed first. A
// descriptor of the process is polled, so that no signal handler is needed and
// runs on several threads at once each wait for their own child.
bool endsWithin(pid_t child, std::chrono::seconds limit) {
    int process = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
    if (process < 0) return true;  // no process descriptors: wait without a limit
    auto deadline = std::chrono::steady_clock::now() + limit;
    bool ended = false;
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd end{.fd = process, .events = POLLIN, .revents = 0};
        int ready = left.count() > 0 ? ::poll(&end, 1, static_cast<int>(left.count())) : 0;
        if (ready < 0 && errno == EINTR) continue;
        ended = ready != 0;
        break;
    }
    ::close(process);
    return ended;
}

}  // namespace

std::string PinetRun::describeEnd() const {
    if (!started) return failure;
    if (timeLimit.count() != 0)
        return "killed after its time limit of " + std::to_string(timeLimit.count()) + " s, --pinet-time-limit";
    if (signal != 0) return "killed by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
    return "exit status " + std::to_string(status);
}

PinetRun runPinet(const std::filesystem::path& pinet, std::string_view dialogue, std::chrono::seconds timeLimit) {
    PinetRun run;
    MemoryFile input, output, error;
    if (!input.open("pinet-dialogue") || !output.open("pinet-transcript") || !error.open("pinet-errors") ||
        !input.fill(dialogue)) {
        run.failure = std::string("cannot make pinet's input and output files: ") + std::strerror(errno);
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input.descriptor, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output.descriptor, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, error.descriptor, STDERR_FILENO);
    std::string program = pinet.string();
    char* arguments[] = {program.data(), nullptr};
    pid_t child = -1;
    int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        run.failure = "cannot start " + program + ": " + std::strerror(spawned);
        return run;
    }
    run.started = true;
    ignoreBrokenPipes();
    if (!endsWithin(child, timeLimit)) {
        ::kill(child, SIGKILL);
        run.timeLimit = timeLimit;
    }
    int waitStatus = 0;
    while (::waitpid(child, &waitStatus, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(waitStatus)) run.status = WEXITSTATUS(waitStatus);
    if (WIFSIGNALED(waitStatus)) run.signal = WTERMSIG(waitStatus);
    run.transcript = output.contents();
    run.errors = error.contents();
    return run;
}

}  // namespace pimol
