/*
 * Bond orders and free valency indices of the current compound.
 *
 * bondOrders holds a lower triangle only: element (i, j) with j <= i stands for
 * the pair {i, j}, and its diagonal (i, i) is the pi-electron density of atom i.
 * Nothing here writes or reads above its diagonal. The neighbours of an atom are
 * taken from the parent compound in the strictly upper triangle of huckelMatrix,
 * which no derivative changes, so a derivative never changes the set of bonds.
 */
#include <algorithm>

#include "console/extended.h"
#include "pinet/stages.h"

namespace pinet {

namespace {

constexpr float ELECTRONS_PER_ORBITAL = 2.0f;
constexpr float BOND_TEST_MARGIN = 0.1f;

// A parent element of -0.1 or below (an entered digit of 1 or more) makes atoms i and j
// neighbours.
bool bondedInParent(const OrbitalMatrix& huckelMatrix, int i, int j) {
    float parent = huckelMatrix(std::min(i, j), std::max(i, j));
    return !(Extended(parent) + BOND_TEST_MARGIN > Extended{0});
}

// P(i, j) = 2 * sum over the filled orbitals k of v(i, k) v(j, k). The sum is carried in the
// extended type, unrounded between terms; the product with 2 is the one rounding to float.
float bondOrder(int filledOrbitals, const OrbitalMatrix& eigenvectors, int i, int j) {
    Extended sum = 0;
    for (int k = 1; k <= filledOrbitals; ++k) sum += Extended(eigenvectors(i, k)) * eigenvectors(j, k);
    return static_cast<float>(Extended(ELECTRONS_PER_ORBITAL) * sum);
}

}  // namespace

// Fills the lower triangle of bondOrders, row by row, the diagonal last in each row. With no
// filled orbital every element is 0.0.
void computeBondOrders(const std::int32_t& orbitalCount, const std::int32_t& filledOrbitals,
                       const OrbitalMatrix& eigenvectors, OrbitalMatrix& bondOrders) {
    for (int i = 1; i <= orbitalCount; ++i)
        for (int j = 1; j <= i; ++j) bondOrders(i, j) = bondOrder(filledOrbitals, eigenvectors, i, j);
}

// F(i) = 1.732 - sum of the bond orders of atom i with its parent neighbours, in ascending j.
// The running sum is a float, rounded after every addition.
void computeFreeValences(const std::int32_t& orbitalCount, const OrbitalMatrix& bondOrders,
                         OrbitalVector& freeValences, const OrbitalMatrix& huckelMatrix) {
    for (int i = 1; i <= orbitalCount; ++i) {
        float sum = 0.0f;
        for (int j = 1; j <= orbitalCount; ++j) {
            if (j == i || !bondedInParent(huckelMatrix, i, j)) continue;
            sum = static_cast<float>(Extended(sum) + bondOrders(std::max(i, j), std::min(i, j)));
        }
        freeValences(i) = static_cast<float>(Extended(MAX_BOND_ORDER_SUM) - sum);
    }
}

}  // namespace pinet
