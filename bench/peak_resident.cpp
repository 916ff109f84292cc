/*
 * Runs a command with this program's standard streams and reports the peak
 * resident memory of the command's process, in KiB, on the error stream:
 *
 *     peak_resident COMMAND [ARGUMENT...]
 *
 * The figure is getrusage's maximum resident set size of the waited-for child.
 * A process keeps, across the exec that starts the command, the high-water mark
 * of the memory it ran in before, so the command is started from this small
 * program rather than from a large interpreter. The exit status is the
 * command's, or 127 when it cannot be started.
 */
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>

extern char** environ;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: peak_resident COMMAND [ARGUMENT...]\n", stderr);
        return 2;
    }
    pid_t child = 0;
    if (posix_spawnp(&child, argv[1], nullptr, nullptr, argv + 1, environ) != 0) {
        std::perror(argv[1]);
        return 127;
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) < 0) {
        std::perror("wait4");
        return 127;
    }
    std::fprintf(stderr, "peak resident KiB: %ld\n", usage.ru_maxrss);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
