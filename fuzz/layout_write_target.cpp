/*
 * Fuzz target: the layout interpreter. The header is a console mode letter and
 * a layout in the layout notation, parsed at run time; the rest is the values
 * handed to one write statement, five bytes each: a kind byte (even: an
 * integer, odd: a float) and the value's four bytes, least significant first.
 *
 *   header:  P(3X, "J=", 3X, I3, 8(7X, I3))
 *
 * Besides the rules of every run, each field of the layout (in order, once
 * through) is rendered with the next value of its kind by the console's
 * renderers and by an independent reference, which must agree.
 */
#include <bit>
#include <cstring>

#include "console/number_rendering.h"
#include "console/records.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/reference_rendering.h"
#include "fuzz/run_checks.h"

using namespace console;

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

// One field rendered both ways; false when they differ.
bool rendersAsReference(const LayoutItem& item, const FieldValue& value) {
    char field[MAX_LAYOUT_NUMBER];
    std::string expected;
    if (item.kind == ItemKind::Integer) {
        renderInteger(field, item.width, value.integer);
        expected = referenceInteger(item.width, value.integer);
    } else if (item.kind == ItemKind::Fixed) {
        renderFixed(field, item.width, item.decimals, value.real);
        expected = referenceFixed(item.width, item.decimals, value.real);
    } else {
        renderExponent(field, item.width, item.decimals, value.real);
        expected = referenceExponent(item.width, item.decimals, value.real);
    }
    return expected == std::string_view(field, item.width);
}

bool isField(const LayoutItem& item) {
    return item.kind == ItemKind::Integer || item.kind == ItemKind::Fixed || item.kind == ItemKind::Exponent;
}

const char* checkRenderings(const RecordLayout& layout, const FieldValue* values, std::size_t count) {
    std::size_t next[2] = {0, 0};  // the next integer and the next real value
    auto nextOfKind = [&](FieldValue::Kind kind) -> const FieldValue* {
        std::size_t& at = next[kind == FieldValue::Kind::Real];
        while (at < count && values[at].kind != kind) ++at;
        return at < count ? &values[at++] : nullptr;
    };
    for (int i = 0; i < layout.itemCount; ++i) {
        const LayoutItem& item = layout.items[i];
        if (!isField(item)) continue;
        auto kind = item.kind == ItemKind::Integer ? FieldValue::Kind::Integer : FieldValue::Kind::Real;
        for (int r = 0; r < item.repeat; ++r) {
            const FieldValue* value = nextOfKind(kind);
            if (value == nullptr) break;
            if (!rendersAsReference(item, *value)) return "a field is rendered unlike the reference";
        }
    }
    return nullptr;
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
    const int status = recording::runRecorded(
        {},
        [&] {
            writeStatement(parsed.layout, std::span<const FieldValue>(values, count));
            closeConsole();
        },
        setup.terminal);
    std::string_view errors = recording::errors();
    if (const char* broken = checkStatusAndErrors(status, errors)) return broken;
    if (status != recording::RUN_RETURNED)
        if (const char* broken = checkRunTimeError(errors, "WRITE")) return broken;
    if (const char* broken = checkLineLengths(recording::output())) return broken;
    return checkRenderings(parsed.layout, values, count);
}
