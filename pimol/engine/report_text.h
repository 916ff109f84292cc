/*
 * The number formatting the calc report's blocks share: lines printed into
 * strings, and four decimals with a value that rounds to zero shown as 0.
 */
#pragma once

#include <string>

namespace pimol {

// printf into a string of at most 255 bytes, with the compiler checking the format against the values.
__attribute__((format(printf, 1, 2))) std::string line(const char* format, ...);

// The report's numbers have four decimals.
inline constexpr int REPORT_DECIMALS = 4;

// `value` as the report shows it (shown_number.h): one that rounds to zero is 0, without a sign.
double shown(double value);

// Appends shown(value) as printf's "%*.4f" with this width would print it, without printf's
// parsing of the format: a large table's cells (a polarisability matrix has N^2) are written the
// faster for it.
void appendFixed(std::string& text, double value, int width);

}  // namespace pimol
