/*
 * Conversion of the characters of one input field or token into a 32-bit
 * integer or a float, shared by the fixed-column and the free-form reads.
 */
#pragma once

#include <cstdint>
#include <string_view>

namespace console {

// 0 on success, otherwise the run-time error number.
int convertInteger(std::string_view text, bool signAloneIsZero, std::int32_t& result);

// An optional sign, digits with an optional point, an optional exponent (E or D, an optional
// sign, digits). Without a point the last `impliedDecimals` digits before the exponent are
// decimals. A sign and/or a point alone is 0 when `signAloneIsZero`, otherwise invalid.
int convertReal(std::string_view text, int impliedDecimals, bool signAloneIsZero, float& result);

// Stops the run with the read statement's report of a conversion error number.
[[noreturn]] void conversionError(int errorNumber);

}  // namespace console
