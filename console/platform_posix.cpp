/*
 * The operating system's side of the console: the standard streams, the
 * command interpreter /bin/sh for the pause, and the process exit.
 *
 * A failed write to standard output is never passed over: a reader that has
 * gone away (a closed pipe) ends the run quietly, as console tools do; any
 * other failure (a full disk, say) is reported on the error stream. Either
 * way the exit status is 1.
 */
#include "console/platform.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

extern char** environ;

namespace platform {

bool consoleIsTerminal() { return isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1; }

std::size_t readInput(char* buffer, std::size_t capacity) {
    for (;;) {
        ssize_t count = ::read(STDIN_FILENO, buffer, capacity);
        if (count >= 0) return static_cast<std::size_t>(count);
        if (errno != EINTR) return 0;
    }
}

void writeOutput(const char* bytes, std::size_t count) {
    while (count > 0) {
        ssize_t written = ::write(STDOUT_FILENO, bytes, count);
        if (written > 0) {
            bytes += written;
            count -= static_cast<std::size_t>(written);
            continue;
        }
        if (written < 0 && errno == EINTR) continue;
        if (written == 0) errno = EIO;  // no progress: never spin on it
        if (errno != EPIPE) {
            writeError("\nstandard output cannot be written: ");
            writeError(std::strerror(errno));
            writeError("\n");
        }
        std::_Exit(1);
    }
}

void writeError(std::string_view text) {
    while (!text.empty()) {
        ssize_t written = ::write(STDERR_FILENO, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

void runCommandInterpreter(std::string_view commandLine) {
    std::string command(commandLine);
    char shell[] = "/bin/sh";
    char option[] = "-c";
    char* arguments[] = {shell, option, command.data(), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, shell, nullptr, nullptr, arguments, environ) != 0) return;
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

void endProcess(int status) { std::exit(status); }

}  // namespace platform
