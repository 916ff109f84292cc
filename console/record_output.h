/*
 * Record output: write statements, carriage control, the pause, the stop and
 * the run-time error report.
 *
 * The only run state is lineOpen: true once a record's text is on the console
 * and its line has not been ended. A record never ends its own line; the next
 * record, a read, the pause, the stop or the end of the run does.
 */
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

#include "console/record_layout.h"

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

// The pause: "Pause - Please enter a blank line (to continue) or a DOS command."; a
// non-blank answer is handed to the command interpreter.
void pauseRun();

// "Stop - Program terminated." and the end of the run with exit status 0.
[[noreturn]] void stopRun();

// The end-of-run close of a program that returns normally: ends an open line, flushes.
void closeConsole();

enum class Statement : std::uint8_t { Read, Write };

// Run-time errors of the console layer.
inline constexpr int ERROR_INTEGER_OUT_OF_RANGE = 6100;
inline constexpr int ERROR_INVALID_INTEGER = 6101;
inline constexpr int ERROR_INVALID_REAL = 6102;
inline constexpr int ERROR_REAL_OUT_OF_RANGE = 6103;
inline constexpr int ERROR_REAL_FOR_INTEGER_FIELD = 6206;
inline constexpr int ERROR_INTEGER_FOR_REAL_FIELD = 6207;
inline constexpr int ERROR_RECORD_TOO_LONG = 6208;
inline constexpr int ERROR_LAYOUT_WITHOUT_FIELD = 6209;
inline constexpr int ERROR_END_OF_INPUT = 6501;

// "\nrun-time error F6101: READ(CON)\n- <description>\n" on the error stream; the open
// console line is ended and the run stops with exit status 1.
[[noreturn]] void runTimeError(int errorNumber, Statement statement, std::string_view description);

// A typed value outside what the program's storage can hold: "\ninput out of range: <name> =
// <value> (allowed: <allowed>)\n" on the error stream, then the run stops with exit status 1.
[[noreturn]] void refuseValue(std::string_view name, std::int32_t value, std::string_view allowed);

// A computation that cannot give a sound result: "\n<message>\n" on the error stream, then the
// run stops with exit status 1 (the open console line is ended, as by every stop).
[[noreturn]] void abandonRun(std::string_view message);

// A read statement starts: in terminal mode the open line is ended and lineOpen cleared; when
// input and output are separate streams, nothing happens to the output. Pending output is
// flushed either way, so the prompt is visible before the program waits.
void beginConsoleRead();
