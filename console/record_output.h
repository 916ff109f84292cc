/*
 * Record output: write statements and carriage control.
 *
 * The only run state is lineOpen: true once a record's text is on the console
 * and its line has not been ended. A record never ends its own line; the next
 * record, a read, the pause, the stop or the end of the run does.
 */
#pragma once

#include <cstdint>
#include <span>
#include <type_traits>

#include "console/record_layout.h"

namespace console {

// One value handed to a write statement: an integer for an I field, a real for F and E.
struct FieldValue {
    enum class Kind : std::uint8_t { Integer, Real } kind = Kind::Integer;
    std::int32_t integer = 0;
    float real = 0.0f;
};

constexpr FieldValue integerValue(std::int32_t value) { return {FieldValue::Kind::Integer, value, 0.0f}; }
constexpr FieldValue realValue(float value) { return {FieldValue::Kind::Real, 0, value}; }

constexpr FieldValue toFieldValue(std::int32_t value) { return integerValue(value); }
constexpr FieldValue toFieldValue(float value) { return realValue(value); }
constexpr FieldValue toFieldValue(FieldValue value) { return value; }

// Writes the values through the layout: one or more records, resuming the layout at its
// reversion point while values remain.
void writeStatement(const RecordLayout& layout, std::span<const FieldValue> values);

// write(LAYOUT, i, x, ...) with 32-bit integers and floats, taken strictly in order.
template <typename... Values>
void write(const RecordLayout& layout, Values... values) {
    static_assert(((std::is_same_v<Values, std::int32_t> || std::is_same_v<Values, float> ||
                    std::is_same_v<Values, FieldValue>) && ...),
                  "write statements take 32-bit integers and floats only");
    if constexpr (sizeof...(Values) == 0) {
        writeStatement(layout, {});
    } else {
        const FieldValue list[] = {toFieldValue(values)...};
        writeStatement(layout, list);
    }
}

// Ends the open line, if any, without clearing lineOpen: what the pause, the stop and the
// end of the run do, so that the next record again begins with a line end.
void endOpenLine();

// A read statement starts: in terminal mode the open line is ended and lineOpen cleared; when
// input and output are separate streams, nothing happens to the output. Pending output is
// flushed either way, so the prompt is visible before the program waits.
void beginConsoleRead();

}  // namespace console
