/*
 * Messages put together from the constants they state, so that a message
 * never names a limit other than the one the code applies. A message is
 * built at compile time for a fixed limit, or at run time for one typed in.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/decimal_digits.h"

namespace console {

struct MessageText {
    static constexpr std::size_t CAPACITY = 128;  // above the longest message

    char text[CAPACITY + 1] = {};  // ends with a zero byte
    std::size_t length = 0;

    constexpr void append(std::string_view part) {
        for (char c : part)
            if (length < CAPACITY) text[length++] = c;
    }

    constexpr void append(std::int32_t number) {
        std::int64_t magnitude = number;
        if (magnitude < 0) {
            append("-");
            magnitude = -magnitude;
        }
        char digits[MAX_DECIMAL_DIGITS] = {};
        append(std::string_view(digits, writeDecimalDigits(digits, static_cast<std::uint64_t>(magnitude))));
    }

    // A count of lines or bytes.
    constexpr void append(std::size_t count) {
        char digits[MAX_DECIMAL_DIGITS] = {};
        append(std::string_view(digits, writeDecimalDigits(digits, count)));
    }

    constexpr std::string_view view() const { return {text, length}; }
    constexpr const char* c_str() const { return text; }
};

// The parts, texts, 32-bit integers and counts, one after another.
template <typename... Parts>
constexpr MessageText message(Parts... parts) {
    MessageText built;
    (built.append(parts), ...);
    return built;
}

}  // namespace console
