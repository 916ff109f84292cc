// Fixed-column and free-form read statements on typed lines, and how a read meets the
// open output line in each console mode.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "console/records.h"
#include "tests/support/visible_bytes.h"
#include "tests/support/recording_platform.h"

using namespace console;

namespace {

using recording::RUN_RETURNED;
using recording::runRecorded;

// The length of `expected` sets how many destinations the statement gets, so (80I1) with four
// expected values fills four and leaves the other 76 fields unused.
struct IntegersCase {
    const char* layoutText;
    const char* input;
    std::vector<std::int32_t> expected;
};

// (I2) on "123" takes columns 1 and 2 and gives 12. A short line reads as if filled up with
// blanks, and a blank field or a lone sign counts as 0. A comma closes a field early: with (2I3),
// "6,3" gives 6 from the first column, and the second field starts after the comma. A tab is one
// blank column.
TEST(FixedInput, IntegerFields) {
    const IntegersCase cases[] = {
        {"(I2)", "3\n", {3}},
        {"(I2)", " 3\n", {3}},
        {"(I2)", "03\n", {3}},
        {"(I2)", "3 \n", {3}},
        {"(I2)", "123\n", {12}},
        {"(I2)", "\n", {0}},
        {"(I2)", "-\n", {0}},
        {"(I2)", "\t3\n", {3}},
        {"(I2)", " 3\r\n", {3}},
        {"(2I3)", "  6  3\n", {6, 3}},
        {"(2I3)", "6,3\n", {6, 3}},
        {"(80I1)", "0101\n", {0, 1, 0, 1}},
        {"(80I1)", "01\n", {0, 1, 0, 0}},
        {"(80I1)", "0 1\n", {0, 0, 1, 0}},
        {"(3I1)", "12\n345\n", {1, 2, 0, 3, 4}},     // reversion reads the next line
        {"(I1, /, I1)", "12\n34\n", {1, 3}},          // a slash passes over the rest
        {"(/, I2)", "99\n 5\n", {5}},                  // a slash first passes over a whole line
        {"(I1, /, /, I1)", "12\n34\n56\n", {1, 5}},    // two slashes pass over two lines
        {"(I3, I3)", " 20100\n", {20, 100}},           // only zeros before anything else are passed over
        {"(2X, I2)", "9912\n", {12}},
        {"(I11)", "-2147483648\n", {-2147483647 - 1}},
    };
    for (const IntegersCase& c : cases) {
        LayoutParse parsed = parseLayout(c.layoutText);
        // ASSERT, not EXPECT: a layout that did not parse must not reach readStatement, so the
        // test ends at the first such row.
        ASSERT_EQ(parsed.error, nullptr) << c.layoutText;
        // No row expects -7, so a destination the read leaves alone shows as a mismatch. The
        // vector has its full size before the destinations are made, because they refer to its
        // elements and growing it later could move them.
        std::vector<std::int32_t> values(c.expected.size(), -7);
        std::vector<Destination> destinations;
        for (std::int32_t& v : values) destinations.push_back(into(v));
        EXPECT_EQ(runRecorded(c.input, [&] { readStatement(parsed.layout, destinations); }), RUN_RETURNED);
        EXPECT_EQ(values, c.expected) << c.layoutText << " reading " << visible(c.input);
    }
}

TEST(FixedInput, RealFields) {
    // Columns 1-2, 3-4 and 5-10. Without a typed point the last three digits of the real are
    // decimals: "15" is 15/1000 = 0.015, and "15E2" is 0.015 times 100 = 1.5. A typed point
    // overrides this.
    constexpr RecordLayout modification = layout("(I2, I2, F6.3)");
    struct {
        const char* input;
        std::int32_t row, column;
        float value;
    } cases[] = {
        {" 1 2   1.5\n", 1, 2, 1.5f},
        {" 1 2  1500\n", 1, 2, 1.5f},
        {" 1 2  -.8\n", 1, 2, -0.8f},
        {" 1 2  -0.800\n", 1, 2, -0.8f},
        {" 1 20-.800\n", 1, 2, -0.8f},  // the zero that opens a field is passed over
        {" 1 2    15\n", 1, 2, 0.015f},
        {" 1 2     1\n", 1, 2, 0.001f},
        {" 1 2 15E2\n", 1, 2, 1.5f},     // implied decimals apply before the exponent
        {" 1 2 1.5D1\n", 1, 2, 15.0f},
        {" 1 2  +.\n", 1, 2, 0.0f},      // a sign and a point alone
        {" 1 2\n", 1, 2, 0.0f},
        {" 1 2 1E-50\n", 1, 2, 0.0f},    // too small for a float: no error
        {" 1 2   0E5\n", 1, 2, 0.0f},     // a skipped zero still stands before its exponent
        {" 1 200E-3\n", 1, 2, 0.0f},
        {" 1 2 0 0D0\n", 1, 2, 0.0f},
        {" 1 2  0.E1\n", 1, 2, 0.0f},
        {" 1 2  0-5\n", 1, 2, -0.005f},  // but not before a sign
        {" 1 2 0015\n", 1, 2, 0.015f},
    };
    for (const auto& c : cases) {
        // Starting values that no row expects, so a field that was never stored cannot pass for a
        // correct one.
        std::int32_t row = -1, column = -1;
        float value = -9.0f;
        EXPECT_EQ(runRecorded(c.input, [&] { read(modification, row, column, value); }), RUN_RETURNED);
        EXPECT_EQ(row, c.row) << c.input;
        EXPECT_EQ(column, c.column) << c.input;
        // The comparison is exact: the field must give the very float that the compiler makes of
        // the literal in the table.
        EXPECT_EQ(value, c.value) << c.input;
    }
}

// `errors` is the complete text of the error stream, including the line end that opens the report.
// The fixed and the free-form tests share this type.
struct ErrorCase {
    const char* input;
    const char* errors;
};

TEST(FixedInput, FieldsThatCannotBeRead) {
    // I12 has room for ten digits, so 2147483648, one more than the largest 32-bit integer, gets
    // as far as the range check. The real field starts at column 15, which is why those rows put a
    // valid 0 in column 14 first.
    constexpr RecordLayout counts = layout("(I2, I12, F8.2)");
    const ErrorCase cases[] = {
        {"a\n", "\nrun-time error F6101: READ(CON)\n- invalid integer\n"},
        {" 1 2147483648\n", "\nrun-time error F6100: READ(CON)\n- integer value out of range\n"},
        {" 1           0  1.2.3\n", "\nrun-time error F6102: READ(CON)\n- invalid real\n"},
        {" 1           0  4.E39\n", "\nrun-time error F6103: READ(CON)\n- real value out of range\n"},
        {" 1           0    1E\n", "\nrun-time error F6102: READ(CON)\n- invalid real\n"},
        {" 1           0    E5\n", "\nrun-time error F6102: READ(CON)\n- invalid real\n"},
        {" 1           0  0-E5\n", "\nrun-time error F6102: READ(CON)\n- invalid real\n"},
        {"", "\nrun-time error F6501: READ(CON)\n- end of input\n"},
    };
    for (const ErrorCase& c : cases) {
        std::int32_t a = 0, b = 0;
        float x = 0.0f;
        // Status 1 shows that the error ended the run inside the read; RUN_RETURNED would mean
        // that the bad field was accepted.
        EXPECT_EQ(runRecorded(c.input, [&] { read(counts, a, b, x); }), 1) << visible(c.input);
        EXPECT_EQ(recording::errors(), c.errors) << visible(c.input);
    }
}

TEST(FixedInput, StatementWithoutDestinationConsumesOneLine) {
    std::int32_t n = 0;
    // The first line would fail as a number under (I2), since its field is "sk". The run returns
    // only if the statement without destinations passes over that line without converting it.
    EXPECT_EQ(runRecorded("skipped 12\n 7\n", [&] {
                  read(layout("(I2)"));
                  read(layout("(I2)"), n);
              }),
              RUN_RETURNED);
    EXPECT_EQ(n, 7);
}

TEST(FixedInput, LongLinesAreConsumedWholeAndCutAt132) {
    // The 4 stands in column 132 and the 5 in column 133. The 5000 nines would give 99 to the
    // second read if the rest of the line were taken for a line of its own.
    std::string longLine = std::string(131, ' ') + "45" + std::string(5000, '9') + "\n";
    std::int32_t a = 0, b = 0;
    EXPECT_EQ(runRecorded(longLine + " 8\n", [&] {
                  // After 130 skipped columns I3 covers columns 131 to 133: a blank, the 4, and a
                  // column outside the record that reads as blank. The result is 4, not 45.
                  read(layout("(80X, 50X, I3)"), a);
                  read(layout("(I2)"), b);
              }),
              RUN_RETURNED);
    EXPECT_EQ(a, 4) << "column 133 is not part of the record";
    EXPECT_EQ(b, 8) << "the tail of the long line is not read as a line";
}

// A line end of CR LF is two bytes past the record; only a CR inside the record is its own.
TEST(FixedInput, CarriageReturnOfALineEndIsNotAColumn) {
    constexpr RecordLayout lastColumn = layout("(80X, 51X, I1)");  // column 132
    // The first three rows end the line with CR LF, with LF and with the end of input, and the
    // digit in column 132 is read in each. In the last row the CR itself falls on column 132 and
    // must read as a blank, not as an invalid digit.
    struct {
        std::string line;
        std::int32_t expected;
    } cases[] = {
        {std::string(131, ' ') + "7\r\n", 7},
        {std::string(131, ' ') + "7\n", 7},
        {std::string(131, ' ') + "7", 7},
        {std::string(130, ' ') + "7\r\n", 0},  // column 132 is the line end
    };
    for (const auto& c : cases) {
        std::int32_t value = -1;
        EXPECT_EQ(runRecorded(c.line, [&] { read(lastColumn, value); }), RUN_RETURNED);
        EXPECT_EQ(value, c.expected) << visible(c.line);
    }
}

// Text past column 132 is warned of, with the line's number in the input; blanks and tabs
// there, and the carriage return of a line end, are no text.
TEST(ConsoleLines, TextPastTheRecordIsWarnedOf) {
    const std::string full(132, '7');
    // The line number is fixed at 2 because the loop puts "first" before each case. `lastColumn`
    // is the end of the whole tail, trailing blanks included: the tail " 8 \t" has four
    // characters, so it gives 132 + 4 = 136 although the 8 is in column 134.
    auto warning = [](int lastColumn) {
        return "warning: input line 2 is longer than a record; columns 133 to " + std::to_string(lastColumn) +
               " are not read\n";
    };
    const struct {
        const char* label;
        std::string line;
        std::string warning;
    } cases[] = {
        {"one column past", full + "8", warning(133)},
        {"text then blanks", full + " 8 \t", warning(136)},
        {"blanks and tabs past", full + " \t  ", ""},
        {"a full record and its carriage return", full + "\r", ""},
        {"a carriage return inside the tail", full + "\r ", warning(134)},
        {"a blank record with text past it", std::string(140, ' ') + "x", warning(141)},
    };
    for (const auto& c : cases) {
        std::int32_t n = 0;
        EXPECT_EQ(runRecorded("first\n" + c.line + "\n 5\n", [&] {
                      readFree();
                      readFree();
                      read(layout("(I2)"), n);
                  }),
                  RUN_RETURNED)
            << c.label;
        EXPECT_EQ(visible(recording::errors()), visible(c.warning)) << c.label;
        EXPECT_EQ(n, 5) << c.label;
    }
}

TEST(FreeInput, Values) {
    // An expected -1 or -9.0 is the starting value, left in place by a null value or by a slash
    // that ends the statement. In "2*3 2*" the first token gives 3 to both integers, and the
    // second is two nulls, which leave the real and the flag as they were.
    struct {
        const char* input;
        std::int32_t first, second;
        float value;
        std::int32_t flag;
    } cases[] = {
        {"1,2,1.0,99\n", 1, 2, 1.0f, 99},
        {"1 2 1.0 99\n", 1, 2, 1.0f, 99},
        {"1 , 2, 1.0 ,99\n", 1, 2, 1.0f, 99},
        {"1,2\n1.0,99\n", 1, 2, 1.0f, 99},
        {"1,2\n\n  \n,1.0,99\n", 1, 2, 1.0f, 99},  // a comma after a line end still separates
        {"1,2,1.0,99,7\n", 1, 2, 1.0f, 99},
        {"\t1\t2\t1\t99\n", 1, 2, 1.0f, 99},
        {",5,,1\n", -1, 5, -9.0f, 1},               // null values keep what was there
        {"1,2/\n", 1, 2, -9.0f, -1},
        {"2*3 2*\n", 3, 3, -9.0f, -1},
        {"1 2 -.5E1 3*8\n", 1, 2, -5.0f, 8},        // copies left over are dropped
        {"-3,+4,1d-2,0\n", -3, 4, 0.01f, 0},
    };
    for (const auto& c : cases) {
        std::int32_t first = -1, second = -1, flag = -1;
        float value = -9.0f;
        std::int32_t after = 0;
        // The extra line shows that leftovers are dropped with their line: after "1,2,1.0,99,7" a
        // read that went on in the same line would give 7 instead of 42.
        std::string input = std::string(c.input) + "42\n";
        EXPECT_EQ(runRecorded(input, [&] {
                      readFree(first, second, value, flag);
                      readFree(after);
                  }),
                  RUN_RETURNED)
            << visible(c.input);
        EXPECT_EQ(first, c.first) << visible(c.input);
        EXPECT_EQ(second, c.second) << visible(c.input);
        EXPECT_EQ(value, c.value) << visible(c.input);
        EXPECT_EQ(flag, c.flag) << visible(c.input);
        EXPECT_EQ(after, 42) << visible(c.input) << ": the next statement starts on a new line";
    }
}

TEST(FreeInput, TokensThatCannotBeRead) {
    // The first token goes to an integer and the second to a real, so the rows about reals open
    // with a valid 1. In the last row the empty line supplies nothing, and the search for the
    // second value runs into the end of input.
    const ErrorCase cases[] = {
        {"1.5\n", "\nrun-time error F6101: READ(CON)\n- invalid integer\n"},
        {"+\n", "\nrun-time error F6101: READ(CON)\n- invalid integer\n"},
        {"'ab'\n", "\nrun-time error F6101: READ(CON)\n- invalid integer\n"},
        {"0*4\n", "\nrun-time error F6101: READ(CON)\n- invalid integer\n"},
        {"3000000000\n", "\nrun-time error F6100: READ(CON)\n- integer value out of range\n"},
        {"1 x\n", "\nrun-time error F6102: READ(CON)\n- invalid real\n"},
        {"1 .\n", "\nrun-time error F6102: READ(CON)\n- invalid real\n"},
        {"1 1e40\n", "\nrun-time error F6103: READ(CON)\n- real value out of range\n"},
        {"1\n\n", "\nrun-time error F6501: READ(CON)\n- end of input\n"},
    };
    for (const ErrorCase& c : cases) {
        std::int32_t n = 0;
        float x = 0.0f;
        EXPECT_EQ(runRecorded(c.input, [&] { readFree(n, x); }), 1) << visible(c.input);
        EXPECT_EQ(recording::errors(), c.errors) << visible(c.input);
    }
}

TEST(FreeInput, NoDestinationConsumesExactlyOneLine) {
    std::int32_t n = 0;
    // Words, comma and slash are not interpreted here: as a value, "ethene" would end the run with
    // an invalid integer.
    EXPECT_EQ(runRecorded("ethene, 3 / 4\n2\n", [&] {
                  readFree();
                  readFree(n);
              }),
              RUN_RETURNED);
    EXPECT_EQ(n, 2);
}

TEST(FreeInput, TypedZeroNegatedIsNegativeZero) {
    float x = 1.0f;
    EXPECT_EQ(runRecorded("0\n", [&] { readFree(x); }), RUN_RETURNED);
    // The typed 0 must be stored as +0.0, so that negating it sets the sign bit. Since -0.0f ==
    // 0.0f holds, only signbit can tell the two zeros apart.
    float stored = -x;
    EXPECT_TRUE(std::signbit(stored) && stored == 0.0f);
}

TEST(ConsoleModes, AReadEndsTheOpenLineOnlyOnATerminal) {
    static constexpr RecordLayout prompt = layout(R"((" Enter"))");
    // The prompts leave their line open. The new-page record at the end is what makes the modes
    // differ, because it writes a line end of its own whether or not a line is open.
    auto dialogue = [] {
        std::int32_t n = 0;
        write(prompt);
        read(layout("(I2)"), n);
        write(prompt);
        readFree(n);
        write(layout(R"(("1", "X"))"));
        stopRun();
    };
    // Not a terminal: the reads write nothing, and the line end after each prompt comes from the
    // next record.
    EXPECT_EQ(runRecorded("1\n2\n", dialogue, false), 0);
    EXPECT_EQ(visible(recording::output()),
              visible("Enter\r\nEnter\r\n\f\b \rX\r\nStop - Program terminated.\r\n\r\n"));
    // On a terminal each read has already ended the prompt's line, so the line end of the new page
    // adds an empty line before the form feed.
    EXPECT_EQ(runRecorded("1\n2\n", dialogue, true), 0);
    EXPECT_EQ(visible(recording::output()),
              visible("Enter\r\nEnter\r\n\r\n\f\b \rX\r\nStop - Program terminated.\r\n\r\n"));
}

TEST(ConsoleModes, AnErrorEndsTheOpenLine) {
    auto dialogue = [] {
        std::int32_t n = 0;
        write(layout(R"((" Enter"))"));
        read(layout("(I2)"), n);
    };
    EXPECT_EQ(runRecorded("x\n", dialogue, false), 1);
    EXPECT_EQ(visible(recording::output()), visible("Enter\r\n"));
    // The bytes are the same in both modes: where the read has already ended the line, the error
    // report must not end it a second time.
    EXPECT_EQ(runRecorded("x\n", dialogue, true), 1);
    EXPECT_EQ(visible(recording::output()), visible("Enter\r\n"));
}

}  // namespace
