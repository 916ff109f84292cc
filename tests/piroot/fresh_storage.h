/*
 * The element program's storage is static and lives across the tests of one
 * process; every test starts from it as the program finds it, all zero.
 */
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "piroot/storage.h"

inline void resetStorage() {
    dimension = 0;
    std::memset(&elementMatrix, 0, sizeof elementMatrix);
    std::memset(&coefficientMatrix, 0, sizeof coefficientMatrix);
    std::memset(&elementRecord, 0, sizeof elementRecord);
    offDiagonalNorm = finalThreshold = threshold = 0.0f;
}

// The bits of a float, so that a comparison tells -0.0 from 0.0 and shows the exact value.
inline std::uint32_t bitsOf(float value) { return std::bit_cast<std::uint32_t>(value); }
