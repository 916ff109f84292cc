/*
 * The cyclic Jacobi diagonaliser: exact figures of the two-atom molecule, the
 * unsorted order of the four-atom chain and the six-membered ring, closed forms
 * of chains, rings and complete graphs, and the storage discipline (only the
 * strictly lower triangle of huckelMatrix and the N x N block are touched).
 */
#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/extended.h"
#include "pinet/stages.h"
#include "tests/pinet/stage_checks.h"
#include "model_figures.h"  // written by the build from the reference model

using namespace pinet;

namespace {

using namespace stage_checks;

constexpr float THRESHOLD = 1.0E-16f;

struct Coupling {
    int i, j;  // i < j
    float value;
};

struct Molecule {
    std::string name;
    int order;
    std::vector<Coupling> couplings;
    std::vector<float> diagonal;          // empty: all 0.0
    std::vector<double> closedFormRoots;  // empty: no closed form
};

void PrintTo(const Molecule& molecule, std::ostream* out) { *out << molecule.name; }

// The storage of one diagonalisation. Outside the working copy everything holds sentinels,
// upper triangle and diagonal of huckelMatrix included, so a diagonaliser that reads the
// parent's region or writes outside its block gives itself away.
struct Storage {
    OrbitalMatrix huckelMatrix;
    OrbitalVector eigenvalues;
    OrbitalMatrix eigenvectors;
};

Storage storageFor(const Molecule& molecule) {
    Storage storage;
    fillWithSentinels(storage.huckelMatrix);
    fillWithSentinels(storage.eigenvalues);
    fillWithSentinels(storage.eigenvectors);
    for (int j = 2; j <= molecule.order; ++j)
        for (int i = 1; i < j; ++i) storage.huckelMatrix(j, i) = 0.0f;
    for (const Coupling& coupling : molecule.couplings) storage.huckelMatrix(coupling.j, coupling.i) = coupling.value;
    for (int i = 1; i <= molecule.order; ++i)
        storage.eigenvalues(i) = molecule.diagonal.empty() ? 0.0f : molecule.diagonal[i - 1];
    return storage;
}

void diagonalise(int order, Storage& storage, std::int32_t preset = 0) {
    float threshold = THRESHOLD;
    jacobiDiagonalise(order, storage.huckelMatrix, storage.eigenvalues, storage.eigenvectors, preset, threshold);
}

// The matrix M the molecule stands for, in double.
std::vector<std::vector<double>> matrixOf(const Molecule& molecule) {
    std::vector<std::vector<double>> m(molecule.order, std::vector<double>(molecule.order, 0.0));
    for (const Coupling& c : molecule.couplings) m[c.i - 1][c.j - 1] = m[c.j - 1][c.i - 1] = c.value;
    for (int i = 0; i < molecule.order; ++i) m[i][i] = molecule.diagonal.empty() ? 0.0 : molecule.diagonal[i];
    return m;
}

Molecule chain(int order) {
    Molecule molecule{"chain" + std::to_string(order), order, {}, {}, {}};
    for (int i = 1; i < order; ++i) molecule.couplings.push_back({i, i + 1, -1.0f});
    for (int k = 1; k <= order; ++k) molecule.closedFormRoots.push_back(-2.0 * std::cos(k * std::numbers::pi / (order + 1)));
    return molecule;
}

Molecule ring(int order) {
    Molecule molecule{"ring" + std::to_string(order), order, {}, {}, {}};
    for (int i = 1; i < order; ++i) molecule.couplings.push_back({i, i + 1, -1.0f});
    molecule.couplings.push_back({1, order, -1.0f});
    for (int k = 0; k < order; ++k) molecule.closedFormRoots.push_back(-2.0 * std::cos(2.0 * std::numbers::pi * k / order));
    return molecule;
}

// Every atom bonded to every other: roots -(N - 1) once and +1 N - 1 times.
Molecule completeGraph(int order) {
    Molecule molecule{"complete" + std::to_string(order), order, {}, {}, {}};
    for (int j = 2; j <= order; ++j)
        for (int i = 1; i < j; ++i) molecule.couplings.push_back({i, j, -1.0f});
    molecule.closedFormRoots.push_back(-(order - 1.0));
    for (int k = 1; k < order; ++k) molecule.closedFormRoots.push_back(1.0);
    return molecule;
}

// A six-ring with one heteroatom and one weakened bond: no closed form, invariants only.
Molecule heteroRing() {
    Molecule molecule = ring(6);
    molecule.name = "heteroRing6";
    molecule.couplings[0].value = -0.8f;
    molecule.diagonal = {0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    molecule.closedFormRoots.clear();
    return molecule;
}

std::vector<Molecule> moleculesWithKnownAnswers() {
    std::vector<Molecule> molecules;
    for (int order = 1; order <= MAX_ORBITALS; ++order) molecules.push_back(chain(order));
    for (int order = 3; order <= MAX_ORBITALS; ++order) molecules.push_back(ring(order));
    for (int order : {3, 4, 7, 20}) molecules.push_back(completeGraph(order));
    molecules.push_back(heteroRing());
    return molecules;
}

class Diagonalisation : public ::testing::TestWithParam<Molecule> {};

// The eigenpairs satisfy M v = e v and are orthonormal, the roots are the closed-form ones,
// the trace is kept, what is left below the diagonal is below the threshold, and nothing
// outside the working copy and the N x N block is touched.
TEST_P(Diagonalisation, GivesOrthonormalEigenpairsAndKeepsTheParent) {
    const Molecule& molecule = GetParam();
    const int n = molecule.order;
    Storage before = storageFor(molecule);
    Storage after = before;
    diagonalise(n, after);

    const auto m = matrixOf(molecule);
    double trace = 0.0, rootSum = 0.0;
    for (int k = 1; k <= n; ++k) {
        trace += m[k - 1][k - 1];
        rootSum += after.eigenvalues(k);
        for (int row = 1; row <= n; ++row) {
            double product = 0.0;
            for (int l = 1; l <= n; ++l) product += m[row - 1][l - 1] * after.eigenvectors(l, k);
            EXPECT_NEAR(product, after.eigenvalues(k) * after.eigenvectors(row, k), 2e-5)
                << "M v = e v, root " << k << ", row " << row;
        }
        for (int l = 1; l <= n; ++l) {
            double dot = 0.0;
            for (int row = 1; row <= n; ++row) dot += double(after.eigenvectors(row, k)) * after.eigenvectors(row, l);
            EXPECT_NEAR(dot, k == l ? 1.0 : 0.0, 2e-6) << "columns " << k << " and " << l;
        }
    }
    EXPECT_NEAR(rootSum, trace, 1e-5);

    if (!molecule.closedFormRoots.empty()) {
        std::vector<double> roots(after.eigenvalues.element, after.eigenvalues.element + n);
        std::vector<double> expected = molecule.closedFormRoots;
        std::sort(roots.begin(), roots.end());
        std::sort(expected.begin(), expected.end());
        for (int k = 0; k < n; ++k) EXPECT_NEAR(roots[k], expected[k], 1e-5) << "sorted root " << k + 1;
    }

    for (int j = 2; j <= n; ++j)
        for (int i = 1; i < j; ++i) {
            float left = after.huckelMatrix(j, i);
            EXPECT_LE(static_cast<float>(Extended{left} * left), THRESHOLD)
                << "element (" << j << ", " << i << ")";
        }

    // Outside the strictly lower triangle of the block, huckelMatrix is as it was.
    OrbitalMatrix expectedHuckel = after.huckelMatrix;
    for (int j = 2; j <= n; ++j)
        for (int i = 1; i < j; ++i) expectedHuckel(j, i) = before.huckelMatrix(j, i);
    EXPECT_TRUE(sameBits(expectedHuckel, before.huckelMatrix)) << "huckelMatrix outside the working copy";

    OrbitalVector expectedValues = before.eigenvalues;
    for (int k = 1; k <= n; ++k) expectedValues(k) = after.eigenvalues(k);
    EXPECT_TRUE(sameBits(after.eigenvalues, expectedValues)) << "eigenvalues beyond N";

    OrbitalMatrix expectedVectors = before.eigenvectors;
    for (int column = 1; column <= n; ++column)
        for (int row = 1; row <= n; ++row) expectedVectors(row, column) = after.eigenvectors(row, column);
    EXPECT_TRUE(sameBits(after.eigenvectors, expectedVectors)) << "eigenvectors outside the block";
}

INSTANTIATE_TEST_SUITE_P(KnownMolecules, Diagonalisation, ::testing::ValuesIn(moleculesWithKnownAnswers()),
                         [](const auto& info) { return info.param.name; });

// One rotation with equal diagonal elements: t = -1, c = 1/sqrt(2) rounded, s = -c, and the
// roots 2 c^2 of the stored c, which round to one bit below 1.
TEST(DiagonaliserTwoAtoms, GivesTheExactFiguresOfOneRotation) {
    Storage storage = storageFor(chain(2));
    diagonalise(2, storage);
    const float c = 0.70710677f;
    EXPECT_EQ(storage.eigenvalues(1), -0.99999994f);
    EXPECT_EQ(storage.eigenvalues(2), 0.99999994f);
    EXPECT_EQ(storage.eigenvectors(1, 1), c);
    EXPECT_EQ(storage.eigenvectors(2, 1), c);
    EXPECT_EQ(storage.eigenvectors(1, 2), -c);
    EXPECT_EQ(storage.eigenvectors(2, 2), c);
    EXPECT_EQ(bits(storage.huckelMatrix(2, 1)), bits(0.0f));
}

// Every rounding point shows in the last bits: the expected values are the reference model's
// (tests/reference), exact arithmetic rounded at the same points. The two heteroatoms (d < 0,
// so g = -2) change if s is formed from the rounded c, if r's square root or the pivot sums
// are carried in float, if t is used unrounded or c^2 is rounded.
TEST(DiagonaliserExactBits, MatchTheReferenceModel) {
    for (const model_figures::DiagonalisedMolecule& figures : model_figures::DIAGONALISED_MOLECULES) {
        SCOPED_TRACE(figures.name);
        Molecule molecule{figures.name, figures.order, {}, figures.diagonal, {}};
        for (const model_figures::Element& e : figures.couplings)
            molecule.couplings.push_back({e.row, e.column, e.value});
        const int n = molecule.order;
        Storage storage = storageFor(molecule);
        diagonalise(n, storage);
        for (int k = 1; k <= n; ++k) {
            EXPECT_EQ(bits(storage.eigenvalues(k)), bits(figures.eigenvalues[k - 1]))
                << "eigenvalue " << k << ": " << storage.eigenvalues(k) << ", expected " << figures.eigenvalues[k - 1];
            for (int row = 1; row <= n; ++row)
                EXPECT_EQ(bits(storage.eigenvectors(row, k)), bits(figures.columns[(k - 1) * n + row - 1]))
                    << "eigenvector (" << row << ", " << k << ")";
        }
    }
}

// The positions the rotations leave, before any ordering: the known figures to four
// decimals for the roots and five for the coefficients.
TEST(DiagonaliserUnsortedOrder, FourAtomChainAndSixRing) {
    Storage fourChain = storageFor(chain(4));
    diagonalise(4, fourChain);
    const float roots[] = {-1.6180f, 1.6180f, 0.6180f, -0.6180f};
    const float columns[4][4] = {{0.37175f, 0.60150f, 0.60150f, 0.37175f},
                                 {-0.37175f, 0.60150f, -0.60150f, 0.37175f},
                                 {-0.60150f, 0.37175f, 0.37175f, -0.60150f},
                                 {-0.60150f, -0.37175f, 0.37175f, 0.60150f}};
    for (int k = 1; k <= 4; ++k) {
        EXPECT_NEAR(fourChain.eigenvalues(k), roots[k - 1], 0.5e-4) << "chain root " << k;
        for (int row = 1; row <= 4; ++row)
            EXPECT_NEAR(fourChain.eigenvectors(row, k), columns[k - 1][row - 1], 0.5e-5)
                << "chain column " << k << ", row " << row;
    }

    Storage sixRing = storageFor(ring(6));
    diagonalise(6, sixRing);
    const float ringRoots[] = {-2.0f, 2.0f, 1.0f, -1.0f, -1.0f, 1.0f};
    for (int k = 1; k <= 6; ++k) EXPECT_NEAR(sixRing.eigenvalues(k), ringRoots[k - 1], 0.5e-4) << "ring root " << k;
}

// Matrices with nothing to rotate, or a single pair: what stays and what moves.
TEST(DiagonaliserEdgeCases, LeaveWhatNeedsNoRotation) {
    struct Case {
        const char* name;
        Molecule molecule;
        std::vector<float> expectedRoots;  // to 1e-6
        bool unitEigenvectors;
        float leftBelowDiagonal;           // element (2, 1) afterwards, when order >= 2
    };
    const Case cases[] = {
        {"order one", {"", 1, {}, {0.25f}, {}}, {0.25f}, true, 0.0f},
        {"already diagonal", {"", 3, {}, {3.0f, 1.0f, 2.0f}, {}}, {3.0f, 1.0f, 2.0f}, true, 0.0f},
        // The rounded square of 1.0E-8 equals the threshold: not above it, so not rotated.
        {"square at the threshold", {"", 2, {{1, 2, 1.0E-8f}}, {0.0f, 0.5f}, {}}, {0.0f, 0.5f}, true, 1.0E-8f},
        {"square just above the threshold", {"", 2, {{1, 2, 2.0E-8f}}, {0.0f, 0.5f}, {}}, {0.0f, 0.5f}, false, 0.0f},
        // Equal diagonal elements: position j gets D + |a|, position i gets D - |a|.
        {"equal diagonal, positive coupling", {"", 2, {{1, 2, 0.25f}}, {0.5f, 0.5f}, {}}, {0.25f, 0.75f}, false, 0.0f},
        {"equal diagonal, negative coupling", {"", 2, {{1, 2, -0.25f}}, {0.5f, 0.5f}, {}}, {0.25f, 0.75f}, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int n = c.molecule.order;
        Storage storage = storageFor(c.molecule);
        diagonalise(n, storage);
        for (int k = 1; k <= n; ++k) EXPECT_NEAR(storage.eigenvalues(k), c.expectedRoots[k - 1], 1e-6) << "root " << k;
        if (c.unitEigenvectors) {
            for (int column = 1; column <= n; ++column)
                for (int row = 1; row <= n; ++row)
                    EXPECT_EQ(storage.eigenvectors(row, column), row == column ? 1.0f : 0.0f)
                        << "eigenvector element (" << row << ", " << column << ")";
        }
        if (n >= 2) {
            EXPECT_EQ(storage.huckelMatrix(2, 1), c.leftBelowDiagonal);
        }
    }
}

TEST(DiagonaliserEdgeCases, OrderOfZeroOrLessWritesNothing) {
    for (int order : {0, -1}) {
        SCOPED_TRACE(order);
        Storage before = storageFor(chain(3));
        Storage after = before;
        diagonalise(order, after);
        EXPECT_TRUE(sameBits(after.huckelMatrix, before.huckelMatrix));
        EXPECT_TRUE(sameBits(after.eigenvalues, before.eigenvalues));
        EXPECT_TRUE(sameBits(after.eigenvectors, before.eigenvectors));
    }
}

// A preset flag other than 0 (the whole 32-bit value: 256 has a zero low byte) accumulates the
// rotations onto the given eigenvectors. Starting from twice the unit matrix doubles every
// element, exactly, since scaling by 2 commutes with each rounding.
TEST(DiagonaliserPreset, AccumulatesOntoTheGivenEigenvectors) {
    Storage fromUnit = storageFor(chain(4));
    diagonalise(4, fromUnit, 0);

    Storage fromTwice = storageFor(chain(4));
    for (int column = 1; column <= 4; ++column)
        for (int row = 1; row <= 4; ++row) fromTwice.eigenvectors(row, column) = row == column ? 2.0f : 0.0f;
    diagonalise(4, fromTwice, 256);

    EXPECT_TRUE(sameBits(fromTwice.eigenvalues, fromUnit.eigenvalues));
    for (int column = 1; column <= 4; ++column)
        for (int row = 1; row <= 4; ++row)
            EXPECT_EQ(bits(fromTwice.eigenvectors(row, column)), bits(2.0f * fromUnit.eigenvectors(row, column)))
                << "element (" << row << ", " << column << ")";
}

}  // namespace
