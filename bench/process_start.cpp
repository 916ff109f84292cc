/*
 * Whole-process cost of short runs: starts each program given many times with
 * standard input from a file and standard output to /dev/null, waits for it,
 * and prints the least time a run took, per program, over several rounds that
 * alternate between the programs (so that a busy moment on a shared machine
 * costs every program alike).
 *
 *     process_start <input file> <runs per round> <rounds> <program>...
 */
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

extern char** environ;

namespace {

// Runs the program once; false when it could not be started or did not exit with 0.
bool runOnce(const char* program, const char* input) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input, O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(program), nullptr};
    pid_t child;
    int failed = posix_spawn(&child, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return failed == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s <input file> <runs per round> <rounds> <program>...\n", argv[0]);
        return 2;
    }
    const char* input = argv[1];
    const int runs = std::atoi(argv[2]);
    const int rounds = std::atoi(argv[3]);
    std::vector<double> least(argc - 4, 1e300);
    for (int round = 0; round < rounds; ++round) {
        for (int p = 4; p < argc; ++p) {
            auto start = std::chrono::steady_clock::now();
            for (int run = 0; run < runs; ++run) {
                if (!runOnce(argv[p], input)) {
                    std::fprintf(stderr, "%s did not run to a normal end\n", argv[p]);
                    return 1;
                }
            }
            std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
            if (took.count() / runs < least[p - 4]) least[p - 4] = took.count() / runs;
        }
    }
    for (int p = 4; p < argc; ++p) std::printf("%s %.1f us\n", argv[p], least[p - 4]);
    return 0;
}
