/*
 * The decimal digits of a whole number, written out without the library, so
 * that messages built at compile time, the exponent of a number being read and
 * an integer field being rendered all spell numbers the one way.
 */
#pragma once

#include <cstdint>

namespace console {

inline constexpr int MAX_DECIMAL_DIGITS = 20;  // of any 64-bit magnitude

// Writes the digits of `magnitude` at `text`, most significant first, and returns how many
// (at least one: 0 is written as 0). `text` has room for as many digits as the number has.
constexpr int writeDecimalDigits(char* text, std::uint64_t magnitude) {
    char reversed[MAX_DECIMAL_DIGITS];
    int count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    for (int i = 0; i < count; ++i) text[i] = reversed[count - 1 - i];
    return count;
}

}  // namespace console
