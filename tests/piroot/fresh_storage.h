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
    piroot::dimension = 0;
    std::memset(&piroot::elementMatrix, 0, sizeof piroot::elementMatrix);
    std::memset(&piroot::coefficientMatrix, 0, sizeof piroot::coefficientMatrix);
    std::memset(&piroot::elementRecord, 0, sizeof piroot::elementRecord);
    piroot::offDiagonalNorm = piroot::finalThreshold = piroot::threshold = 0.0f;
}

// The bits of a float, so that a comparison tells -0.0 from 0.0 and shows the exact value.
inline std::uint32_t bitsOf(float value) { return std::bit_cast<std::uint32_t>(value); }
