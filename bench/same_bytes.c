/*
 * The yardstick of the start-up benchmark: a plain C program that reads its
 * whole standard input and writes the bytes the ethylene dialogue makes pinet
 * write (embedded at build time), so that the two processes differ only in
 * what they are, not in what they do.
 */
#include <stdio.h>

#include "ethylene_output.h"

int main(void) {
    char buffer[4096];
    while (fread(buffer, 1, sizeof buffer, stdin) > 0) {
    }
    fwrite(ETHYLENE_OUTPUT, 1, sizeof ETHYLENE_OUTPUT, stdout);
    return 0;
}
