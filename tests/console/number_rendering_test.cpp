// Field rendering against values whose exact decimal expansions are worked out by hand.
#include "console/number_rendering.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace console;

namespace {

struct RealCase {
    char kind;  // 'F' or 'E'
    int width;
    int decimals;
    float value;
    const char* expected;
};

std::string render(const RealCase& c) {
    std::string field(c.width, '?');
    if (c.kind == 'F')
        renderFixed(field.data(), c.width, c.decimals, c.value);
    else
        renderExponent(field.data(), c.width, c.decimals, c.value);
    return field;
}

TEST(NumberRendering, RealFields) {
    const RealCase cases[] = {
        {'F', 8, 4, 0.5f, "   .5000"},
        {'F', 8, 4, -0.5f, "  -.5000"},
        {'F', 8, 4, 0.0f, "   .0000"},
        {'F', 8, 4, -0.0f, "   .0000"},
        {'F', 8, 4, -0.00004f, "   .0000"},   // rounds to zero: no minus sign
        {'F', 8, 4, 0.00006f, "   .0001"},
        {'F', 8, 4, 0.00004f, "   .0000"},
        {'F', 8, 4, 0.000001f, "   .0000"},   // below the last place altogether
        {'F', 8, 4, 9.99995f, " 10.0000"},    // the float is 9.99995040893...
        {'F', 8, 4, 12345.0f, "********"},
        {'F', 6, 4, 9.99995f, "******"},      // the carry makes 10.0000, seven characters
        {'F', 10, 5, 123.456789f, " 123.45680"},  // float 123.456787109375: 7 digits, then 0
        {'F', 8, 2, 0.125f, "     .13"},   // an exact tie rounds up
        {'F', 8, 2, 0.375f, "     .38"},
        {'F', 5, 0, 2.5f, "   3."},
        {'F', 5, 0, 0.4f, "   0."},        // no integer digit and no decimal: a single zero
        {'F', 5, 0, 0.5f, "   1."},
        {'F', 10, 4, -1.6180339f, "   -1.6180"},
        {'F', 10, 5, 0.70710677f, "    .70711"},
        {'F', 10, 4, -0.99999994f, "   -1.0000"},
        {'F', 12, 1, 16777216.0f, "  16777220.0"},  // beyond 7 digits shows zeros
        {'F', 8, 4, std::numeric_limits<float>::infinity(), "********"},
        {'E', 15, 8, 1.5f, "  .15000000E+01"},
        {'E', 15, 8, 3.14159265f, "  .31415930E+01"},  // float 3.1415927410...
        {'E', 15, 8, 0.0f, "  .00000000E+00"},
        {'E', 15, 8, -0.0f, "  .00000000E+00"},
        {'E', 20, 8, -0.70710677f, "      -.70710680E+00"},
        {'E', 15, 8, 9.9999999e-10f, "  .10000000E-08"},  // 0.99999997e-9: carry raises the exponent
        {'E', 15, 8, 1.0e-45f, "  .14012980E-44"},        // the smallest subnormal, 1.4012984...e-45
        {'E', 15, 8, 3.4028235e38f, "  .34028230E+39"},
        {'E', 10, 8, 1.5f, "**********"},
    };
    for (const RealCase& c : cases)
        EXPECT_EQ(render(c), c.expected) << c.kind << c.width << '.' << c.decimals << " of " << c.value;
}

TEST(NumberRendering, IntegerFields) {
    struct {
        int width;
        std::int32_t value;
        const char* expected;
    } cases[] = {
        {2, 100, "**"}, {4, -5, "  -5"}, {2, 0, " 0"}, {3, 999, "999"}, {3, -99, "-99"},
        {3, -100, "***"}, {11, -2147483647 - 1, "-2147483648"},
    };
    for (const auto& c : cases) {
        std::string field(c.width, '?');
        renderInteger(field.data(), c.width, c.value);
        EXPECT_EQ(field, c.expected) << "I" << c.width << " of " << c.value;
    }
}

}  // namespace
