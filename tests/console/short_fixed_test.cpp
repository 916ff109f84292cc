/*
 * The short way of rendering F fields of 1 to 5 decimals against the general
 * path, on every tie of the half-up rounding, on every float of a binade and
 * on random floats of the whole range it takes; and, when asked for (the
 * performance check runs it), on every float of that range.
 */
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "console/number_rendering.h"

using namespace console;

namespace {

constexpr int WIDE = 16;  // wider than any text of the range
constexpr double SHORT_LIMIT[] = {0, 1e6, 1e5, 1e4, 1e3, 1e2};  // 10^(7 - d)

// A debug build, where the sanitizers run the suite, takes every STRIDE-th float only.
#ifdef __OPTIMIZE__
constexpr std::uint32_t STRIDE = 1;
#else
constexpr std::uint32_t STRIDE = 61;
#endif

testing::AssertionResult sameField(int width, int decimals, float value) {
    char fast[WIDE], general[WIDE];
    renderFixed(fast, width, decimals, value);
    renderFixedByDigits(general, width, decimals, value);
    if (std::string(fast, width) == std::string(general, width)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "F" << width << "." << decimals << " of " << std::hexfloat << value
                                       << ": \"" << std::string(fast, width) << "\", the general path gives \""
                                       << std::string(general, width) << "\"";
}

// Every value whose exact decimal expansion ends in 5 just after the last decimal: j / 2^(d+1)
// for odd j (times 10^d it is j 5^d / 2, an odd number over 2).
TEST(ShortFixed, EveryTieRoundsUpAsTheGeneralPath) {
    for (int decimals = 1; decimals <= 5; ++decimals) {
        const double scale = std::ldexp(1.0, -(decimals + 1));
        for (std::uint32_t j = 1; j * scale < SHORT_LIMIT[decimals]; j += 2) {
            const float tie = static_cast<float>(j * scale);
            ASSERT_TRUE(sameField(WIDE, decimals, tie));
            ASSERT_TRUE(sameField(WIDE, decimals, -tie));
        }
    }
}

TEST(ShortFixed, EveryFloatOfABinadeAsTheGeneralPath) {
    const std::uint32_t first = std::bit_cast<std::uint32_t>(1.0f), last = std::bit_cast<std::uint32_t>(2.0f);
    for (int decimals = 1; decimals <= 5; ++decimals)
        for (std::uint32_t bits = first; bits < last; bits += STRIDE)
            ASSERT_TRUE(sameField(WIDE, decimals, std::bit_cast<float>(bits)));
}

// Any float below the limit, either sign, in fields from too narrow to wide enough.
TEST(ShortFixed, RandomFloatsAsTheGeneralPath) {
    std::mt19937 engine(7);
    for (int n = 0; n < 2'000'000 / static_cast<int>(STRIDE); ++n) {
        const int decimals = 1 + static_cast<int>(engine() % 5);
        const std::uint32_t below = std::bit_cast<std::uint32_t>(static_cast<float>(SHORT_LIMIT[decimals]));
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>((engine() % below) | (engine() & 0x80000000u)));
        ASSERT_TRUE(sameField(1 + static_cast<int>(engine() % WIDE), decimals, value));
    }
}

// Every float below the limit of each number of decimals, on all processors of the machine:
// about six billion fields, a minute or so. The performance check runs it.
TEST(ShortFixed, DISABLED_EveryFloatOfTheRangeAsTheGeneralPath) {
    const unsigned workers = std::thread::hardware_concurrency() ? std::thread::hardware_concurrency() : 1;
    for (int decimals = 1; decimals <= 5; ++decimals) {
        const std::uint32_t below = std::bit_cast<std::uint32_t>(static_cast<float>(SHORT_LIMIT[decimals]));
        std::vector<std::uint32_t> firstDifferent(workers, below);
        std::vector<std::thread> threads;
        for (unsigned w = 0; w < workers; ++w)
            threads.emplace_back([&, w] {
                for (std::uint32_t bits = w; bits < below; bits += workers) {
                    char fast[WIDE], general[WIDE];
                    const float value = std::bit_cast<float>(bits);
                    renderFixed(fast, WIDE, decimals, value);
                    renderFixedByDigits(general, WIDE, decimals, value);
                    if (std::string_view(fast, WIDE) != std::string_view(general, WIDE)) {
                        firstDifferent[w] = bits;
                        return;
                    }
                }
            });
        for (std::thread& thread : threads) thread.join();
        for (std::uint32_t bits : firstDifferent)
            if (bits != below) {
                ASSERT_TRUE(sameField(WIDE, decimals, std::bit_cast<float>(bits)));
            }
    }
}

}  // namespace
