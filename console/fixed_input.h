/*
 * Fixed-column record input: a read statement cuts typed lines into fields of
 * the widths its layout gives and converts them into 32-bit integers (I fields)
 * and floats (F fields).
 */
#pragma once

#include <cstdint>
#include <span>
#include <type_traits>

#include "console/record_layout.h"

// One destination of a read statement.
struct Destination {
    enum class Kind : std::uint8_t { Integer, Real } kind = Kind::Integer;
    std::int32_t* integer = nullptr;
    float* real = nullptr;
};

constexpr Destination into(std::int32_t& destination) { return {Destination::Kind::Integer, &destination, nullptr}; }
constexpr Destination into(float& destination) { return {Destination::Kind::Real, nullptr, &destination}; }
constexpr Destination into(Destination destination) { return destination; }

void readStatement(const RecordLayout& layout, std::span<const Destination> destinations);

// read(LAYOUT, n, m, x, ...) with 32-bit integer and float destinations, filled in order.
template <typename... Targets>
void read(const RecordLayout& layout, Targets&... targets) {
    if constexpr (sizeof...(Targets) == 0) {
        readStatement(layout, {});
    } else {
        const Destination list[] = {into(targets)...};
        readStatement(layout, list);
    }
}
