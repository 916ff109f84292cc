/*
 * Number conversion for the read statements. A real is put together as a
 * digit string and a power of ten and converted by strtof, which rounds the
 * exact decimal value once to the nearest float; a value beyond the float
 * range is an error, one too small for it becomes tiny or zero.
 */
#include "console/number_reading.h"

#include <cmath>
#include <cstdlib>

#include "console/decimal_digits.h"
#include "console/run_control.h"

namespace console {

namespace {

constexpr std::size_t MAX_DIGITS = 140;  // a record holds at most 132 characters
constexpr long EXPONENT_LIMIT = 100000;  // far beyond any float; keeps the sum bounded

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isExponentLetter(char c) { return c == 'E' || c == 'D' || c == 'e' || c == 'd'; }

}  // namespace

int convertInteger(std::string_view text, bool signAloneIsZero, std::int32_t& result) {
    std::size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    if (at == text.size()) {
        if (text.empty() || signAloneIsZero) {
            result = 0;
            return 0;
        }
        return ERROR_INVALID_INTEGER;
    }
    std::int64_t magnitude = 0;
    bool tooLarge = false;
    for (; at < text.size(); ++at) {
        if (!isDigit(text[at])) return ERROR_INVALID_INTEGER;
        magnitude = magnitude * 10 + (text[at] - '0');
        if (magnitude > 2147483648LL) {
            tooLarge = true;
            magnitude = 2147483648LL;
        }
    }
    if (tooLarge || magnitude > (negative ? 2147483648LL : 2147483647LL)) return ERROR_INTEGER_OUT_OF_RANGE;
    result = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return 0;
}

int convertReal(std::string_view text, int impliedDecimals, bool signAloneIsZero, float& result) {
    // Collected as: sign, all mantissa digits, then "e" and the power of ten.
    char number[MAX_DIGITS + 16];
    std::size_t length = 0;
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) number[length++] = text[at++];
    std::size_t digits = 0;
    long fractionDigits = 0;
    bool point = false;
    for (; at < text.size() && (isDigit(text[at]) || (text[at] == '.' && !point)); ++at) {
        if (text[at] == '.') {
            point = true;
            continue;
        }
        if (digits == MAX_DIGITS) return ERROR_INVALID_REAL;
        number[length++] = text[at];
        ++digits;
        if (point) ++fractionDigits;
    }
    long exponent = 0;
    if (at < text.size() && isExponentLetter(text[at])) {
        ++at;
        bool negative = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
        if (at == text.size()) return ERROR_INVALID_REAL;
        for (; at < text.size(); ++at) {
            if (!isDigit(text[at])) return ERROR_INVALID_REAL;
            if (exponent < EXPONENT_LIMIT) exponent = exponent * 10 + (text[at] - '0');
        }
        if (negative) exponent = -exponent;
        if (digits == 0) return ERROR_INVALID_REAL;
    }
    if (at != text.size()) return ERROR_INVALID_REAL;
    if (digits == 0) {
        if (!text.empty() && !signAloneIsZero) return ERROR_INVALID_REAL;
        result = 0.0f;
        return 0;
    }
    exponent -= point ? fractionDigits : impliedDecimals;
    number[length++] = 'e';
    if (exponent < 0) {
        number[length++] = '-';
        exponent = -exponent;
    }
    length += writeDecimalDigits(number + length, static_cast<std::uint64_t>(exponent));
    number[length] = '\0';
    float value = std::strtof(number, nullptr);
    if (std::isinf(value)) return ERROR_REAL_OUT_OF_RANGE;
    result = value;
    return 0;
}

void conversionError(int errorNumber) {
    const char* description = errorNumber == ERROR_INVALID_INTEGER     ? "invalid integer"
                              : errorNumber == ERROR_INTEGER_OUT_OF_RANGE ? "integer value out of range"
                              : errorNumber == ERROR_INVALID_REAL        ? "invalid real"
                                                                         : "real value out of range";
    runTimeError(errorNumber, Statement::Read, description);
}

}  // namespace console
