/*
 * The type every formula of both programs is carried in. Each stored quantity
 * is a float; inside one formula the intermediate results keep a 64-bit
 * significand (the x87 extended format), and the value is rounded to float
 * once, when it is stored. The digits of every report depend on that, so a
 * build where long double is some other format must fail here rather than
 * print other digits.
 */
#pragma once

#include <limits>

using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64,
              "formulas need the x87 extended type: a 64-bit significand");
static_assert(std::numeric_limits<Extended>::round_style == std::round_to_nearest,
              "formulas round to nearest");
