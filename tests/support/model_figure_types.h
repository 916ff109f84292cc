/*
 * The shapes of the figures the reference model works out for the unit tests
 * (tests/reference/unit_figures.py writes the figures themselves into the
 * build folder). Every real is a float, exact to the last bit.
 */
#pragma once

#include <ostream>
#include <vector>

namespace model_figures {

// Element (row, column) of a symmetric matrix, the value standing on both sides.
struct Element {
    int row;
    int column;
    float value;
};

// The topology program's diagonaliser on one molecule: its diagonal, its couplings (row <
// column), then the eigenvalues and the eigenvectors column by column as it leaves them.
struct DiagonalisedMolecule {
    const char* name;
    int order;
    std::vector<float> diagonal;
    std::vector<Element> couplings;
    std::vector<float> eigenvalues;
    std::vector<float> columns;
};

// One rotation of the plane (1, 2) of the element program's diagonaliser in a matrix of order
// 3 with a(1, 3) = -1 and a(2, 3) = 0.25: the pivot before, then c, s and the elements after.
struct PairRotation {
    const char* name;
    float app, aqq, apq;
    float c, s;
    float newApp, newAqq, newApq, newA13, newA23;
};

// The threshold levels of a matrix whose only element is a(1, 2) = pair.
struct ThresholdSchedule {
    const char* name;
    int n;
    float pair;
    float norm;
    float finalThreshold;
    float lastThreshold;
    int levels;
};

enum class MatrixKind { Chain, Ring, Dense };

// A whole threshold iteration: the matrix (upper triangle with the diagonal) and the threshold
// of its last level.
struct WholeIteration {
    const char* name;
    MatrixKind kind;
    int n;
    std::vector<Element> elements;
    float lastThreshold;
};

// Test listings name a case by its name.
inline void PrintTo(const DiagonalisedMolecule& c, std::ostream* out) { *out << c.name; }
inline void PrintTo(const PairRotation& c, std::ostream* out) { *out << c.name; }
inline void PrintTo(const ThresholdSchedule& c, std::ostream* out) { *out << c.name; }
inline void PrintTo(const WholeIteration& c, std::ostream* out) { *out << c.name; }

}  // namespace model_figures
