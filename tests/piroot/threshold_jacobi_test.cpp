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

// One rotation of the plane (1, 2) in a three-orbital matrix, worked out here from the
// rotation formulas with every stored quantity rounded to a float once, each formula carried in
// the extended type. The three cases are ones where a different rounding point changes the
// result: omega rounded before it divides (first), c from the stored s squared (second), c from
// the unrounded s squared (third); each leaves a non-zero remainder at (1, 2).
struct RotationCase {
    const char* name;
    float app, aqq, apq;  // a(1, 1), a(2, 2), a(1, 2)
};

const RotationCase ROTATION_CASES[] = {
    {"UnroundedOmegaDivides", 0.0f, -4.5f, -0.5f},
    {"CosineNotFromStoredSineSquared", 0.0f, -3.0f, -0.5f},
    {"CosineNotFromUnroundedSineSquared", 0.0f, -1.0f, -0.5f},
    {"MuRoundedToAFloat", 1.0f, 0.1f, -1.5f},
};

void PrintTo(const RotationCase& c, std::ostream* out) { *out << c.name; }

class OneRotation : public testing::TestWithParam<RotationCase> {};

TEST_P(OneRotation, RoundsEachStoredQuantityOnce) {
    const RotationCase& r = GetParam();
    const float a13 = -1.0f;
    const float a23 = 0.25f;
    prepare(3, {{1, 1, r.app}, {2, 2, r.aqq}, {1, 2, r.apq}, {1, 3, a13}, {2, 3, a23}});
    rotatePair(1, 2);

    const float lambda = -r.apq;
    const float mu = static_cast<float>(Extended{0.5} * (Extended{r.app} - Extended{r.aqq}));
    const float sigma = mu >= 0 ? 1.0f : -1.0f;
    const Extended omegaWide = Extended{sigma} * Extended{lambda} /
                               std::sqrt(Extended{lambda} * Extended{lambda} + Extended{mu} * Extended{mu});
    const float omega = static_cast<float>(omegaWide);
    const Extended sWide = omegaWide / std::sqrt(std::sqrt(1 - Extended{omega} * Extended{omega}) * 2 + 2);
    const float s = static_cast<float>(sWide);
    const float c = static_cast<float>(std::sqrt(1 - sWide * Extended{s}));
    const Extended C = c, S = s, P = r.app, Q = r.aqq, A = r.apq;
    const float newApp = static_cast<float>(P * (C * C) + Q * (S * S) - 2 * A * S * C);
    const float newAqq = static_cast<float>(P * (S * S) + Q * (C * C) + 2 * A * S * C);
    const float newApq = static_cast<float>((P - Q) * S * C + A * (C * C - S * S));
    const float newA13 = static_cast<float>(Extended{a13} * C - Extended{a23} * S);
    const float newA23 = static_cast<float>(Extended{a13} * S + Extended{a23} * C);
    ASSERT_NE(newApq, 0.0f) << "the case should leave a remainder";

    EXPECT_EQ(bitsOf(coefficientMatrix(1, 1)), bitsOf(c)) << "c";
    EXPECT_EQ(bitsOf(coefficientMatrix(1, 2)), bitsOf(s)) << "s";
    EXPECT_EQ(bitsOf(coefficientMatrix(2, 1)), bitsOf(-s)) << "-s";
    EXPECT_EQ(bitsOf(coefficientMatrix(2, 2)), bitsOf(c)) << "c";
    EXPECT_EQ(coefficientMatrix(3, 3), 1.0f);
    EXPECT_EQ(bitsOf(elementMatrix(1, 1)), bitsOf(newApp)) << "a(1, 1)";
    EXPECT_EQ(bitsOf(elementMatrix(2, 2)), bitsOf(newAqq)) << "a(2, 2)";
    EXPECT_EQ(bitsOf(elementMatrix(1, 2)), bitsOf(newApq)) << "a(1, 2), the remainder";
    EXPECT_EQ(bitsOf(elementMatrix(2, 1)), bitsOf(newApq)) << "a(2, 1)";
    EXPECT_EQ(bitsOf(elementMatrix(1, 3)), bitsOf(newA13)) << "a(1, 3)";
    EXPECT_EQ(bitsOf(elementMatrix(3, 1)), bitsOf(newA13)) << "a(3, 1)";
    EXPECT_EQ(bitsOf(elementMatrix(2, 3)), bitsOf(newA23)) << "a(2, 3)";
    EXPECT_EQ(bitsOf(elementMatrix(3, 2)), bitsOf(newA23)) << "a(3, 2)";
    EXPECT_EQ(elementMatrix(3, 3), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(RoundingPoints, OneRotation, testing::ValuesIn(ROTATION_CASES),
                         [](const testing::TestParamInfo<RotationCase>& info) { return info.param.name; });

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
// strictly, so the threshold left at the end names the level. Where N allows a second,
// independent pair (N-1, N), a probe element there shows the level at work: it is rotated when
// it equals the last threshold and left alone one float step below it.
struct LevelCase {
    const char* name;
    int n;
    float pair;  // a(1, 2), between zero diagonal elements; the only other element is the probe
    int levels;
};

// 2^-26 > 1.0E-8 >= 2^-27 and 6^-10 > 1.0E-8 >= 6^-11. For N = 10 the eighth threshold is
// about norm * 1.0E-8, while the final threshold is norm times the float nearest 1.0E-8, which
// lies below it (9.99999994E-9): for this norm the eighth threshold stays above, so a ninth
// level runs.
const LevelCase LEVEL_CASES[] = {
    {"TwoOrbitals", 2, -1.0f, 27},
    {"TwoOrbitalsOtherNorm", 2, 0.37f, 27},
    {"SixOrbitals", 6, -1.0f, 11},
    {"SixOrbitalsOtherNorm", 6, 2.6f, 11},
    {"TenOrbitalsFloatFactor", 10, -14.75f, 9},
};

// The threshold schedule worked out independently of the program, with every value rounded to
// a float as it is stored.
struct Schedule {
    float norm;
    float finalThreshold;
    std::vector<float> thresholds;  // thresholds[k] is level k's; thresholds[0] is the norm
};

Schedule scheduleFor(int n, float pair, int levels) {
    float sum = static_cast<float>(Extended{pair} * pair);
    sum = static_cast<float>(Extended{sum} + Extended{pair} * pair);
    Schedule schedule;
    schedule.norm = static_cast<float>(std::sqrt(Extended{sum}));
    schedule.finalThreshold = static_cast<float>(Extended{schedule.norm} * 1.0E-8f);
    schedule.thresholds.push_back(schedule.norm);
    for (int k = 1; k <= levels; ++k)
        schedule.thresholds.push_back(static_cast<float>(Extended{schedule.thresholds.back()} / n));
    return schedule;
}

void PrintTo(const LevelCase& c, std::ostream* out) { *out << c.name; }

class ThresholdLevels : public testing::TestWithParam<LevelCase> {};

TEST_P(ThresholdLevels, LastLevelIsTheFirstNotAboveTheFinalThreshold) {
    const LevelCase& c = GetParam();
    const Schedule schedule = scheduleFor(c.n, c.pair, c.levels);
    const float last = schedule.thresholds[c.levels];
    ASSERT_LE(last, schedule.finalThreshold) << "the case's level count is too high";
    ASSERT_GT(schedule.thresholds[c.levels - 1], schedule.finalThreshold) << "the case's level count is too low";

    prepare(c.n, {{1, 2, c.pair}});
    thresholdJacobi();
    EXPECT_EQ(offDiagonalNorm, schedule.norm);
    EXPECT_EQ(finalThreshold, schedule.finalThreshold);
    EXPECT_EQ(bitsOf(threshold), bitsOf(last)) << "threshold " << threshold << ", level " << c.levels << " has " << last;
}

std::string levelCaseName(const testing::TestParamInfo<LevelCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Levels, ThresholdLevels, testing::ValuesIn(LEVEL_CASES), levelCaseName);

class ThresholdProbe : public testing::TestWithParam<LevelCase> {};

TEST_P(ThresholdProbe, ProbeAtTheLastThresholdIsRotatedAndOneBelowIsNot) {
    const LevelCase& c = GetParam();
    const float last = scheduleFor(c.n, c.pair, c.levels).thresholds[c.levels];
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
INSTANTIATE_TEST_SUITE_P(Levels, ThresholdProbe, testing::Values(LEVEL_CASES[2], LEVEL_CASES[3], LEVEL_CASES[4]),
                         levelCaseName);

// ---- A finished iteration -----------------------------------------------------------------

struct MatrixCase {
    const char* name;
    int n;
    std::vector<Element> elements;
    std::vector<double> closedFormRoots;  // empty when there is none
};

// Typed 1.0 between neighbours, stored as -1.0; the roots of -A are those of A for these
// alternant systems: 2 cos(k pi/(n+1)) for a chain, 2 cos(2 pi k/n) for a ring.
MatrixCase chain(int n) {
    MatrixCase c{"", n, {}, {}};
    for (int i = 1; i < n; ++i) c.elements.push_back({i, i + 1, -1.0f});
    for (int k = 1; k <= n; ++k) c.closedFormRoots.push_back(2 * std::cos(k * std::numbers::pi / (n + 1)));
    return c;
}

MatrixCase ring(int n) {
    MatrixCase c = chain(n);
    c.elements.push_back({1, n, -1.0f});
    c.closedFormRoots.clear();
    for (int k = 0; k < n; ++k) c.closedFormRoots.push_back(2 * std::cos(2 * k * std::numbers::pi / n));
    return c;
}

// A dense matrix with unequal diagonal elements of both signs, so that mu takes either sign.
MatrixCase dense(int n) {
    MatrixCase c{"", n, {}, {}};
    for (int i = 1; i <= n; ++i) {
        c.elements.push_back({i, i, static_cast<float>(i % 3 - 1) * 0.75f});
        for (int j = i + 1; j <= n; ++j) c.elements.push_back({i, j, static_cast<float>((i * j + i + j) % 7 - 3) * 0.3f});
    }
    return c;
}

MatrixCase named(const char* name, MatrixCase c) {
    c.name = name;
    return c;
}

const MatrixCase MATRIX_CASES[] = {
    named("ChainOfFour", chain(4)),
    named("RingOfSix", ring(6)),
    named("ChainOfTwenty", chain(20)),
    named("DenseEight", dense(8)),
    named("DenseTwenty", dense(20)),
};

void PrintTo(const MatrixCase& c, std::ostream* out) { *out << c.name; }

class FinishedIteration : public testing::TestWithParam<MatrixCase> {
protected:
    void SetUp() override {
        prepare(GetParam().n, GetParam().elements);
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
            EXPECT_TRUE(a == 0.0f || std::fabs(a) < threshold) << "a(" << i << ", " << j << ") = " << a;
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

std::string matrixCaseName(const testing::TestParamInfo<MatrixCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Matrices, FinishedIteration, testing::ValuesIn(MATRIX_CASES), matrixCaseName);

class ClosedFormRoots : public FinishedIteration {};

TEST_P(ClosedFormRoots, SortedRootsMatchTheClosedForm) {
    std::vector<double> expected = GetParam().closedFormRoots;
    std::vector<double> roots;
    for (int i = 1; i <= GetParam().n; ++i) roots.push_back(root(i));
    std::sort(roots.begin(), roots.end());
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(roots.size(), expected.size());
    for (std::size_t k = 0; k < roots.size(); ++k)
        EXPECT_NEAR(roots[k], expected[k], TOLERANCE) << "root " << k + 1 << " in ascending order";
}

INSTANTIATE_TEST_SUITE_P(Matrices, ClosedFormRoots, testing::Values(MATRIX_CASES[0], MATRIX_CASES[1], MATRIX_CASES[2]),
                         matrixCaseName);

}  // namespace
