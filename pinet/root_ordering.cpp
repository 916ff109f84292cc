/*
 * Root ordering: puts the eigenvalues into ascending order and carries each
 * eigenvector column with its value.
 *
 * Invariant: the pairs (eigenvalues(k), column k of eigenvectors) are the ones
 * the diagonaliser left; only their positions change. The comparison is exact on
 * the stored floats, with no tolerance, and among equal smallest values the one
 * at the lowest position is taken, so the order of ties follows the selection.
 */
#include "pinet/stages.h"

namespace pinet {

namespace {

// Position of the smallest of eigenvalues(from..order); a value equal to the smallest so far
// does not displace it.
int positionOfSmallest(int order, const OrbitalVector& eigenvalues, int from) {
    float smallest = eigenvalues(from);
    int position = from;
    for (int j = from; j <= order; ++j) {
        if (eigenvalues(j) < smallest) {
            smallest = eigenvalues(j);
            position = j;
        }
    }
    return position;
}

void exchangeColumns(int order, OrbitalMatrix& matrix, int m, int i) {
    for (int k = 1; k <= order; ++k) {
        float held = matrix(k, m);
        matrix(k, m) = matrix(k, i);
        matrix(k, i) = held;
    }
}

}  // namespace

// Selection, one position at a time: the smallest remaining value and its column move to
// position i (the exchange is carried out also when it is already there).
void orderRoots(const std::int32_t& orbitalCount, OrbitalVector& eigenvalues, OrbitalMatrix& eigenvectors) {
    for (int i = 1; i <= orbitalCount; ++i) {
        int m = positionOfSmallest(orbitalCount, eigenvalues, i);
        float smallest = eigenvalues(m);
        eigenvalues(m) = eigenvalues(i);
        eigenvalues(i) = smallest;
        exchangeColumns(orbitalCount, eigenvectors, m, i);
    }
}

}  // namespace pinet
