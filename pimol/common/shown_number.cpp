/*
 * The shown number; see shown_number.h. Whether a value prints as zero is
 * read off the digits it prints as, not off a threshold, so that the rule
 * and the printed text can never disagree at the half-way point.
 */
#include "pimol/common/shown_number.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace pimol {

namespace {

// `value` fixed to `decimals` places exactly as to_chars rounds it.
std::string rawFixed(double value, int decimals) {
    char text[400];  // room for the largest double in fixed form
    auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return error == std::errc() ? std::string(text, end) : std::string("0");
}

bool printsAsZero(std::string_view digits) { return digits.find_first_not_of("-0.") == std::string_view::npos; }

}  // namespace

double shownValue(double value, int decimals) {
    if (!std::isfinite(value)) return value;
    return printsAsZero(rawFixed(value, decimals)) ? 0.0 : value;
}

std::string fixedText(double value, int decimals) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    // shownValue's rule on the digits at hand: rendered once, and again only as zero.
    std::string text = rawFixed(value, decimals);
    return printsAsZero(text) ? rawFixed(0.0, decimals) : text;
}

}  // namespace pimol
