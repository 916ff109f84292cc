/*
 * Rendering of integers and reals into fixed-width fields. Reals are rendered
 * from the exact decimal value of the float, at most 7 significant digits,
 * rounding half-up on the first dropped digit.
 */
#pragma once

#include <cstdint>

namespace console {

// Each writes exactly `width` characters at `field`; a value that does not fit gives asterisks.
void renderInteger(char* field, int width, std::int32_t value);        // Iw
void renderFixed(char* field, int width, int decimals, float value);     // Fw.d
void renderExponent(char* field, int width, int decimals, float value);  // Ew.d

// Fw.d by the general path alone, which renderFixed leaves small fields of 1 to 5 decimals
// to a shorter one; the tests hold the two together.
void renderFixedByDigits(char* field, int width, int decimals, float value);

}  // namespace console
