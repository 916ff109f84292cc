/*
 * The child process: posix_spawn with three pipes, then one poll loop that
 * feeds the dialogue and drains both outputs as they come, so that neither side
 * can block the other however long the dialogue or the transcript.
 */
#include "pimol/pinet_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

extern char** environ;

namespace pimol {

namespace {

void closeEnd(int& end) {
    if (end >= 0) ::close(end);
    end = -1;
}

// Both ends are closed when the pipe goes out of scope, whatever became of the run.
struct Pipe {
    int read = -1;
    int write = -1;

    Pipe() = default;
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    ~Pipe() {
        closeEnd(read);
        closeEnd(write);
    }

    bool open() {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) return false;
        read = ends[0];
        write = ends[1];
        return true;
    }
};

// A pinet that stops reading early must not end pimol with SIGPIPE: the write then fails
// with EPIPE instead. Set once for the process and never undone, so that runs on several
// threads at once cannot restore it under each other.
void ignoreBrokenPipes() {
    static const bool ignored = [] {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        return sigaction(SIGPIPE, &ignore, nullptr) == 0;
    }();
    (void)ignored;
}

// Appends what is ready on `end`; closes it at the end of the stream.
void drain(int& end, std::string& into) {
    char buffer[65536];
    ssize_t got = ::read(end, buffer, sizeof buffer);
    if (got > 0)
        into.append(buffer, static_cast<std::size_t>(got));
    else if (got == 0 || errno != EINTR)
        closeEnd(end);
}

void exchange(Pipe& input, Pipe& output, Pipe& error, std::string_view dialogue, PinetRun& run) {
    std::size_t written = 0;
    if (dialogue.empty()) closeEnd(input.write);
    while (output.read >= 0 || error.read >= 0) {
        std::array<pollfd, 3> watched{{{input.write, POLLOUT, 0}, {output.read, POLLIN, 0}, {error.read, POLLIN, 0}}};
        if (::poll(watched.data(), watched.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (input.write >= 0 && watched[0].revents != 0) {
            ssize_t put = ::write(input.write, dialogue.data() + written, dialogue.size() - written);
            if (put > 0) written += static_cast<std::size_t>(put);
            if ((put < 0 && errno != EINTR && errno != EAGAIN) || written == dialogue.size()) closeEnd(input.write);
        }
        if (output.read >= 0 && watched[1].revents != 0) drain(output.read, run.transcript);
        if (error.read >= 0 && watched[2].revents != 0) drain(error.read, run.errors);
    }
    closeEnd(input.write);
}

}  // namespace

std::string PinetRun::describeEnd() const {
    if (!started) return failure;
    if (signal != 0) return "killed by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
    return "exit status " + std::to_string(status);
}

PinetRun runPinet(const std::filesystem::path& pinet, std::string_view dialogue) {
    PinetRun run;
    Pipe input, output, error;
    if (!input.open() || !output.open() || !error.open()) {
        run.failure = std::string("cannot make pipes: ") + std::strerror(errno);
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input.read, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output.write, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, error.write, STDERR_FILENO);
    std::string program = pinet.string();
    char* arguments[] = {program.data(), nullptr};
    pid_t child = -1;
    int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    closeEnd(input.read);
    closeEnd(output.write);
    closeEnd(error.write);
    if (spawned != 0) {
        run.failure = "cannot start " + program + ": " + std::strerror(spawned);
        return run;
    }
    run.started = true;
    ignoreBrokenPipes();
    ::fcntl(input.write, F_SETFL, ::fcntl(input.write, F_GETFL) | O_NONBLOCK);
    exchange(input, output, error, dialogue, run);
    int waitStatus = 0;
    while (::waitpid(child, &waitStatus, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(waitStatus)) run.status = WEXITSTATUS(waitStatus);
    if (WIFSIGNALED(waitStatus)) run.signal = WTERMSIG(waitStatus);
    return run;
}

}  // namespace pimol
