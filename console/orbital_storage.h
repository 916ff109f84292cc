/*
 * The storage types both programs work on: matrices and vectors of floats of
 * order MAX_ORBITALS, indexed from 1, matrices stored column by column. Only
 * the leading N x N block (the first N elements) is used for a problem of
 * order N. They sit beside the console layer because it is the one part the
 * two programs share.
 */
#pragma once

namespace console {

inline constexpr int MAX_ORBITALS = 20;  // the order bound of every matrix, the length of every vector

struct OrbitalMatrix {
    float element[MAX_ORBITALS * MAX_ORBITALS];
    float& operator()(int row, int column) { return element[(column - 1) * MAX_ORBITALS + row - 1]; }
    float operator()(int row, int column) const { return element[(column - 1) * MAX_ORBITALS + row - 1]; }
};

struct OrbitalVector {
    float element[MAX_ORBITALS];
    float& operator()(int i) { return element[i - 1]; }
    float operator()(int i) const { return element[i - 1]; }
};

}  // namespace console
