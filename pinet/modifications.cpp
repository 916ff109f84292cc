/*
 * Derivative modifications: turns the parent compound into a derivative by
 * replacing single elements of the working copy with typed values.
 *
 * Invariant: only the working copy is written, the strictly lower triangle of
 * huckelMatrix and eigenvalues for the diagonal. The parent in the upper
 * triangle and diagonal is never touched, so a replacement lives for the
 * current compound pass only.
 */
#include "console/message_text.h"
#include "console/records.h"
#include "pinet/input_layouts.h"
#include "pinet/output_layouts.h"
#include "pinet/stages.h"

namespace pinet {

using namespace console;

namespace {

constexpr MessageText INDEX_RANGE = message("1 to ", MAX_ORBITALS);

std::int32_t modificationCount;   // elements to replace in this pass
std::int32_t modificationRow;     // row of the current replacement
std::int32_t modificationColumn;  // column of the current replacement
float modificationValue;          // new value of the current replacement

// An index outside the storage names no element at all.
void refuseIndexBeyondStorage(std::int32_t row, std::int32_t column) {
    if (row < 1 || row > MAX_ORBITALS) refuseValue("row", row, INDEX_RANGE.view());
    if (column < 1 || column > MAX_ORBITALS) refuseValue("column", column, INDEX_RANGE.view());
}

// An off-diagonal value lands in the lower element of its pair, whichever order the indices
// were typed in; a diagonal value goes to eigenvalues. The value keeps the matrix's own sign.
void storeReplacement(OrbitalMatrix& huckelMatrix, OrbitalVector& eigenvalues, std::int32_t row,
                      std::int32_t column, float value) {
    if (row < column)
        huckelMatrix(column, row) = value;
    else if (row > column)
        huckelMatrix(row, column) = value;
    else
        eigenvalues(row) = value;
}

}  // namespace

void readModifications(OrbitalMatrix& huckelMatrix, OrbitalVector& eigenvalues) {
    write(MODIFICATION_COUNT_PROMPT);
    write(PARENT_HINT);
    read(pinet::COUNT_INPUT, modificationCount);
    if (modificationCount <= 0) return;
    write(MODIFICATIONS_HEADING);
    for (int k = 1; k <= modificationCount; ++k) {
        write(REPLACEMENT_PROMPT);
        read(pinet::REPLACEMENT_INPUT, modificationRow, modificationColumn, modificationValue);
        write(REPLACEMENT_ECHO, modificationRow, modificationColumn, modificationValue);
        refuseIndexBeyondStorage(modificationRow, modificationColumn);
        storeReplacement(huckelMatrix, eigenvalues, modificationRow, modificationColumn, modificationValue);
    }
}

}  // namespace pinet
