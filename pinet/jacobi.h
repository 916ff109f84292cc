/*
 * What the program's diagonaliser (jacobi.cpp, declared in pinet/stages.h)
 * and its reference (jacobi_extended.cpp) share. The reference makes the same
 * sweeps with every formula carried in the x87 extended type alone, on the
 * shared storage itself; the tests and benchmarks hold the program's own
 * diagonaliser against it.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "console/message_text.h"
#include "console/run_control.h"
#include "pinet/storage.h"

namespace pinet {

// Why a diagonalisation ends the run: an element whose square no float holds.
inline constexpr console::MessageText BEYOND_FLOAT_RANGE =
    console::message(console::GIVEN_UP_START, "values beyond the single-precision range");

struct DoubleForm;

// The program's diagonaliser with the double form of a given instruction set (jacobi.cpp
// picks the processor's own), for the tests that hold each form to the reference.
void jacobiDiagonaliseInDoubles(const DoubleForm& form, const std::int32_t& orbitalCount,
                                OrbitalMatrix& huckelMatrix, OrbitalVector& eigenvalues, OrbitalMatrix& eigenvectors,
                                const std::int32_t& eigenvectorsPreset, const float& rotationThreshold);

void jacobiDiagonaliseInExtended(const std::int32_t& orbitalCount, OrbitalMatrix& huckelMatrix,
                                 OrbitalVector& eigenvalues, OrbitalMatrix& eigenvectors,
                                 const std::int32_t& eigenvectorsPreset, const float& rotationThreshold);

}  // namespace pinet
