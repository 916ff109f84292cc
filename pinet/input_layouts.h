/*
 * The record layouts the topology program reads its dialogue with. They are
 * the whole contract of a prepared dialogue, so whatever writes one (pimol)
 * writes it through these same layouts and the two cannot drift apart.
 */
#pragma once

#include "console/record_layout.h"

namespace pinet {

// The molecule count, a molecule's derivative count and a pass's modification count.
inline constexpr console::RecordLayout COUNT_INPUT = console::layout(R"((I2))");
// Total orbitals and filled orbitals.
inline constexpr console::RecordLayout ORBITAL_COUNTS_INPUT = console::layout(R"((2I3))");
// The lower semimatrix as one stream of digits, 80 to a record.
inline constexpr console::RecordLayout SEMIMATRIX_INPUT = console::layout(R"((80I1))");
// One replacement: row, column and the new element in the matrix's own sign.
inline constexpr console::RecordLayout REPLACEMENT_INPUT = console::layout(R"((I2, I2, F6.3))");

}  // namespace pinet
