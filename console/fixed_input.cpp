/*
 * Fixed-column record input. Each field takes up to w columns of the current
 * record: blanks and tabs are passed over, zeros before anything else is
 * taken change nothing, a comma ends the field early, and the end of the line
 * leaves this and every later field of the record empty. A new line is read
 * at the first field, at a / and when the layout starts over.
 */
#include "console/fixed_input.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/console_stream.h"
#include "console/layout_walk.h"
#include "console/number_reading.h"
#include "console/record_output.h"
#include "console/run_control.h"

namespace console {

namespace {

struct ReadWalk {
    std::span<const Destination> destinations;
    std::size_t next = 0;
    std::string_view record{};
    bool recordRead = false;  // the current record has been read from the console
    std::size_t column = 0;   // from 0

    bool more() const { return next < destinations.size(); }
    void skip(int columns) { column += columns; }
    void literal(std::string_view text) { column += text.size(); }
    [[noreturn]] void noField() {
        runTimeError(ERROR_LAYOUT_WITHOUT_FIELD, Statement::Read, "no field in the layout for the values");
    }

    void readRecord() {
        flushOutput();
        if (!readRecordLine(record)) runTimeError(ERROR_END_OF_INPUT, Statement::Read, "end of input");
        recordRead = true;
    }

    // A / or the layout starting over: the rest of this record is passed over.
    void nextRecord() {
        if (!recordRead) readRecord();
        recordRead = false;
        column = 0;
    }

    // The characters a field of `width` columns takes from the current record. Leading
    // zeros are skipped, but one of them is kept before anything other than a sign, so
    // that an exponent is never left without its mantissa (0E5 is 0, not E5).
    std::string_view collectField(int width, char* taken) {
        std::size_t count = 0;
        bool zeroSkipped = false;
        for (int used = 0; used < width && column < record.size(); ++used) {
            char c = record[column++];
            if (c == ' ' || c == '\t') continue;
            if (c == ',') break;
            if (c == '0' && count == 0) {
                zeroSkipped = true;
                continue;
            }
            if (zeroSkipped && count == 0 && c != '+' && c != '-') taken[count++] = '0';
            taken[count++] = c;
        }
        return std::string_view(taken, count);
    }

    bool field(const LayoutItem& item) {
        if (next == destinations.size()) return false;
        if (!recordRead) readRecord();
        char taken[MAX_LAYOUT_NUMBER];
        std::string_view text = collectField(item.width, taken);
        const Destination& destination = destinations[next++];
        if (item.kind == ItemKind::Integer)
            store(destination, convertIntegerField(text));
        else
            store(destination, convertRealField(text, item.decimals));
        return true;
    }

    static std::int32_t convertIntegerField(std::string_view text) {
        std::int32_t value = 0;
        if (int error = convertInteger(text, true, value)) conversionError(error);
        return value;
    }

    static float convertRealField(std::string_view text, int decimals) {
        float value = 0.0f;
        if (int error = convertReal(text, decimals, true, value)) conversionError(error);
        return value;
    }

    static void store(const Destination& destination, std::int32_t value) {
        if (destination.kind != Destination::Kind::Integer)
            runTimeError(ERROR_INTEGER_FOR_REAL_FIELD, Statement::Read, "integer field for a real value");
        *destination.integer = value;
    }
    static void store(const Destination& destination, float value) {
        if (destination.kind != Destination::Kind::Real)
            runTimeError(ERROR_REAL_FOR_INTEGER_FIELD, Statement::Read, "real field for an integer value");
        *destination.real = value;
    }
};

}  // namespace

void readStatement(const RecordLayout& layout, std::span<const Destination> destinations) {
    beginConsoleRead();
    ReadWalk walk{destinations};
    walkLayout(layout, walk);
    if (!walk.recordRead && walk.destinations.empty()) walk.readRecord();
}

}  // namespace console
