/*
 * The entry libFuzzer calls for every input it makes: run it on the target this
 * binary links and stop at the first broken rule, so that the input is kept.
 */
#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const char* broken = runFuzzInput({data, size})) {
        std::fprintf(stderr, "\n%s: %s\n", FUZZ_TARGET_NAME, broken);
        std::abort();
    }
    return 0;
}
