/*
 * The working storage types of the topology program: matrices and vectors of
 * floats, indexed from 1, matrices stored column by column. Only the leading
 * N x N block (the first N elements) is used for a molecule of N atoms.
 */
#pragma once

#include <cstdint>

namespace pinet {

inline constexpr int MAX_ORBITALS = 20;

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

}  // namespace pinet
