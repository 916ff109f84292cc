/*
 * Topology input and matrix set-up: reads a molecule's orbital counts and its
 * connectivity as a lower semimatrix of one-digit integers, and builds every
 * compound pass's working copy from the parent compound.
 *
 * huckelMatrix is split by triangles. Its upper triangle with the diagonal holds
 * the parent compound (minus the entered digits), written once per molecule by
 * readTopology and by nothing else. Its strictly lower triangle, with
 * eigenvalues for the diagonal, is the working copy, which setUpCompound
 * restores from the parent at the start of every pass.
 */
#include <algorithm>
#include <span>

#include "console/message_text.h"
#include "console/records.h"
#include "pinet/input_layouts.h"
#include "pinet/output_layouts.h"
#include "pinet/stages.h"

namespace pinet {

using namespace console;

namespace {

constexpr int SEMIMATRIX_CAPACITY = MAX_ORBITALS * (MAX_ORBITALS + 1) / 2;

// connectivity(i, j), 1 <= j <= i <= N: the digit entered as element j of semimatrix row i.
// No other entry is written or read.
std::int32_t connectivityTable[MAX_ORBITALS * MAX_ORBITALS];

std::int32_t& connectivity(int row, int column) {
    return connectivityTable[(column - 1) * MAX_ORBITALS + row - 1];
}

// The storage holds at most MAX_ORBITALS orbitals, and no more orbitals can be filled than
// there are. Counts of 0 or less are left to the loops they bound, so a filled count of 0 or
// less is taken whatever the total, and a total of 0 or less allows no filled orbital at all.
void refuseCountsBeyondStorage(std::int32_t orbitalCount, std::int32_t filledOrbitals) {
    constexpr MessageText ORBITAL_LIMIT = message("at most ", MAX_ORBITALS);
    if (orbitalCount > MAX_ORBITALS) refuseValue("total orbitals", orbitalCount, ORBITAL_LIMIT.view());
    if (filledOrbitals >= 1 && filledOrbitals > orbitalCount)
        refuseValue("filled orbitals", filledOrbitals, message("at most ", std::max(orbitalCount, 0)).view());
}

// One read statement for the whole semimatrix, in row order: the digits form one stream,
// 80 to a record, so a row may run on from one record into the next.
void readSemimatrix(int order) {
    Destination digits[SEMIMATRIX_CAPACITY];
    int count = 0;
    for (int i = 1; i <= order; ++i)
        for (int j = 1; j <= i; ++j) digits[count++] = into(connectivity(i, j));
    readStatement(pinet::SEMIMATRIX_INPUT, std::span<const Destination>(digits, count));
}

// Element (j, i) = minus the digit of row i, position j: the negated connectivity matrix on
// and above the diagonal. The digit is negated as an integer, so 0 gives +0.0.
void storeParent(int order, OrbitalMatrix& huckelMatrix) {
    for (int i = 1; i <= order; ++i)
        for (int j = 1; j <= i; ++j) huckelMatrix(j, i) = static_cast<float>(-connectivity(i, j));
}

// One record per row, the digits as entered.
void echoSemimatrix(int order) {
    write(SEMIMATRIX_ECHO_HEADING);
    for (int i = 1; i <= order; ++i) {
        FieldValue row[MAX_ORBITALS];
        for (int j = 1; j <= i; ++j) row[j - 1] = integerValue(connectivity(i, j));
        writeStatement(SEMIMATRIX_ECHO_ROW, std::span<const FieldValue>(row, i));
    }
}

}  // namespace

void readTopology(std::int32_t& orbitalCount, std::int32_t& filledOrbitals, OrbitalMatrix& huckelMatrix) {
    write(ORBITAL_COUNTS_PROMPT);
    read(pinet::ORBITAL_COUNTS_INPUT, orbitalCount, filledOrbitals);
    refuseCountsBeyondStorage(orbitalCount, filledOrbitals);
    write(SEMIMATRIX_PROMPT);
    readSemimatrix(orbitalCount);
    storeParent(orbitalCount, huckelMatrix);
    echoSemimatrix(orbitalCount);
}

// The working copy := the parent: element (i, j) = element (j, i) for j <= i, copied exactly,
// and eigenvalues(i) = element (i, i).
void setUpCompound(const std::int32_t& orbitalCount, OrbitalMatrix& huckelMatrix, OrbitalVector& eigenvalues) {
    for (int i = 1; i <= orbitalCount; ++i) {
        for (int j = 1; j <= i; ++j) huckelMatrix(i, j) = huckelMatrix(j, i);
        eigenvalues(i) = huckelMatrix(i, i);
    }
}

}  // namespace pinet
