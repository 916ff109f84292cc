/*
 * The reference renderings (see reference_rendering.h). A float's exact value
 * has at most 112 significant decimal digits, so %.119e shows all of them.
 */
#include "fuzz/reference_rendering.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int SIGNIFICANT_DIGITS = 7;

// The magnitude as 0.d1 d2 d3 ... times 10^exponent; zero is the digit 0 with exponent 0.
struct Digits {
    std::string digits;
    int exponent = 0;
    char at(int i) const { return i >= 0 && i < static_cast<int>(digits.size()) ? digits[i] : '0'; }
};

Digits exactDigits(float value) {
    if (value == 0.0f) return {"0", 0};
    char text[160];
    std::snprintf(text, sizeof text, "%.119e", std::fabs(static_cast<double>(value)));
    std::string all(text);
    std::size_t mark = all.find('e');
    Digits exact;
    exact.digits = all.substr(0, 1) + all.substr(2, mark - 2);
    exact.exponent = std::atoi(all.c_str() + mark + 1) + 1;
    return exact;
}

// Keeps `kept` digits, rounding half up on the first one dropped; a carry out of the first
// digit gives 1 and raises the exponent. Digits past the kept ones read as 0.
Digits rounded(Digits exact, int kept) {
    bool up = exact.at(kept) >= '5';
    std::string digits;
    for (int i = 0; i < kept; ++i) digits += exact.at(i);
    for (int i = kept - 1; up && i >= 0; --i) {
        up = digits[i] == '9';
        digits[i] = up ? '0' : static_cast<char>(digits[i] + 1);
    }
    if (up) return {"1", exact.exponent + 1};
    return {digits, exact.exponent};
}

bool allZero(const Digits& d) { return d.digits.find_first_not_of('0') == std::string::npos; }

std::string inField(int width, const std::string& text) {
    if (static_cast<int>(text.size()) > width) return std::string(width, '*');
    return std::string(width - text.size(), ' ') + text;
}

}  // namespace

std::string referenceInteger(int width, std::int32_t value) { return inField(width, std::to_string(value)); }

std::string referenceFixed(int width, int decimals, float value) {
    if (!std::isfinite(value)) return std::string(width, '*');
    Digits exact = exactDigits(value);
    if (exact.exponent < -decimals) return inField(width, "." + std::string(decimals, '0'));
    int kept = exact.exponent + decimals;
    Digits shown = rounded(exact, kept < SIGNIFICANT_DIGITS ? kept : SIGNIFICANT_DIGITS);
    std::string text = std::signbit(value) && !allZero(shown) ? "-" : "";
    for (int i = 0; i < shown.exponent; ++i) text += shown.at(i);
    if (shown.exponent <= 0 && decimals == 0) text += '0';
    text += '.';
    for (int i = 0; i < decimals; ++i) text += shown.at(shown.exponent + i);
    return inField(width, text);
}

std::string referenceExponent(int width, int decimals, float value) {
    if (!std::isfinite(value)) return std::string(width, '*');
    Digits shown = rounded(exactDigits(value), decimals < SIGNIFICANT_DIGITS ? decimals : SIGNIFICANT_DIGITS);
    bool nonZero = !allZero(shown);
    std::string text = std::signbit(value) && nonZero ? "-." : ".";
    for (int i = 0; i < decimals; ++i) text += shown.at(i);
    int exponent = nonZero ? shown.exponent : 0;
    char tail[16];
    std::snprintf(tail, sizeof tail, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return inField(width, text + tail);
}
