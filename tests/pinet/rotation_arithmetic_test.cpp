/*
 * The diagonaliser's fast arithmetic against its extended-type reference, bit
 * for bit: the angle, the pivot's diagonal and the element updates of both
 * instruction sets on millions of random rotations, with operands built to
 * land on the cases the doubles cannot decide (float midpoints, results
 * beside them, subnormal, huge and tiny values), and whole diagonalisations
 * of random matrices.
 */
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "pinet/jacobi.h"
#include "pinet/rotation_arithmetic.h"
#include "pinet/stages.h"
#include "tests/pinet/stage_checks.h"

using namespace pinet;

namespace {

using stage_checks::bits;
using stage_checks::sameBits;

// Enough for a few seconds in an optimised build; a tenth of it under a debug build, where
// the sanitizers run the suite.
#ifdef __OPTIMIZE__
constexpr int ROTATIONS = 10'000'000;
#else
constexpr int ROTATIONS = 1'000'000;
#endif

class Operands {
public:
    explicit Operands(std::uint32_t seed) : engine(seed) {}

    // Any finite float, its binade drawn evenly between `least` and `most`.
    float anyFloat(int least = -149, int most = 127) {
        float mantissa = std::uniform_real_distribution<float>(1.0f, 2.0f)(engine);
        int exponent = std::uniform_int_distribution<int>(least, most)(engine);
        float value = std::ldexp(mantissa, exponent);
        if (!std::isfinite(value)) value = std::numeric_limits<float>::max();
        return sign(value);
    }

    // A value of the size a molecule's elements have.
    float moderate() { return sign(std::uniform_real_distribution<float>(0.0f, 3.0f)(engine)); }

