/*
 * The calc report's number formatting; see report_text.h.
 */
#include "pimol/engine/report_text.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "pimol/common/shown_number.h"

namespace pimol {

// vsnprintf cuts longer output to fit the buffer, and its result is ignored, so the caller gets no
// sign of a shortened line.
std::string line(const char* format, ...) {
    char text[256];
    va_list values;
    va_start(values, format);
    std::vsnprintf(text, sizeof text, format, values);
    va_end(values);
    return text;
}

double shown(double value) { return shownValue(value, REPORT_DECIMALS); }

// Pads on the left: seven characters at width 10 get three spaces. Text already wider is appended
// whole, and the size test also keeps the unsigned subtraction from wrapping. `width` must not be
// negative.
void appendFixed(std::string& text, double value, int width) {
    std::string digits = fixedText(value, REPORT_DECIMALS);
    if (digits.size() < static_cast<std::size_t>(width)) text.append(static_cast<std::size_t>(width) - digits.size(), ' ');
    text += digits;
}

}  // namespace pimol
