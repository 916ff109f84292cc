/*
 * Helpers shared by the stage tests: storage filled with sentinels and compared
 * bit for bit, the recording console's runner, and bytes with their control
 * characters made visible for failure messages.
 */
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "pinet/storage.h"
#include "tests/support/recording_platform.h"
#include "tests/support/visible_bytes.h"

namespace stage_checks {

using pinet::MAX_ORBITALS;
using pinet::OrbitalMatrix;
using pinet::OrbitalVector;

// A value no stage computes, distinct for every element, so a stray read or write shows.
inline float sentinel(int row, int column) { return 1000.0f + 32.0f * static_cast<float>(column) + static_cast<float>(row); }

inline void fillWithSentinels(OrbitalMatrix& matrix) {
    for (int column = 1; column <= MAX_ORBITALS; ++column)
        for (int row = 1; row <= MAX_ORBITALS; ++row) matrix(row, column) = sentinel(row, column);
}

inline void fillWithSentinels(OrbitalVector& vector) {
    for (int i = 1; i <= MAX_ORBITALS; ++i) vector(i) = sentinel(i, 0);
}

inline std::uint32_t bits(float value) { return std::bit_cast<std::uint32_t>(value); }

// Every element of the matrix bit for bit; a failure names the first element that differs.
inline ::testing::AssertionResult sameBits(const OrbitalMatrix& actual, const OrbitalMatrix& expected) {
    for (int column = 1; column <= MAX_ORBITALS; ++column)
        for (int row = 1; row <= MAX_ORBITALS; ++row)
            if (bits(actual(row, column)) != bits(expected(row, column)))
                return ::testing::AssertionFailure()
                       << "element (" << row << ", " << column << ") is " << actual(row, column)
                       << ", expected " << expected(row, column);
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult sameBits(const OrbitalVector& actual, const OrbitalVector& expected) {
    for (int i = 1; i <= MAX_ORBITALS; ++i)
        if (bits(actual(i)) != bits(expected(i)))
            return ::testing::AssertionFailure()
                   << "element " << i << " is " << actual(i) << ", expected " << expected(i);
    return ::testing::AssertionSuccess();
}

// Console stages run in stream mode (input and output separate).
using recording::runRecorded;
using recording::RUN_RETURNED;

}  // namespace stage_checks
