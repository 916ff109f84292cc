/*
 * The calc report's number formatting; see report_text.h.
 */
#include "pimol/engine/report_text.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "pimol/common/shown_number.h"

namespace pimol {

std::string line(const char* format, ...) {
    char text[256];
    va_list values;
    va_start(values, format);
    std::vsnprintf(text, sizeof text, format, values);
    va_end(values);
    return text;
}

double shown(double value) { return shownValue(value, REPORT_DECIMALS); }

void appendFixed(std::string& text, double value, int width) {
    char digits[DBL_MAX_10_EXP + 3 + REPORT_DECIMALS];  // a sign, the largest double's digits, a point and the decimals
    char* end = std::to_chars(digits, digits + sizeof digits, shown(value), std::chars_format::fixed, REPORT_DECIMALS).ptr;
    std::size_t length = static_cast<std::size_t>(end - digits);
    if (length < static_cast<std::size_t>(width)) text.append(static_cast<std::size_t>(width) - length, ' ');
    text.append(digits, length);
}

}  // namespace pimol
