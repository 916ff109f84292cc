/*
 * Fuzz target: the layout interpreter. The header is a console mode letter and
 * a layout in the layout notation, parsed at run time; the rest is the values
 * handed to one write statement, five bytes each: a kind byte (even: an
 * integer, odd: a float) and the value's four bytes, least significant first.
 *
 *   header:  P(3X, "J=", 3X, I3, 8(7X, I3))
 */
#include <bit>
#include <cstring>

#include "console/records.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/run_checks.h"

namespace {

constexpr std::size_t VALUE_BYTES = 5;
constexpr std::size_t MAX_VALUES = 512;

std::size_t decodeValues(std::string_view bytes, FieldValue* values) {
    std::size_t count = 0;
    for (; bytes.size() >= VALUE_BYTES && count < MAX_VALUES; bytes.remove_prefix(VALUE_BYTES)) {
        std::uint32_t bits = 0;
        for (int i = 4; i >= 1; --i) bits = bits << 8 | static_cast<std::uint8_t>(bytes[i]);
        bool real = (static_cast<std::uint8_t>(bytes[0]) & 1) != 0;
        values[count++] = real ? realValue(std::bit_cast<float>(bits))
                               : integerValue(std::bit_cast<std::int32_t>(bits));
    }
    return count;
}

}  // namespace

const char* const FUZZ_TARGET_NAME = "layout_write";

const char* runFuzzInput(std::span<const std::uint8_t> input) {
    auto [header, valueBytes] = splitInput(input);
    ConsoleSetup setup = takeConsoleSetup(header);
    LayoutParse parsed = parseLayout(header);
    if (parsed.error != nullptr) return nullptr;
    FieldValue values[MAX_VALUES];
    std::size_t count = decodeValues(valueBytes, values);
    recording::startRun({}, setup.terminal);
    RunOutcome outcome = runToEnd([&] {
        writeStatement(parsed.layout, std::span<const FieldValue>(values, count));
        closeConsole();
    });
    if (const char* broken = checkStatusAndErrors(outcome, recording::errors())) return broken;
    if (outcome.ended)
        if (const char* broken = checkRunTimeError(recording::errors(), "WRITE")) return broken;
    return checkLineLengths(recording::output());
}
