/*
 * The element program's dialogue: the prompts, the discarded compound name,
 * the matrix dimension and the element lines, one element per line, until a
 * line carries a non-zero end flag.
 *
 * Invariant: when readElementMatrix returns, the N x N block of elementMatrix
 * is symmetric (every element line writes both (i, j) and (j, i), the typed
 * value with its sign changed) and that of coefficientMatrix is the unit
 * matrix. An index outside the 20 x 20 storage is refused before anything is
 * stored, so no line ever writes outside it.
 */
#include "console/message_text.h"
#include "console/records.h"
#include "piroot/output_layouts.h"
#include "piroot/stages.h"

namespace piroot {

using namespace console;

namespace {

constexpr MessageText INDEX_RANGE = message("1 to ", MAX_ORBITALS);

// Reads the order N; a value the 20 x 20 storage cannot hold ends the run.
void readDimension() {
    write(DIMENSION_PROMPT);
    readFree(dimension);
    if (dimension < 1 || dimension > MAX_ORBITALS) refuseValue("matrix dimension", dimension, INDEX_RANGE.view());
}

// The N x N blocks: elementMatrix all 0.0, coefficientMatrix the unit matrix.
void setUpMatrices() {
    for (std::int32_t i = 1; i <= dimension; ++i) {
        for (std::int32_t j = 1; j <= dimension; ++j) {
            elementMatrix(i, j) = 0.0f;
            coefficientMatrix(i, j) = i == j ? 1.0f : 0.0f;
        }
    }
}

// Refuses an index that lies outside the storage; one inside it but beyond N is taken.
void checkIndex(const char* name, std::int32_t index) {
    if (index < 1 || index > MAX_ORBITALS) refuseValue(name, index, INDEX_RANGE.view());
}

// One element line: the typed value, negated (a typed 0 becomes -0.0), at (i, j) and (j, i).
void readElementLine() {
    readFree(elementRecord.row, elementRecord.column, elementRecord.value, elementRecord.endFlag);
    checkIndex("row", elementRecord.row);
    checkIndex("column", elementRecord.column);
    elementMatrix(elementRecord.row, elementRecord.column) = -elementRecord.value;
    elementMatrix(elementRecord.column, elementRecord.row) = -elementRecord.value;
}

}  // namespace

void readElementMatrix() {
    write(FREE_FORM_NOTICE);
    write(NAME_PROMPT);
    readFree();  // the compound name: one line, consumed and never looked at
    readDimension();
    setUpMatrices();
    write(ELEMENT_PROMPT);
    do {
        readElementLine();
    } while (elementRecord.endFlag == 0);
}

}  // namespace piroot
