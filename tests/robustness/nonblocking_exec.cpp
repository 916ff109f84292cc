/*
 * Starts a program with its standard input and standard output set not to
 * block, as another program that shares them may leave them:
 *
 *   nonblocking_exec PROGRAM [ARGUMENT...]
 */
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <initializer_list>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: nonblocking_exec PROGRAM [ARGUMENT...]\n", stderr);
        return 127;
    }
    for (int fd : {STDIN_FILENO, STDOUT_FILENO}) {
        int flags = fcntl(fd, F_GETFL);
        if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) {
            std::perror("nonblocking_exec: fcntl");
            return 127;
        }
    }
    execv(argv[1], argv + 1);
    std::perror("nonblocking_exec: execv");
    return 127;
}
