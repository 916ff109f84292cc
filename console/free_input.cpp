/*
 * Free-form record input. Values are separated by a comma, by blanks or tabs,
 * or by blanks around one comma; the end of a line counts as a blank, so a
 * statement reads as many lines as its destinations need. Two commas with
 * nothing between them (or a comma opening the statement) give a null value,
 * which leaves its destination as it was; r*value stands for r copies, r* for
 * r null values; a slash ends the statement. When the destinations are
 * filled, the rest of the current line is passed over.
 */
#include "console/free_input.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/console_stream.h"
#include "console/number_reading.h"
#include "console/record_output.h"
#include "console/run_control.h"

namespace console {

namespace {

struct FreeReader {
    std::string_view line;
    std::size_t at = 0;
    bool haveLine = false;
    bool separatorOpen = false;  // a value was read and no comma has followed it yet
    bool slashSeen = false;

    void readLine() {
        flushOutput();
        if (!readRecordLine(line)) runTimeError(ERROR_END_OF_INPUT, Statement::Read, "end of input");
        haveLine = true;
        at = 0;
    }

    bool atSeparator() const {
        char c = line[at];
        return c == ' ' || c == '\t' || c == ',' || c == '/';
    }

    // The next item: a token, or an empty view for a null value; false once a slash ends
    // the statement.
    bool nextItem(std::string_view& token) {
        for (;;) {
            if (!haveLine) readLine();
            while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
            if (at == line.size()) {
                haveLine = false;  // the line end acts as a blank
                continue;
            }
            char c = line[at];
            if (c == ',') {
                ++at;
                if (separatorOpen) {
                    separatorOpen = false;
                    continue;
                }
                token = {};
                return true;
            }
            if (c == '/') {
                slashSeen = true;
                return false;
            }
            std::size_t start = at;
            if (c == '\'') {
                for (++at; at < line.size(); ++at) {
                    if (line[at] != '\'') continue;
                    if (at + 1 < line.size() && line[at + 1] == '\'') {
                        ++at;
                        continue;
                    }
                    ++at;
                    break;
                }
            } else {
                while (at < line.size() && !atSeparator()) ++at;
            }
            token = line.substr(start, at - start);
            separatorOpen = true;
            return true;
        }
    }
};

// Splits r*value: returns the repeat count (1 for a plain token) and leaves the value in
// `token`; 0 when the count is not a positive integer.
int splitRepeat(std::string_view& token) {
    std::size_t star = token.find('*');
    if (star == std::string_view::npos || token[0] == '\'') return 1;
    std::int32_t count = 0;
    if (star == 0 || convertInteger(token.substr(0, star), false, count) != 0 || token[0] == '+' ||
        token[0] == '-' || count < 1)
        return 0;
    token.remove_prefix(star + 1);
    return count;
}

void assign(const Destination& destination, std::string_view token) {
    int error = destination.kind == Destination::Kind::Integer
                    ? convertInteger(token, false, *destination.integer)
                    : convertReal(token, 0, false, *destination.real);
    if (error != 0) conversionError(error);
}

}  // namespace

void readFreeStatement(std::span<const Destination> destinations) {
    beginConsoleRead();
    FreeReader reader;
    std::string_view value;  // the value of the current r*value
    int copiesLeft = 0;
    for (const Destination& destination : destinations) {
        if (copiesLeft == 0) {
            if (!reader.nextItem(value)) break;
            copiesLeft = value.empty() ? 1 : splitRepeat(value);
            if (copiesLeft == 0)
                conversionError(destination.kind == Destination::Kind::Integer ? ERROR_INVALID_INTEGER
                                                                                : ERROR_INVALID_REAL);
        }
        --copiesLeft;
        if (!value.empty()) assign(destination, value);
    }
    if (!reader.haveLine && !reader.slashSeen && destinations.empty()) reader.readLine();
}

}  // namespace console