    float sign(float value) { return coin() ? value : -value; }
    bool coin() { return engine() & 1; }
    int upTo(int most) { return std::uniform_int_distribution<int>(0, most)(engine); }
    std::uint32_t word() { return engine(); }

private:
    std::mt19937 engine;
};

struct FourPairs {
    alignas(16) float x[4];
    alignas(16) float y[4];
};

// A cosine with few bits and, for each of the four pairs, an x that makes c x a float midpoint
// exactly, with y such that s y is far below one double ulp of c x or just around it: the
// double result is then the midpoint or beside it, while the extended one may not be. Normal
// midpoints have 25 significant bits, the last one set (k mx odd, 2^24 <= k mx < 2^25); below
// 2^-126 they are the odd multiples of 2^-150 (k mx odd, below 2^24, times 2^-150). With c and
// s swapped, the midpoint is s x and lands in the new y instead.
void midpointOperands(Operands& operands, bool subnormal, Rotation& rotation, FourPairs& pairs) {
    int k = 2 * operands.upTo(126) + 3;                         // odd, 3 to 255
    int bitsOfK = std::bit_width(static_cast<unsigned>(k));
    rotation.c = std::ldexp(float(k), -bitsOfK);                // in [0.5, 1)
    // Tiny where c x is so small that no float y could make s y small enough with a larger s.
    rotation.s = operands.sign(std::ldexp(std::fabs(operands.anyFloat(0, 0)),
                                          -(subnormal ? 100 + operands.upTo(10) : operands.upTo(8))));
    std::uint32_t low = subnormal ? 1 : (1u << 24) / k + 1, high = (subnormal ? 1u << 24 : 1u << 25) / k;
    for (int lane = 0; lane < 4; ++lane) {
        std::uint32_t mx = low + operands.word() % (high - low);
        if ((mx & 1) == 0) mx += mx + 1 < high ? 1 : -1;        // k mx odd: a midpoint
        int exponent = subnormal ? bitsOfK - 150 : operands.upTo(60) - 30 - 24;
        float& x = pairs.x[lane];
        x = operands.sign(std::ldexp(float(mx), exponent));
        // s y, 2^-48 to 2^-68 of c x.
        const double sy = std::ldexp(double(rotation.c) * std::fabs(x), -(48 + operands.upTo(20)));
        pairs.y[lane] = operands.sign(static_cast<float>(sy / std::fabs(rotation.s)));
    }
    if (operands.coin()) std::swap(rotation.c, rotation.s);
}

float scaledOperand(Operands& operands, int choice) {
    switch (choice) {
        case 0: return operands.anyFloat(-149, -120);  // subnormal results
        case 1: return operands.anyFloat(118, 127);    // near the overflow
        case 2: return operands.anyFloat(-110, -90);   // tiny
        case 3: return 0.0f;
        default: return operands.moderate();
    }
}

testing::AssertionResult sameElements(const FourPairs& actual, const FourPairs& expected) {
    for (int k = 0; k < 4; ++k)
        if (bits(actual.x[k]) != bits(expected.x[k]) || bits(actual.y[k]) != bits(expected.y[k]))
            return testing::AssertionFailure() << "pair " << k << ": (" << actual.x[k] << ", " << actual.y[k]
                                               << "), expected (" << expected.x[k] << ", " << expected.y[k] << ")";
    return testing::AssertionSuccess();
}

struct Form {
    const char* name;
    const DoubleForm* form;  // null where the processor lacks its instructions
};

// Both builds of the double form; the AVX2 one only where the processor has it.
const Form FORMS[] = {{"SSE2", &SSE2_FORM}, {"AVX2", processorHasAvx2() ? &AVX2_FORM : nullptr}};

// Both builds' element updates, plain and mirrored, against the extended type on one step.
void checkKernels(const FourPairs& before, Rotation rotation) {
    FourPairs expected = before;
    ExtendedArithmetic::rotateElements({expected.x, 1, expected.y, 1, 4}, rotation);
    for (const Form& form : FORMS) {
        if (form.form == nullptr) continue;
        FourPairs plain = before;
        form.form->rotateColumns({plain.x, plain.y, 4}, rotation);
        ASSERT_TRUE(sameElements(plain, expected)) << form.name << ", c = " << rotation.c << ", s = " << rotation.s;
        // Mirrors of stride MAX_ORBITALS, as in the working copy.
        float mirror[2][4 * MAX_ORBITALS] = {};
        FourPairs mirrored = before;
        form.form->rotateMirrored({{mirrored.x, mirrored.y, 4}, 0, 1, mirror[0], mirror[1]}, rotation);
        ASSERT_TRUE(sameElements(mirrored, expected));
        for (int k = 0; k < 4; ++k) {
            ASSERT_EQ(bits(mirror[0][k * MAX_ORBITALS]), bits(expected.x[k]));
            ASSERT_EQ(bits(mirror[1][k * MAX_ORBITALS]), bits(expected.y[k]));
        }
    }
}

TEST(RotationArithmetic, AngleAndPivotMatchTheExtendedType) {
    Operands operands(14);
    for (int n = 0; n < ROTATIONS; ++n) {
        const bool wide = n % 4 == 0;
        float di = wide ? operands.anyFloat(-60, 60) : operands.moderate();
        float dj = n % 8 == 1 ? di : wide ? operands.anyFloat(-60, 60) : operands.moderate();
        float a = wide ? operands.anyFloat(-26, 63) : operands.moderate();
        float q = a * a;
        if (!(q > 1.0E-16f)) continue;
        Rotation expected = ExtendedArithmetic::rotationFor(di, dj, a, q);
        RotatedDiagonal expectedDiagonal = rotatedDiagonal(di, dj, a, expected);
        for (const Form& form : FORMS) {
            if (form.form == nullptr) continue;
            Rotation actual = form.form->rotationFor(di, dj, a, q);
            ASSERT_EQ(bits(actual.c), bits(expected.c)) << form.name << ": c of Di " << di << ", Dj " << dj << ", a " << a;
            ASSERT_EQ(bits(actual.s), bits(expected.s)) << form.name << ": s of Di " << di << ", Dj " << dj << ", a " << a;
            RotatedDiagonal actualDiagonal = form.form->rotatedDiagonal(di, dj, a, expected);
            ASSERT_EQ(bits(actualDiagonal.i), bits(expectedDiagonal.i)) << form.name << ": M(i, i) of Di " << di;
            ASSERT_EQ(bits(actualDiagonal.j), bits(expectedDiagonal.j)) << form.name << ": M(j, j) of Di " << di;
        }
    }
}

// Operands whose angle the doubles cannot decide, so that the double form hands the whole
// rotation to the extended type: random rotations reach these ways about once in 10^7.
// Found by a search over moderate Di, Dj and a (q = a*a) for a root r = d + sqrt(d*d + 4q),
// or else a cosine c = 1/sqrt(t*t + 1) or a sine c t, within 8 double ulps of a float
// midpoint; the test first makes sure each still lands there.
struct UndecidedAngle {
    float di, dj, a;
    enum Quantity { root, cosine, sine } undecided;
};
const UndecidedAngle UNDECIDED_ANGLES[] = {
    {0x1.c06f4p-1f, 0x1.2b94dp-1f, 0x1.d0afp-1f, UndecidedAngle::root},
    {-0x1.f75268p-2f, -0x1.594cd8p-2f, 0x1.9480e8p-1f, UndecidedAngle::root},
    {0x1.6530fp+0f, -0x1.9aa74p-2f, 0x1.bcd0cp-3f, UndecidedAngle::root},
    {-0x1.751ebcp-1f, -0x1.19b36ap+0f, -0x1.7f34p-7f, UndecidedAngle::cosine},
    {-0x1.d04278p-2f, 0x1.ef34bp-1f, 0x1.92633p-1f, UndecidedAngle::sine},
    {0x1.9cdb2p-1f, -0x1.20f986p+0f, 0x1.1212f4p+0f, UndecidedAngle::sine},
};

// The root, cosine and sine as the double form carries them (double_sweep.h).
std::array<double, 3> angleInDoubles(const UndecidedAngle& angle) {
    float d = angle.dj - angle.di;
    const float g = d < 0.0f ? -2.0f : 2.0f;
    d = std::fabs(d);
    const double root = double(d) + std::sqrt(double(d) * d + 4.0 * double(angle.a * angle.a));
    const float t = g * angle.a / static_cast<float>(root);
    const double cosine = 1.0 / std::sqrt(double(t) * t + 1.0);
    return {root, cosine, cosine * t};
}

TEST(RotationArithmetic, AnglesTheDoublesCannotDecideAreTheExtendedTypes) {
    for (const UndecidedAngle& angle : UNDECIDED_ANGLES) {
        const float q = angle.a * angle.a;
        const Rotation expected = ExtendedArithmetic::rotationFor(angle.di, angle.dj, angle.a, q);
        for (const Form& form : FORMS) {
            if (form.form == nullptr) continue;
            const std::array<double, 3> doubles = angleInDoubles(angle);
            for (int quantity = UndecidedAngle::root; quantity < angle.undecided; ++quantity)
                ASSERT_TRUE(form.form->decidesFloat(doubles[quantity])) << form.name << ": Di " << angle.di;
            ASSERT_FALSE(form.form->decidesFloat(doubles[angle.undecided]))
                << form.name << ": Di " << angle.di << " no longer reaches the extended type";
            const Rotation actual = form.form->rotationFor(angle.di, angle.dj, angle.a, q);
            EXPECT_EQ(bits(actual.c), bits(expected.c)) << form.name << ": c of Di " << std::hexfloat << angle.di;
            EXPECT_EQ(bits(actual.s), bits(expected.s)) << form.name << ": s of Di " << std::hexfloat << angle.di;
        }
    }
}

// The angle's test on its doubles against its definition: in the normal float range, and more
// than 8 double ulps from the nearest float midpoint (the 29 bits below a float's last bit
// differ from 1 0...0 by more than 8). Every pattern within 40 of the midpoint's, and of the
// lowest and highest, where a test made modulo 2^29 would wrap, on doubles of every size.
TEST(RotationArithmetic, AngleTakesOnlyDoublesFarFromMidpoints) {
    Operands operands(8);
    constexpr std::int64_t AT_MIDPOINT = 1 << 28, BELOW_FLOAT = 1 << 29;
    for (int n = 0; n < 20'000; ++n) {
        // Sign, exponent and the float's own 23 fraction bits of a double in [2^-150, 2^150).
        const int exponent = operands.upTo(299) - 150;
        const std::uint64_t upper = std::uint64_t(operands.coin()) << 63 | std::uint64_t(exponent + 1023) << 52 |
                                    std::uint64_t(operands.word() & 0x7FFFFF) << 29;
        for (std::int64_t centre : {std::int64_t(0), AT_MIDPOINT, BELOW_FLOAT}) {
            for (std::int64_t delta = -40; delta <= 40; ++delta) {
                const std::int64_t below = centre + delta;
                if (below < 0 || below >= BELOW_FLOAT) continue;
                const double value = std::bit_cast<double>(upper | std::uint64_t(below));
                const bool expected = exponent >= -126 && exponent < 128 && std::abs(below - AT_MIDPOINT) > 8;
                for (const Form& form : FORMS) {
                    if (form.form == nullptr) continue;
                    ASSERT_EQ(form.form->decidesFloat(value), expected)
                        << form.name << ": " << std::hexfloat << value << ", bits below a float's " << below;
                }
            }
        }
    }
}

TEST(RotationArithmetic, ElementUpdatesMatchTheExtendedType) {
    Operands operands(41);
    for (int n = 0; n < ROTATIONS / 4; ++n) {
        Rotation rotation;
        FourPairs pairs;
        if (n % 2 == 0) {
            midpointOperands(operands, n % 4 == 2, rotation, pairs);
        } else {
            float a = operands.moderate();
            rotation = ExtendedArithmetic::rotationFor(operands.moderate(), operands.moderate(), a, a * a + 1e-6f);
            int scale = operands.upTo(7);
            for (int k = 0; k < 4; ++k) {
                pairs.x[k] = scaledOperand(operands, scale);
                pairs.y[k] = scaledOperand(operands, operands.upTo(7));
            }
        }
        checkKernels(pairs, rotation);
        if (HasFatalFailure()) return;
    }
}

// Random molecules of every order: heteroatoms on the diagonal, bonds of any strength,
// zeros between; the program's diagonaliser and the reference leave the same bits everywhere.
TEST(RotationArithmetic, WholeDiagonalisationsMatchTheReference) {
    Operands operands(2024);
    for (int n = 0; n < 400; ++n) {
        const int order = 1 + n % MAX_ORBITALS;
        OrbitalMatrix huckel{};
        OrbitalVector diagonal{};
        for (int j = 1; j <= order; ++j) {
            diagonal(j) = operands.upTo(3) == 0 ? operands.moderate() : 0.0f;
            for (int i = 1; i < j; ++i) huckel(j, i) = operands.upTo(2) == 0 ? operands.moderate() : 0.0f;
        }
        OrbitalMatrix referenceHuckel = huckel;
        OrbitalVector referenceValues = diagonal;
        OrbitalMatrix referenceVectors{};
        const std::int32_t preset = 0;
        const float threshold = 1.0E-16f;
        jacobiDiagonaliseInExtended(order, referenceHuckel, referenceValues, referenceVectors, preset, threshold);
        for (const Form& form : FORMS) {
            if (form.form == nullptr) continue;
            OrbitalMatrix fastHuckel = huckel;
            OrbitalVector fastValues = diagonal;
            OrbitalMatrix fastVectors{};
            jacobiDiagonaliseInDoubles(*form.form, order, fastHuckel, fastValues, fastVectors, preset, threshold);
            SCOPED_TRACE(std::string(form.name) + ", matrix " + std::to_string(n) + " of order " +
                         std::to_string(order));
            ASSERT_TRUE(sameBits(fastValues, referenceValues));
            ASSERT_TRUE(sameBits(fastVectors, referenceVectors));
            ASSERT_TRUE(sameBits(fastHuckel, referenceHuckel));
        }
    }
}

}  // namespace
