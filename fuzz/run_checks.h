/*
 * The rules every run must keep, whatever its input: it ends, with status 0
 * and a silent error stream or with status 1 and one report there; its
 * console text holds only what a console record can show.
 */
#pragma once

#include <string_view>

#include "tests/support/recording_platform.h"

// The error stream may open with warnings of input lines longer than a record, one line each
// ("warning: input line <n> is longer than a record; columns 133 to <m> are not read\n"); they
// are checked and taken off the front of `errors`. Of the rest: a run that returned (status
// recording::RUN_RETURNED) or ended with status 0 wrote nothing; one that ended with status 1
// wrote exactly one report; no other status occurs.
const char* checkStatusAndErrors(int status, std::string_view& errors);

// The report of a failing console statement: "\nrun-time error F<4 digits>: <statement>(CON)\n-
// <description>\n", statement READ or WRITE.
const char* checkRunTimeError(std::string_view errors, std::string_view statement);

// Console text: printable characters and the line movements (CR, LF, FF, BS) only, no line
// longer than a record shows (131 characters).
const char* checkConsoleText(std::string_view output);

// Like checkConsoleText, but any byte may stand in a line (text the input chose).
const char* checkLineLengths(std::string_view output);
