/*
 * Record output. A write statement builds each record in a buffer of one
 * console line; ending a record writes the line movement its carriage-control
 * character (column 1) asks for, then columns 2 onward, and leaves the line
 * open. The line end of an open line is always written by whatever comes next.
 */
#include "console/record_output.h"

#include <cstring>

#include "console/console_stream.h"
#include "console/layout_walk.h"
#include "console/message_text.h"
#include "console/number_rendering.h"
#include "console/run_control.h"

namespace console {

namespace {

constexpr std::string_view LINE_END = "\r\n";
constexpr std::string_view NEW_PAGE = "\r\n\f\b \r";
constexpr MessageText RECORD_TOO_LONG =
    message("record longer than ", static_cast<std::int32_t>(CONSOLE_RECORD_LENGTH), " characters");
/* === The record being built === */

char record[CONSOLE_RECORD_LENGTH];
int recordLength = 0;  // last column written
int recordColumn = 0;  // next column to write, from 0

void discardRecord() { recordLength = recordColumn = 0; }

// Room for `count` columns at the current column; columns skipped before it become blanks.
char* reserveColumns(int count) {
    if (recordColumn + count > static_cast<int>(CONSOLE_RECORD_LENGTH))
        runTimeError(ERROR_RECORD_TOO_LONG, Statement::Write, RECORD_TOO_LONG.view());
    if (recordColumn > recordLength) std::memset(record + recordLength, ' ', recordColumn - recordLength);
    char* place = record + recordColumn;
    recordColumn += count;
    recordLength = recordColumn;
    return place;
}

void putLineMovement(char control) {
    switch (control) {
        case '1':
            putOutput(NEW_PAGE);
            break;
        case '+':
            putOutput("\r");
            break;
        case '0':
            putOutput(lineOpen ? "\r\n\r\n" : "\r\n");
            break;
        default:
            if (lineOpen) putOutput(LINE_END);
    }
}

void endRecord() {
    putLineMovement(recordLength > 0 ? record[0] : ' ');
    if (recordLength > 1) putOutput(std::string_view(record + 1, recordLength - 1));
    lineOpen = true;
    discardRecord();
}

/* === The write statement === */

struct WriteWalk {
    std::span<const FieldValue> values;
    std::size_t next = 0;

    bool more() const { return next < values.size(); }
    void nextRecord() { endRecord(); }
    void skip(int columns) { recordColumn += columns; }
    [[noreturn]] void noField() {
        runTimeError(ERROR_LAYOUT_WITHOUT_FIELD, Statement::Write, "no field in the layout for the values");
    }

    // A quote inside a literal is written doubled.
    void literal(std::string_view text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            *reserveColumns(1) = text[i];
            if (text[i] == '"') ++i;
        }
    }

    bool field(const LayoutItem& item) {
        if (next == values.size()) return false;
        const FieldValue& value = values[next++];
        bool integerField = item.kind == ItemKind::Integer;
        if (integerField && value.kind != FieldValue::Kind::Integer)
            runTimeError(ERROR_REAL_FOR_INTEGER_FIELD, Statement::Write, "real value for an integer field");
        if (!integerField && value.kind != FieldValue::Kind::Real)
            runTimeError(ERROR_INTEGER_FOR_REAL_FIELD, Statement::Write, "integer value for a real field");
        char* place = reserveColumns(item.width);
        if (integerField)
            renderInteger(place, item.width, value.integer);
        else if (item.kind == ItemKind::Fixed)
            renderFixed(place, item.width, item.decimals, value.real);
        else
            renderExponent(place, item.width, item.decimals, value.real);
        return true;
    }
};

}  // namespace

void writeStatement(const RecordLayout& layout, std::span<const FieldValue> values) {
    discardRecord();
    WriteWalk walk{values};
    walkLayout(layout, walk);
    endRecord();
}

void beginConsoleRead() {
    if (terminalMode() && lineOpen) {
        putOutput(LINE_END);
        lineOpen = false;
    }
    flushOutput();
}

void endOpenLine() {
    if (lineOpen) putOutput(LINE_END);
}

}  // namespace console
