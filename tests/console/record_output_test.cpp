// Write statements, carriage control, the pause, the stop and the run-time error report,
// run against the recording console.
#include <gtest/gtest.h>

#include "console/platform.h"
#include "console/records.h"
#include "tests/support/visible_bytes.h"
#include "tests/support/recording_platform.h"

using namespace console;

namespace {

using recording::RUN_RETURNED;

// Runs `body` as a whole run on the recording console, closed as a program that returns closes
// it; the exit status, or RUN_RETURNED when the body returned without ending the run.
template <typename Body>
int runWhole(Body body, std::string_view input = "", bool terminal = false) {
    // The status tells the endings apart: 0 after stopRun, 1 after a run-time error, RUN_RETURNED
    // otherwise.
    return recording::runRecorded(
        input,
        [&] {
            // A record's line stays open until something follows it, so the last line end in the
            // expected bytes comes from closeConsole. A body that ends the run itself does not get
            // that far.
            body();
            closeConsole();
        },
        terminal);
}

// Both sides go through visible(), so that a failure shows carriage returns, form feeds and
// backspaces instead of sending them to the screen.
#define EXPECT_BYTES(actual, expected) EXPECT_EQ(visible(actual), visible(expected))

// The leading blank is the control character and is not printed. Many cases write this record
// first, to have an open line that the next action must deal with.
constexpr RecordLayout PLAIN = layout(R"((" A"))");

TEST(LayoutParsing, RejectsMalformedNotation) {
    // Besides broken syntax the list holds notation that is well formed but out of bounds: a width
    // of 0 or 81, 81 decimals, a skip of 0 columns, and balanced parentheses nested too deep.
    const char* malformed[] = {"I2", "(I2", "(I2,)", "(,I2)", "(I0)", "(I81)", "(F8)", "(F8.81)",
                               "(Q3)", "(\"open)", "(I2 I3)", "(2(I2)", "(I2))", "(0X)", "((((((((((I2))))))))))"};
    for (const char* text : malformed) EXPECT_NE(parseLayout(text).error, nullptr) << text;
    // The constexpr layouts in these tests rely on this: parsing must stay possible in a constant
    // expression.
    static_assert(parseLayout("(I2").error != nullptr, "the parser runs at compile time");
}

TEST(LayoutParsing, RecordsTheReversionPoint) {
    // When values remain at the end of the layout, writing resumes at the item `reversionItem`
    // points to. Here that is the opening of 8(7X, I3), with its repeat count, so "J=" is not
    // written again.
    constexpr RecordLayout header = layout(R"((3X, "J=", 3X, I3, 8(7X, I3)))");
    static_assert(header.items[header.reversionItem].kind == ItemKind::GroupOpen);
    static_assert(header.items[header.reversionItem].repeat == 8);
    constexpr RecordLayout noGroup = layout("(/, 3X, 8F8.4)");
    // Without an inner group the whole layout is repeated, starting with its slash.
    static_assert(noGroup.reversionItem == 0);
}

TEST(RecordOutput, CarriageControl) {
    // The first character of a record picks the bytes sent before its text: a blank ends the open
    // line if there is one, "0" adds an empty line, "1" sends a line end and a form feed even at
    // the start, and "+" sends just a carriage return. The layout (/, /) makes three empty
    // records; the first has no line to end, so the next two and the record "A" send the three
    // line ends before the A.
    struct {
        const char* name;
        void (*body)();
        const char* expected;
    } cases[] = {
        {"first blank record has no line end before it",
         [] { write(PLAIN); write(PLAIN); }, "A\r\nA\r\n"},
        {"new page always",
         [] { write(layout(R"(("1", "X"))")); write(layout(R"(("1", "Y"))")); },
         "\r\n\f\b \rX\r\n\f\b \rY\r\n"},
        {"double spacing", [] { write(layout(R"(("0", "X"))")); write(layout(R"(("0", "Y"))")); },
         "\r\nX\r\n\r\nY\r\n"},
        {"overprint", [] { write(PLAIN); write(layout(R"(("+", "B"))")); }, "A\rB\r\n"},
        {"slashes alone give one record more than slashes", [] { write(layout("(/, /)")); write(PLAIN); },
         "\r\n\r\n\r\nA\r\n"},
        {"skipped columns inside the record are blanks, after it nothing",
         [] { write(layout(R"((" A", 3X, "B", 5X))")); }, "A   B\r\n"},
        {"a doubled quote in a literal is one quote",
         [] { write(layout(R"L((" (Test input is ""2"")"))L")); }, "(Test input is \"2\")\r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(runWhole(c.body), RUN_RETURNED) << c.name;
        EXPECT_BYTES(recording::output(), c.expected) << c.name;
    }
}

TEST(RecordOutput, LayoutWalking) {
    // These layouts are static because the lambdas below must capture nothing to convert to plain
    // function pointers.
    static constexpr RecordLayout rootLine = layout(R"((/, /, 2X, "ROOT NO.", I3, " = ", E15.8))");
    // One integer and a group of eight make nine values a record. The tenth resumes at 7X, whose
    // first blank is taken as the control character, so six blanks and " 10" are printed.
    static constexpr RecordLayout orbitalNumbers = layout(R"((3X, "J=", 3X, I3, 8(7X, I3)))");
    // Nine values need two records of eight and one. Each pass starts at the slash and so puts an
    // empty record first; the ninth value is 0.5 * 8 = 4.0.
    static constexpr RecordLayout valueList = layout("(/, 3X, 8F8.4)");
    struct {
        const char* name;
        void (*body)();
        const char* expected;
    } cases[] = {
        {"two empty records, then the blank of 2X is the control character",
         [] { write(rootLine, 1, 1.5f); }, "\r\n\r\n ROOT NO.  1 =   .15000000E+01\r\n"},
        {"values run out before a real field: the literal before it is still written",
         [] { write(rootLine, 7); }, "\r\n\r\n ROOT NO.  7 = \r\n"},
        {"twelve orbital numbers: nine, then the group resumes with three",
         [] {
             FieldValue numbers[12];
             for (int i = 0; i < 12; ++i) numbers[i] = integerValue(i + 1);
             writeStatement(orbitalNumbers, numbers);
         },
         "  J=     1         2         3         4         5         6         7         8         9\r\n"
         "       10        11        12\r\n"},
        {"no values: the literals before the first field",
         [] { writeStatement(orbitalNumbers, {}); }, "  J=\r\n"},
        {"a layout without group resumes at its start, so each record has its empty one",
         [] {
             FieldValue values[9];
             for (int i = 0; i < 9; ++i) values[i] = realValue(0.5f * static_cast<float>(i));
             writeStatement(valueList, values);
         },
         "\r\n     .0000   .5000  1.0000  1.5000  2.0000  2.5000  3.0000  3.5000\r\n"
         "\r\n    4.0000\r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(runWhole(c.body), RUN_RETURNED) << c.name;
        EXPECT_BYTES(recording::output(), c.expected) << c.name;
    }
}

TEST(RecordOutput, RunTimeErrors) {
    // `output` shows how far the statement got. A record in which the error arises is not written,
    // not even in part, but records completed before it are: with (I4, F8.4) and the values 1, 2.0
    // and 3.0, the first record appears and 3.0 then meets I4.
    struct {
        const char* name;
        void (*body)();
        const char* errors;
        const char* output;
    } cases[] = {
        {"a real meets an integer field", [] { write(PLAIN); write(layout("(I4)"), 1.0f); },
         "\nrun-time error F6206: WRITE(CON)\n- real value for an integer field\n", "A\r\n"},
        {"an integer meets a real field", [] { write(layout("(F8.4)"), 1); },
         "\nrun-time error F6207: WRITE(CON)\n- integer value for a real field\n", ""},
        {"reversion brings the integer field back while reals remain",
         [] { write(PLAIN); write(layout("(I4, F8.4)"), 1, 2.0f, 3.0f); },
         "\nrun-time error F6206: WRITE(CON)\n- real value for an integer field\n", "A\r\n  1  2.0000\r\n"},
        {"a layout whose reversion part has no field",
         [] { write(layout(R"((I2, 2(" x")))"), 1, 2); },
         "\nrun-time error F6209: WRITE(CON)\n- no field in the layout for the values\n", "1 x x\r\n"},
        {"a record longer than a console line", [] { write(layout("(80X, 60X, I2)"), 1); },
         "\nrun-time error F6208: WRITE(CON)\n- record longer than 132 characters\n", ""},
    };
    for (const auto& c : cases) {
        // The error ends the run before closeConsole, so the line end after the last record in
        // `output` is written by the error handling.
        EXPECT_EQ(runWhole(c.body), 1) << c.name;
        EXPECT_EQ(recording::errors(), c.errors) << c.name;
        EXPECT_BYTES(recording::output(), c.output) << c.name;
    }
}

TEST(RunControl, StopEndsWithAnEmptyLine) {
    // Status 0 and not RUN_RETURNED: stopRun itself ends the run, after ending the open line.
    EXPECT_EQ(runWhole([] { write(PLAIN); stopRun(); }), 0);
    EXPECT_BYTES(recording::output(), "A\r\nStop - Program terminated.\r\n\r\n");
}

TEST(RunControl, PauseHandsNonBlankAnswersToTheCommandInterpreter) {
    const std::string pause = "Pause - Please enter a blank line (to continue) or a DOS command.\r\n";
    auto twoPauses = [] {
        write(PLAIN);
        pauseRun();
        write(PLAIN);
        pauseRun();
        write(PLAIN);
    };
    // The first answer holds only a blank and a tab and counts as empty. The second loses its
    // trailing blanks and tab, so just one command is recorded, "echo hi".
    EXPECT_EQ(runWhole(twoPauses, " \t\necho hi  \t\n"), RUN_RETURNED);
    EXPECT_BYTES(recording::output(), "A\r\n" + pause + "\r\nA\r\n" + pause + "\r\nA\r\n");
    ASSERT_EQ(recording::commands().size(), 1u);
    EXPECT_EQ(recording::commands()[0], "echo hi");

    std::string longCommand = "echo " + std::string(300, 'x');
    EXPECT_EQ(runWhole(twoPauses, longCommand + "\n"), RUN_RETURNED) << "end of input answers as a blank line";
    // One command and not two: the record of commands starts afresh with each run, and the second
    // pause, at the end of input, adds none.
    ASSERT_EQ(recording::commands().size(), 1u);
    EXPECT_EQ(recording::commands()[0], longCommand) << "the whole line, however long";
}

// The answer is trimmed over its whole length, but no more of it is kept than the interpreter
// could take and one byte, which shows that it is too long.
TEST(RunControl, PauseKeepsAnAnswerInBoundedRoom) {
    // The longest command that is kept: one byte over the limit is enough to show that an answer
    // is too long.
    const std::size_t room = platform::COMMAND_LINE_LIMIT + 1;
    // Trimming depends on what follows, even past the kept room. In the first row blanks fill the
    // room and go on beyond it, yet all are dropped. In the last row the tab is the final byte
    // that fits, and it stays because a "y" comes later in the answer, so it is not trailing.
    const struct {
        const char* label;
        std::string answer;
        std::string command;
    } cases[] = {
        {"blanks far past the room", "echo hi" + std::string(2 * room, ' ') + "\t\r", "echo hi"},
        {"a blank before the line end", "echo b \r", "echo b"},
        {"text far past the room", std::string(2 * room, 'x') + " ", std::string(room, 'x')},
        {"text just past the room", std::string(room - 1, 'x') + "\t y", std::string(room - 1, 'x') + "\t"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(runWhole([] { pauseRun(); }, c.answer + "\n"), RUN_RETURNED) << c.label;
        // Stops the test if there is no command, since the lines below index the first one.
        ASSERT_EQ(recording::commands().size(), 1u) << c.label;
        // The length is compared separately because the content check does not print the strings;
        // a wrong cut then still shows its size.
        EXPECT_EQ(recording::commands()[0].size(), c.command.size()) << c.label;
        EXPECT_TRUE(recording::commands()[0] == c.command) << c.label;  // too long to show
    }
}

}  // namespace
