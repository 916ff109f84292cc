/*
 * thresholdJacobi on matrices set straight into the storage: closed-form
 * rotations, the number of threshold levels, matrices it must leave alone,
 * and the invariants of a finished iteration (symmetric matrix, orthonormal
 * vectors that rebuild the starting matrix, chain and ring roots).
 */
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "console/extended.h"
#include "piroot/stages.h"
#include "tests/piroot/fresh_storage.h"
#include "model_figures.h"  // written by the build from the reference model

using namespace piroot;

namespace {

// One element of the matrix handed to the diagonaliser, mirrored into the other triangle.
struct Element {
    int row;
    int column;
    float value;
};

// The storage as the dialogue leaves it: the N x N matrix and the unit coefficient matrix.
void prepare(int n, const std::vector<Element>& elements) {
    resetStorage();
    dimension = n;
    for (int i = 1; i <= n; ++i) coefficientMatrix(i, i) = 1.0f;
    for (const Element& e : elements) elementMatrix(e.row, e.column) = elementMatrix(e.column, e.row) = e.value;
}

float root(int i) { return elementMatrix(i, i); }

// ---- Closed forms -------------------------------------------------------------------------

// Two orbitals, a(1, 2) = -1, zero diagonal: one rotation with lambda = 1, mu = 0, sigma = 1 and
// omega = 1, so s = 1/sqrt(2) rounded to a float. c = sqrt(1 - s * float(s)) = 0.70710678731...,
// 1.8e-8 from float(s) = 0.70710676908..., less than half a float step (2.98e-8): c = s. Then
// a(1, 1) = -2 a(1, 2) s c = 2 s^2, a(2, 2) = -2 s^2, and a(1, 2) = -(c^2 - s^2) = 0 exactly.
TEST(ThresholdJacobi, SampleRotatesOnceIntoTheClosedForm) {
    prepare(2, {{1, 2, -1.0f}});
    thresholdJacobi();
    const float s = static_cast<float>(1 / std::sqrt(Extended{2}));
    const float rootValue = static_cast<float>(2 * Extended{s} * s);
    EXPECT_EQ(bitsOf(root(1)), bitsOf(rootValue)) << root(1);
    EXPECT_EQ(bitsOf(root(2)), bitsOf(-rootValue)) << root(2);
    EXPECT_EQ(elementMatrix(1, 2), 0.0f);
    EXPECT_EQ(elementMatrix(2, 1), 0.0f);
    EXPECT_EQ(bitsOf(coefficientMatrix(1, 1)), bitsOf(s));
    EXPECT_EQ(bitsOf(coefficientMatrix(2, 1)), bitsOf(-s));
    EXPECT_EQ(bitsOf(coefficientMatrix(1, 2)), bitsOf(s));
    EXPECT_EQ(bitsOf(coefficientMatrix(2, 2)), bitsOf(s));
    EXPECT_EQ(offDiagonalNorm, static_cast<float>(std::sqrt(Extended{2})));
}

// One rotation of the plane (1, 2) in a three-orbital matrix, bit for bit as the reference
// model (tests/reference) works it out, every stored quantity rounded to a float once and
// each formula carried in the extended type. The cases are ones where a different rounding
// point changes the result: omega rounded before it divides (first), c from the stored s
// squared (second), c from the unrounded s squared (third), mu not rounded (fourth); each
// leaves a non-zero remainder at (1, 2).
using model_figures::PairRotation;

class OneRotation : public testing::TestWithParam<PairRotation> {};

TEST_P(OneRotation, RoundsEachStoredQuantityOnce) {
    const PairRotation& r = GetParam();
    ASSERT_NE(r.newApq, 0.0f) << "the case should leave a remainder";
    prepare(3, {{1, 1, r.app}, {2, 2, r.aqq}, {1, 2, r.apq}, {1, 3, -1.0f}, {2, 3, 0.25f}});
    rotatePair(1, 2);

    EXPECT_EQ(bitsOf(coefficientMatrix(1, 1)), bitsOf(r.c)) << "c";
    EXPECT_EQ(bitsOf(coefficientMatrix(1, 2)), bitsOf(r.s)) << "s";
    EXPECT_EQ(bitsOf(coefficientMatrix(2, 1)), bitsOf(-r.s)) << "-s";
    EXPECT_EQ(bitsOf(coefficientMatrix(2, 2)), bitsOf(r.c)) << "c";
    EXPECT_EQ(coefficientMatrix(3, 3), 1.0f);
    EXPECT_EQ(bitsOf(elementMatrix(1, 1)), bitsOf(r.newApp)) << "a(1, 1)";
    EXPECT_EQ(bitsOf(elementMatrix(2, 2)), bitsOf(r.newAqq)) << "a(2, 2)";
    EXPECT_EQ(bitsOf(elementMatrix(1, 2)), bitsOf(r.newApq)) << "a(1, 2), the remainder";
    EXPECT_EQ(bitsOf(elementMatrix(2, 1)), bitsOf(r.newApq)) << "a(2, 1)";
    EXPECT_EQ(bitsOf(elementMatrix(1, 3)), bitsOf(r.newA13)) << "a(1, 3)";
    EXPECT_EQ(bitsOf(elementMatrix(3, 1)), bitsOf(r.newA13)) << "a(3, 1)";
    EXPECT_EQ(bitsOf(elementMatrix(2, 3)), bitsOf(r.newA23)) << "a(2, 3)";
    EXPECT_EQ(bitsOf(elementMatrix(3, 2)), bitsOf(r.newA23)) << "a(3, 2)";
    EXPECT_EQ(elementMatrix(3, 3), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(RoundingPoints, OneRotation, testing::ValuesIn(model_figures::PAIR_ROTATIONS),
                         [](const testing::TestParamInfo<PairRotation>& info) { return info.param.name; });

// The chain of four (typed 1.0 between neighbours) leaves its roots +-(1 + sqrt 5)/2 and
// +-(sqrt 5 - 1)/2 in the order the rotations put them, unsorted; they agree with the
// closed form to six decimals.
TEST(ThresholdJacobi, ChainOfFourRootsComeOutUnsorted) {
    prepare(4, {{1, 2, -1.0f}, {2, 3, -1.0f}, {3, 4, -1.0f}});
    thresholdJacobi();
    const double golden = std::numbers::phi;
    const double expected[] = {golden, -golden, golden - 1, 1 - golden};
    for (int i = 1; i <= 4; ++i) EXPECT_NEAR(root(i), expected[i - 1], 5e-7) << "root " << i;
}

// ---- Matrices with nothing to rotate ------------------------------------------------------

TEST(ThresholdJacobi, SingleOrbitalIsItsOwnRoot) {
    prepare(1, {{1, 1, -2.5f}});
    thresholdJacobi();
    EXPECT_EQ(root(1), -2.5f);
    EXPECT_EQ(coefficientMatrix(1, 1), 1.0f);
    EXPECT_EQ(offDiagonalNorm, 0.0f);
    EXPECT_EQ(finalThreshold, 0.0f);
    EXPECT_EQ(threshold, 0.0f);
}

// The thresholds are all 0.0, so only the test for an exact zero keeps a pair from being
// rotated; the -0.0 a typed 0 becomes, between equal diagonal elements, would make
// lambda = mu = 0 and omega 0/0.
TEST(ThresholdJacobi, DiagonalMatrixIsLeftAsItIs) {
    const std::vector<Element> diagonal = {{1, 1, 0.5f}, {2, 2, -1.0f}, {3, 3, 0.5f}, {4, 4, 2.0f}, {1, 3, -0.0f}};
    prepare(4, diagonal);
    OrbitalMatrix before = elementMatrix;
    thresholdJacobi();
    for (int i = 1; i <= 4; ++i) {
        for (int j = 1; j <= 4; ++j) {
            EXPECT_EQ(bitsOf(elementMatrix(i, j)), bitsOf(before(i, j))) << "a(" << i << ", " << j << ")";
            EXPECT_EQ(bitsOf(coefficientMatrix(i, j)), bitsOf(i == j ? 1.0f : 0.0f)) << "v(" << i << ", " << j << ")";
        }
    }
    EXPECT_EQ(threshold, 0.0f);
}

// ---- Threshold levels ---------------------------------------------------------------------

// The level count is read off the last threshold: the thresholds norm/N, norm/N^2, ... fall
// strictly, so the threshold left at the end names the level. The schedule is the reference
// model's (tests/reference): 2^-26 > 1.0E-8 >= 2^-27 gives 27 levels for N = 2, 6^-10 > 1.0E-8
// >= 6^-11 gives 11 for N = 6. For N = 10 the eighth threshold is about norm * 1.0E-8, while
// the final threshold is norm times the float nearest 1.0E-8, which lies below it
// (9.99999994E-9): for the norm of that case the eighth threshold stays above, so a ninth
// level runs. Where N allows a second, independent pair (N-1, N), a probe element there shows
// the level at work: it is rotated when it equals the last threshold and left alone one float
// step below it.
using model_figures::ThresholdSchedule;

class ThresholdLevels : public testing::TestWithParam<ThresholdSchedule> {};

TEST_P(ThresholdLevels, LastLevelIsTheFirstNotAboveTheFinalThreshold) {
    const ThresholdSchedule& c = GetParam();
    prepare(c.n, {{1, 2, c.pair}});
    thresholdJacobi();
    EXPECT_EQ(bitsOf(offDiagonalNorm), bitsOf(c.norm));
    EXPECT_EQ(bitsOf(finalThreshold), bitsOf(c.finalThreshold));
    EXPECT_EQ(bitsOf(threshold), bitsOf(c.lastThreshold))
        << "threshold " << threshold << ", level " << c.levels << " has " << c.lastThreshold;
}

std::string levelCaseName(const testing::TestParamInfo<ThresholdSchedule>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Levels, ThresholdLevels, testing::ValuesIn(model_figures::THRESHOLD_SCHEDULES),
                         levelCaseName);

class ThresholdProbe : public testing::TestWithParam<ThresholdSchedule> {};

TEST_P(ThresholdProbe, ProbeAtTheLastThresholdIsRotatedAndOneBelowIsNot) {
    const ThresholdSchedule& c = GetParam();
    const float last = c.lastThreshold;
    const int p = c.n - 1;
    const int q = c.n;

    prepare(c.n, {{1, 2, c.pair}, {p, q, last}});
    thresholdJacobi();
    EXPECT_EQ(bitsOf(threshold), bitsOf(last)) << "the probe changed the schedule";
    EXPECT_NE(coefficientMatrix(p, p), 1.0f) << "a probe equal to the last threshold was not rotated";

    const float below = std::nextafter(last, 0.0f);
    prepare(c.n, {{1, 2, c.pair}, {p, q, below}});
    thresholdJacobi();
    EXPECT_EQ(coefficientMatrix(p, p), 1.0f) << "a probe below the last threshold was rotated";
    EXPECT_EQ(elementMatrix(p, q), below);
}

// Only N >= 4 has a pair independent of (1, 2).
INSTANTIATE_TEST_SUITE_P(Levels, ThresholdProbe,
                         testing::ValuesIn(model_figures::THRESHOLD_SCHEDULES + 2, std::end(model_figures::THRESHOLD_SCHEDULES)),
                         levelCaseName);

// ---- A finished iteration -----------------------------------------------------------------

// The matrices are the reference model's cases (tests/reference): typed 1.0 between
// neighbours, stored as -1.0, whose roots are those of A for these alternant systems, 2 cos(k
// pi/(n+1)) for a chain and 2 cos(2 pi k/n) for a ring; and dense matrices with unequal
// diagonal elements of both signs, so that mu takes either sign.
using model_figures::MatrixKind;
using model_figures::WholeIteration;

std::vector<double> closedFormRoots(const WholeIteration& c) {
    std::vector<double> roots;
    for (int k = 1; k <= c.n; ++k) {
        if (c.kind == MatrixKind::Chain) roots.push_back(2 * std::cos(k * std::numbers::pi / (c.n + 1)));
        if (c.kind == MatrixKind::Ring) roots.push_back(2 * std::cos(2 * (k - 1) * std::numbers::pi / c.n));
    }
    return roots;
}

class FinishedIteration : public testing::TestWithParam<WholeIteration> {
protected:
    void SetUp() override {
        std::vector<Element> elements;
        for (const model_figures::Element& e : GetParam().elements) elements.push_back({e.row, e.column, e.value});
        prepare(GetParam().n, elements);
        start = elementMatrix;
        thresholdJacobi();
    }
    OrbitalMatrix start{};
    static constexpr double TOLERANCE = 1e-5;  // some 80 float steps: rounding, not a wrong formula
};

TEST_P(FinishedIteration, BothTrianglesAreEqualAndEveryOffDiagonalElementIsBelowTheLastThreshold) {
    const int n = GetParam().n;
    for (int j = 2; j <= n; ++j) {
        for (int i = 1; i < j; ++i) {
            EXPECT_EQ(bitsOf(elementMatrix(i, j)), bitsOf(elementMatrix(j, i))) << "a(" << i << ", " << j << ")";
            float a = elementMatrix(i, j);
            EXPECT_TRUE(a == 0.0f || std::fabs(a) < GetParam().lastThreshold) << "a(" << i << ", " << j << ") = " << a;
        }
    }
}

TEST_P(FinishedIteration, CoefficientVectorsAreOrthonormal) {
    const int n = GetParam().n;
    for (int i = 1; i <= n; ++i) {
        for (int j = i; j <= n; ++j) {
            double dot = 0;
            for (int k = 1; k <= n; ++k) dot += double{coefficientMatrix(k, i)} * coefficientMatrix(k, j);
            EXPECT_NEAR(dot, i == j ? 1.0 : 0.0, TOLERANCE) << "vectors " << i << " and " << j;
        }
    }
}

// V diag(roots) V^T gives back the matrix the iteration started from: each root belongs to
// the vector in the same-numbered column.
TEST_P(FinishedIteration, RootsAndVectorsRebuildTheStartingMatrix) {
    const int n = GetParam().n;
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            double rebuilt = 0;
            for (int k = 1; k <= n; ++k)
                rebuilt += double{coefficientMatrix(i, k)} * root(k) * coefficientMatrix(j, k);
            EXPECT_NEAR(rebuilt, start(i, j), TOLERANCE) << "element (" << i << ", " << j << ")";
        }
    }
}

std::string matrixCaseName(const testing::TestParamInfo<WholeIteration>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Matrices, FinishedIteration, testing::ValuesIn(model_figures::WHOLE_ITERATIONS), matrixCaseName);

class ClosedFormRoots : public FinishedIteration {};

TEST_P(ClosedFormRoots, SortedRootsMatchTheClosedForm) {
    std::vector<double> expected = closedFormRoots(GetParam());
    std::vector<double> roots;
    for (int i = 1; i <= GetParam().n; ++i) roots.push_back(root(i));
    std::sort(roots.begin(), roots.end());
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(roots.size(), expected.size());
    for (std::size_t k = 0; k < roots.size(); ++k)
        EXPECT_NEAR(roots[k], expected[k], TOLERANCE) << "root " << k + 1 << " in ascending order";
}

INSTANTIATE_TEST_SUITE_P(Matrices, ClosedFormRoots, testing::ValuesIn(model_figures::WHOLE_ITERATIONS, model_figures::WHOLE_ITERATIONS + 3),
                         matrixCaseName);

}  // namespace
