/*
 * The floating-point std::to_chars and std::from_chars that the libc++ of
 * Debian's emscripten (LLVM 14) does not have yet, for the page's engine
 * alone, given to every file of it by -include. pimol writes and reads its
 * numbers through them; here they go through the C library's printf and
 * strtod, which (as GNU's) convert exactly and round correctly, so that the
 * page writes the very digits pimol writes:
 *   fixed and scientific with a precision: "%.*f" and "%.*e", whose exponent
 *   has at least two digits, as to_chars's;
 *   the shortest form: the fewest significant digits that read back to the
 *   same double (tried from 1 to 17), written fixed or scientific, whichever
 *   is shorter, fixed on a tie, as the standard asks;
 *   reading: what strtod reads, less what from_chars does not take (a
 *   leading blank or '+', a hexadecimal number).
 */
#pragma once

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace std {

inline to_chars_result pimolWritten(char* first, char* last, const char* text) {
    size_t length = strlen(text);
    if (static_cast<size_t>(last - first) < length) return {last, errc::value_too_large};
    memcpy(first, text, length);
    return {first + length, errc()};
}

inline to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision) {
    char text[400];
    snprintf(text, sizeof text, format == chars_format::fixed ? "%.*f" : "%.*e", precision, value);
    return pimolWritten(first, last, text);
}

inline to_chars_result to_chars(char* first, char* last, double value) {
    char scientific[40], fixed[400];
    for (int digits = 1; digits <= 17; ++digits) {
        snprintf(scientific, sizeof scientific, "%.*e", digits - 1, value);
        if (strtod(scientific, nullptr) == value || digits == 17) {
            // The same digits in fixed form: as many decimals as lie right of the point.
            int exponent = atoi(strchr(scientific, 'e') + 1);
            int decimals = digits - 1 - exponent > 0 ? digits - 1 - exponent : 0;
            snprintf(fixed, sizeof fixed, "%.*f", decimals, value);
            return pimolWritten(first, last, strlen(fixed) <= strlen(scientific) ? fixed : scientific);
        }
    }
    return {last, errc::value_too_large};
}

inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    string text(first, last);
    const char* start = text.c_str();
    const char* digits = start + (*start == '-' ? 1 : 0);
    if (text.empty() || *start == ' ' || *start == '\t' || *start == '+' || *start == '\n' ||
        (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')))
        return {first, errc::invalid_argument};
    char* end = nullptr;
    double read = strtod(start, &end);
    if (end == start) return {first, errc::invalid_argument};
    value = read;
    return {first + (end - start), errc()};
}

}  // namespace std
