/*
 * Run control: the pause, the stop, the end-of-run close and the reports that
 * end a run on the error stream, with the error numbers of the console layer.
 */
#pragma once

#include <cstdint>
#include <string_view>

namespace console {

// The lines the pause and the stop print, each on a line of its own.
inline constexpr std::string_view PAUSE_TEXT = "Pause - Please enter a blank line (to continue) or a DOS command.";
inline constexpr std::string_view STOP_TEXT = "Stop - Program terminated.";

// The pause: PAUSE_TEXT, then a line is read; a non-blank answer is handed to the command
// interpreter.
void pauseRun();

// STOP_TEXT and the end of the run with exit status 0.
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
inline constexpr int ERROR_INPUT_UNREADABLE = 6502;

// How the reports on the error stream begin, for whatever reads a saved run back: the
// error's own line, the line of its description, a typed value refused, and a
// computation given up.
inline constexpr std::string_view RUN_TIME_ERROR_START = "run-time error F";
inline constexpr std::string_view DESCRIPTION_START = "- ";
inline constexpr std::string_view OUT_OF_RANGE_START = "input out of range: ";
inline constexpr std::string_view GIVEN_UP_START = "diagonalisation stopped: ";

// "\nrun-time error F6101: READ(CON)\n- <description>\n" on the error stream; the open
// console line is ended and the run stops with exit status 1.
[[noreturn]] void runTimeError(int errorNumber, Statement statement, std::string_view description);

// A typed value outside what the program's storage can hold: "\ninput out of range: <name> =
// <value> (allowed: <allowed>)\n" on the error stream, then the run stops with exit status 1.
[[noreturn]] void refuseValue(std::string_view name, std::int32_t value, std::string_view allowed);

// A computation that cannot give a sound result: "\n<message>\n" on the error stream (a
// diagonaliser's message begins with GIVEN_UP_START), then the
// run stops with exit status 1 (the open console line is ended, as by every stop).
[[noreturn]] void abandonRun(std::string_view message);

}  // namespace console
