/*
 * The result report of one compound: orbital energies and coefficients in
 * report blocks of up to REPORT_BLOCK_WIDTH orbitals, each block followed by a
 * pause, then once the total pi-electron energy, the charges, the free valency
 * indices and the bond order matrix.
 *
 * The report only reads the results it is handed; the one thing it stores is its
 * own totalPiEnergy. Orbitals are listed in the ascending order the root
 * ordering left, eigenvalues exactly as stored.
 */
#include <algorithm>
#include <span>

#include "console/extended.h"
#include "console/records.h"
#include "pinet/output_layouts.h"
#include "pinet/stages.h"

namespace pinet {

using namespace console;

namespace {

constexpr float ELECTRONS_PER_ORBITAL = 2.0f;
constexpr float NEUTRAL_DENSITY = 1.0f;

float totalPiEnergy;  // the last compound's energy; nothing else reads it

void writeValues(const RecordLayout& layout, const FieldValue* values, int count) {
    writeStatement(layout, std::span<const FieldValue>(values, std::max(count, 0)));
}

/* === One report block: orbitals first to last === */

void writeOrbitalNumbers(int first, int last) {
    FieldValue numbers[REPORT_BLOCK_WIDTH];
    int count = 0;
    for (int k = first; k <= last; ++k) numbers[count++] = integerValue(k);
    writeValues(ORBITAL_NUMBERS, numbers, count);
}

void writeEigenvalues(int first, int last, const OrbitalVector& eigenvalues) {
    FieldValue values[REPORT_BLOCK_WIDTH];
    int count = 0;
    for (int k = first; k <= last; ++k) values[count++] = realValue(eigenvalues(k));
    writeValues(VALUE_LIST, values, count);
}

// Atom i's coefficients in the block's orbitals. A row of more than ROW_COEFFICIENTS goes on
// in a second statement, indented past the atom number, because resuming the row layout would
// bring its integer field back for a real.
void writeCoefficientRow(int atom, int first, int last, const OrbitalMatrix& eigenvectors) {
    FieldValue row[1 + ROW_COEFFICIENTS];
    row[0] = integerValue(atom);
    int count = 1;
    int k = first;
    for (; k <= last && count <= ROW_COEFFICIENTS; ++k) row[count++] = realValue(eigenvectors(atom, k));
    writeValues(COEFFICIENT_ROW, row, count);
    if (k > last) return;
    FieldValue rest[REPORT_BLOCK_WIDTH - ROW_COEFFICIENTS];
    count = 0;
    for (; k <= last; ++k) rest[count++] = realValue(eigenvectors(atom, k));
    writeValues(COEFFICIENT_ROW_CONTINUED, rest, count);
}

void printBlock(int orbitalCount, int first, int last, const OrbitalVector& eigenvalues,
                const OrbitalMatrix& eigenvectors) {
    write(EIGENVALUES_HEADING);
    writeOrbitalNumbers(first, last);
    writeEigenvalues(first, last, eigenvalues);
    write(EIGENFUNCTIONS_HEADING);
    writeOrbitalNumbers(first, last);
    for (int atom = 1; atom <= orbitalCount; ++atom) writeCoefficientRow(atom, first, last, eigenvectors);
    pauseRun();
}

/* === The compound's totals === */

// E = 2 * (e(1) + ... + e(NF)), the NF lowest eigenvalues as stored; the running sum is
// rounded to float after every addition, the product once more.
float piElectronEnergy(int filledOrbitals, const OrbitalVector& eigenvalues) {
    float sum = 0.0f;
    for (int k = 1; k <= filledOrbitals; ++k) sum = static_cast<float>(Extended(sum) + eigenvalues(k));
    return static_cast<float>(Extended(ELECTRONS_PER_ORBITAL) * sum);
}

// The charge value of atom i is 1.0 - P(i, i), rounded to float before it is printed.
void writeCharges(int orbitalCount, const OrbitalMatrix& bondOrders) {
    FieldValue charges[MAX_ORBITALS];
    for (int i = 1; i <= orbitalCount; ++i)
        charges[i - 1] = realValue(static_cast<float>(Extended(NEUTRAL_DENSITY) - bondOrders(i, i)));
    writeValues(VALUE_LIST, charges, orbitalCount);
}

void writeFreeValences(int orbitalCount, const OrbitalVector& freeValences) {
    FieldValue values[MAX_ORBITALS];
    for (int i = 1; i <= orbitalCount; ++i) values[i - 1] = realValue(freeValences(i));
    writeValues(VALUE_LIST, values, orbitalCount);
}

// The lower triangle row by row, (i, 1) to (i, i); records do not end where rows end.
void writeBondOrders(int orbitalCount, const OrbitalMatrix& bondOrders) {
    FieldValue values[MAX_ORBITALS * (MAX_ORBITALS + 1) / 2];
    int count = 0;
    for (int i = 1; i <= orbitalCount; ++i)
        for (int j = 1; j <= i; ++j) values[count++] = realValue(bondOrders(i, j));
    writeValues(VALUE_LIST, values, count);
}

}  // namespace

// Block b covers orbitals 10(b - 1) + 1 to min(10 b, N); the block with 10 b >= N is the last,
// so an order of 0 or less still gives one, empty, block.
void printReport(const std::int32_t& orbitalCount, const std::int32_t& filledOrbitals,
                 const OrbitalVector& eigenvalues, const OrbitalMatrix& eigenvectors,
                 const OrbitalMatrix& bondOrders, const OrbitalVector& freeValences) {
    for (int block = 1;; ++block) {
        int first = REPORT_BLOCK_WIDTH * (block - 1) + 1;
        int last = std::min(REPORT_BLOCK_WIDTH * block, orbitalCount);
        printBlock(orbitalCount, first, last, eigenvalues, eigenvectors);
        if (REPORT_BLOCK_WIDTH * block >= orbitalCount) break;
    }
    totalPiEnergy = piElectronEnergy(filledOrbitals, eigenvalues);
    write(ENERGY, totalPiEnergy);
    write(CHARGES_HEADING);
    writeCharges(orbitalCount, bondOrders);
    write(FREE_VALENCE_HEADING);
    writeFreeValences(orbitalCount, freeValences);
    write(BOND_ORDER_HEADING);
    writeBondOrders(orbitalCount, bondOrders);
}

}  // namespace pinet
