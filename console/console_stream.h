/*
 * The console streams under the record layer: standard output collected in one
 * large block and flushed only before a read, before the pause's command and at
 * the end of the run; standard input taken one line at a time.
 */
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace console {

inline constexpr std::size_t CONSOLE_RECORD_LENGTH = 132;  // characters of a line that form a record

// True when the text of a record is on the console and its line has not been ended.
extern bool lineOpen;

// Appends bytes to standard output's buffer.
void putOutput(std::string_view bytes);
void flushOutput();

// True when standard input and standard output are both terminals (judged once per run).
bool terminalMode();

// Reads one input line, consuming it whole whatever its length. Its first
// CONSOLE_RECORD_LENGTH characters (without the line end) go into `record`; when text
// (anything but blanks and tabs) stands beyond them, one line on the error stream warns
// that the columns past the record are not read. Returns false at the end of input.
bool readRecordLine(std::string_view& record);

// Reads one input line, consuming it whole whatever its length, and gives it without its
// line end and trailing blanks and tabs, cut to the size of `room`. Empty at the end of input.
std::string_view readAnswerLine(std::span<char> room);

// Starts a new run: empty buffers, lineOpen false, the console mode judged again. The
// programs start this way; tests and fuzz targets call it between runs.
void resetConsole();

}  // namespace console
