/*
 * The destinations of a read statement, fixed-column or free-form: 32-bit
 * integers and floats, filled in the order they are named.
 */
#pragma once

#include <cstdint>

namespace console {

// One destination of a read statement.
struct Destination {
    enum class Kind : std::uint8_t { Integer, Real } kind = Kind::Integer;
    std::int32_t* integer = nullptr;
    float* real = nullptr;
};

constexpr Destination into(std::int32_t& destination) { return {Destination::Kind::Integer, &destination, nullptr}; }
constexpr Destination into(float& destination) { return {Destination::Kind::Real, nullptr, &destination}; }
constexpr Destination into(Destination destination) { return destination; }

}  // namespace console
