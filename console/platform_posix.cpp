/*
 * The operating system's side of the console: the standard streams, the
 * command interpreter /bin/sh for the pause, and the process exit.
 *
 * A stream opened without blocking (a terminal or pipe that another program
 * shares and has set so) is waited for with poll whenever it has nothing to
 * give or no room to take; it is never taken for the end of input or for a
 * failed write.
 *
 * A failed write to standard output is never passed over: a reader that has
 * gone away (a closed pipe) ends the run quietly, as console tools do; any
 * other failure (a full disk, say) is reported on the error stream. Either
 * way the exit status is 1.
 *
 * While the pause's command runs, the program ignores the interrupt and quit
 * signals that the terminal sends to the whole foreground group, so a Ctrl-C
 * typed to stop the command stops only the command; the command itself starts
 * with their default handling, unless the program was started with them
 * ignored.
 */
#include "console/platform.h"

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "console/message_text.h"

extern char** environ;

namespace platform {
namespace {

bool wouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

// Waits until `fd` is ready for `events` (or has an error or hang-up to show); false when
// it cannot even be waited for, with the reason in errno.
bool waitForStream(int fd, short events) {
    pollfd stream{fd, events, 0};
    for (;;) {
        int ready = ::poll(&stream, 1, -1);
        if (ready > 0) return true;
        if (ready < 0 && errno != EINTR) return false;
    }
}

// Writes all the bytes to `fd`: false at the first failure, with the reason in errno.
bool writeAll(int fd, const char* bytes, std::size_t count) {
    while (count > 0) {
        ssize_t written = ::write(fd, bytes, count);
        if (written > 0) {
            bytes += written;
            count -= static_cast<std::size_t>(written);
            continue;
        }
        if (written == 0) {
            errno = EIO;  // no progress: never spin on it
            return false;
        }
        if (errno == EINTR) continue;
        if (wouldBlock(errno) && waitForStream(fd, POLLOUT)) continue;
        return false;
    }
    return true;
}

/* === The pause's command === */

char commandText[COMMAND_LINE_LIMIT + 1];  // the command line and the NUL that ends it

constexpr console::MessageText COMMAND_TOO_LONG =
    console::message("it is longer than the ", COMMAND_LINE_LIMIT, " bytes the command interpreter takes");

void reportCommandNotRun(std::string_view reason) {
    writeError("the pause's command is not run: ");
    writeError(reason);
    writeError("\n");
}

// The interrupt and quit handling of the program while a command runs, and that of the command.
struct CommandSignals {
    struct sigaction interrupt {};
    struct sigaction quit {};
    sigset_t defaultInCommand{};
};

CommandSignals ignoreCommandSignals() {
    CommandSignals saved;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &saved.interrupt);
    sigaction(SIGQUIT, &ignore, &saved.quit);
    sigemptyset(&saved.defaultInCommand);
    if (saved.interrupt.sa_handler != SIG_IGN) sigaddset(&saved.defaultInCommand, SIGINT);
    if (saved.quit.sa_handler != SIG_IGN) sigaddset(&saved.defaultInCommand, SIGQUIT);
    return saved;
}

void restoreCommandSignals(const CommandSignals& saved) {
    sigaction(SIGINT, &saved.interrupt, nullptr);
    sigaction(SIGQUIT, &saved.quit, nullptr);
}

// Starts /bin/sh -c `command` with the given signals back at their default handling; 0 or
// the reason it could not be started.
int startCommand(char* command, const sigset_t& defaults, pid_t& child) {
    char shell[] = "/bin/sh";
    char option[] = "-c";
    char* arguments[] = {shell, option, command, nullptr};
    posix_spawnattr_t attributes;
    if (int error = posix_spawnattr_init(&attributes)) return error;
    int error = posix_spawnattr_setsigdefault(&attributes, &defaults);
    if (error == 0) error = posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    if (error == 0) error = posix_spawn(&child, shell, nullptr, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);
    return error;
}

}  // namespace

bool consoleIsTerminal() { return isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1; }

std::size_t readInput(char* buffer, std::size_t capacity, int& failure) {
    for (;;) {
        ssize_t count = ::read(STDIN_FILENO, buffer, capacity);
        if (count >= 0) return static_cast<std::size_t>(count);
        if (errno == EINTR) continue;
        if (wouldBlock(errno) && waitForStream(STDIN_FILENO, POLLIN)) continue;
        failure = errno;
        return 0;
    }
}

void writeOutput(const char* bytes, std::size_t count) {
    if (writeAll(STDOUT_FILENO, bytes, count)) return;
    int reason = errno;
    if (reason != EPIPE) {
        writeError("\nstandard output cannot be written: ");
        writeError(std::strerror(reason));
        writeError("\n");
    }
    std::_Exit(1);
}

// Nothing is left to report a failure of the error stream on.
void writeError(std::string_view text) { writeAll(STDERR_FILENO, text.data(), text.size()); }

void runCommandInterpreter(std::string_view commandLine) {
    if (commandLine.size() > COMMAND_LINE_LIMIT) {
        reportCommandNotRun(COMMAND_TOO_LONG.view());
        return;
    }
    if (commandLine.find('\0') != std::string_view::npos) {
        reportCommandNotRun("it holds a NUL byte");
        return;
    }
    std::memcpy(commandText, commandLine.data(), commandLine.size());
    commandText[commandLine.size()] = '\0';
    CommandSignals saved = ignoreCommandSignals();
    pid_t child = 0;
    if (int error = startCommand(commandText, saved.defaultInCommand, child)) {
        writeError("the pause's command cannot be started: ");
        writeError(std::strerror(error));
        writeError("\n");
    } else {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
    restoreCommandSignals(saved);
}

void endProcess(int status) { std::exit(status); }

}  // namespace platform
