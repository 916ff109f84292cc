/*
 * How every writer shows a number (the text report, the JSON, the pictures,
 * the page, the screen's records): fixed to a number of decimals, written
 * through to_chars and never through a locale, and a value that prints as
 * zero shown as zero, without a sign. A coefficient of -1e-17 is 0.00000,
 * never "-0.00000"; an energy of -0.00004 is 0.0000.
 */
#pragma once

#include <string>

namespace pimol {

// `value` as it is shown with `decimals` decimals: 0 when it prints as zero
// of either sign (so that no writer shows "-0.0000"), else `value` itself.
double shownValue(double value, int decimals);

// `value` with `decimals` decimals, a value that prints as zero without a
// sign; "nan", "inf" and "-inf" for what is not finite.
std::string fixedText(double value, int decimals);

}  // namespace pimol
