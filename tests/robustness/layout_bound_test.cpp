/*
 * The length of a layout's walk is bounded when the layout is parsed: nested
 * repeat counts multiply, so a short notation could otherwise stand for a walk
 * of 80^8 steps, and a run-time layout would hang the statement that uses it.
 * The walk of a layout from its start counts one step for entering a group,
 * r passes through the group's items and its closing parenthesis, and r steps
 * for an rIw field.
 */
#include <gtest/gtest.h>

#include "console/record_layout.h"

using namespace console;

namespace {

struct LayoutCase {
    const char* notation;
    bool accepted;
};

const LayoutCase CASES[] = {
    {"(80I1)", true},                                     // the longest layout of the programs
    {"(3X, \"J=\", 3X, I3, 8(7X, I3))", true},            // a group, as the report uses
    {"(50(80I1), 45I1)", true},                           // 1 + 50 * (80 + 1) + 45 = 4096 steps
    {"(50(80I1), 46I1)", false},                          // 4097 steps
    {"(8(8(8(8(/)))))", false},                           // 9361 steps, 4096 of them records
    {"(80(80(80(80(80(80(80(80(\"\")))))))))", false},    // 80^8 passes over an empty literal
    {"(80(80(80(80(80(80(80(80()))))))))", false},        // empty groups take their passes too
    {"(80(80(80(80(80(80(80(80(80X)))))))), I1)", false}, // skips would overflow the column
};

TEST(LayoutBound, RefusesLayoutsWhoseWalkExceedsTheBound) {
    for (const LayoutCase& c : CASES) {
        LayoutParse parsed = parseLayout(c.notation);
        EXPECT_EQ(parsed.error == nullptr, c.accepted)
            << c.notation << (parsed.error ? std::string(" refused: ") + parsed.error : " accepted");
    }
}

}  // namespace
