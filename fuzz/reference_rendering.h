/*
 * An independent rendering of Iw, Fw.d and Ew.d fields, for the layout target
 * to check the console's renderers against. The exact decimal digits of a
 * float come from the C library's exact %e conversion; the rest follows the
 * rendering rules step by step on a string of digits.
 */
#pragma once

#include <cstdint>
#include <string>

std::string referenceInteger(int width, std::int32_t value);
std::string referenceFixed(int width, int decimals, float value);
std::string referenceExponent(int width, int decimals, float value);
