/*
 * The static storage of the element program, zero when the program starts and
 * living for the whole run. Matrices hold floats indexed from 1 and are stored
 * column by column; only the leading N x N block (N = dimension) is used.
 */
#pragma once

#include <cstdint>

#include "console/orbital_storage.h"

namespace piroot {

using console::MAX_ORBITALS;
using console::OrbitalMatrix;

// The four values of one element line, kept from line to line.
struct ElementRecord {
    std::int32_t row;      // row index i of the element
    std::int32_t column;   // column index j of the element
    float value;           // the element as typed; stored with its sign changed
    std::int32_t endFlag;  // 0: more element lines follow; any other value: the last line
};

extern std::int32_t dimension;          // the order N of the matrix as typed
extern OrbitalMatrix elementMatrix;     // the negated typed matrix; its roots after diagonalising
extern OrbitalMatrix coefficientMatrix; // the unit matrix; the coefficient vectors afterwards
extern ElementRecord elementRecord;     // the element line being read

// The levels of the threshold iteration, left as they stand when it finishes.
extern float offDiagonalNorm;  // square root of the sum of squares of the block's off-diagonal elements
extern float finalThreshold;   // offDiagonalNorm times 1.0E-8: no level starts below it
extern float threshold;        // the current level's threshold; the last level's afterwards

}  // namespace piroot
