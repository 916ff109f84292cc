/*
 * The double form of the diagonaliser's sweeps (the proof that it gives the
 * extended type's bits is at the top of rotation_arithmetic.h), written once
 * and built twice: rotation_sse2.cpp instantiates it with its `Isa` for SSE2,
 * rotation_avx2.cpp, the one source compiled for AVX2, with its own. Every
 * name here has internal linkage and only builtins stand in for library
 * templates, so no function compiled for AVX2 can be picked by the linker for
 * a place the SSE2 build needs; the extended-type fallbacks are functions of
 * jacobi_extended.cpp, built for every processor.
 *
 * An Isa provides Coefficients(rotation), holding c and s in its registers,
 * and step(x, y, coefficients, newX, newY), which computes the four new x and
 * y of one step and returns false when a double among them cannot decide its
 * float.
 */
#pragma once

#include <emmintrin.h>

#include <cstdint>

#include "pinet/rotation_arithmetic.h"

namespace pinet {

namespace {

constexpr int LANES = 4;  // pairs rotated in one step
static_assert(MAX_ORBITALS % LANES == 0, "a column is a whole number of steps");

/* === Deciding a float from a double === */

// The double's significand bits below a float's last bit, and their pattern at a float midpoint.
constexpr std::uint32_t BELOW_FLOAT_BITS = 0x1FFFFFFF;
constexpr std::uint32_t AT_MIDPOINT = 0x10000000;
// The high word of a double's magnitude: 2^-126 (least normal float) and 2^128 (overflow).
constexpr std::uint32_t HIGH_WORD_MAGNITUDE = 0x7FFFFFFF;
constexpr std::uint32_t HIGH_WORD_OF_LEAST_NORMAL = 0x38100000;
constexpr std::uint32_t HIGH_WORD_OF_OVERFLOW = 0x47F00000;
// Double ulps between a rounded root, cosine or sine and the nearest float midpoint beyond
// which the double decides the float (3.5 would do).
constexpr std::uint32_t MIDPOINT_MARGIN = 8;
// Error bound of a sum of three products carried in doubles, as a multiple of the sum of the
// products' magnitudes: 3u and the extended type's 3 * 2^-64 come to under 3.01u, and the
// rounding of the interval's ends costs up to 1.01u more; 8u covers both.
constexpr double PIVOT_ERROR = 0x1p-50;

// The same tests made on a double's two 32-bit words, as the element updates make them four
// or eight doubles at a time, with as few constants as possible (the registers are needed for
// the data): shifted left by 3 the low word's 29 bits below a float's last bit are 1 0...0
// exactly at a float midpoint; shifted left by 1 the high word is twice that of the
// magnitude, which lies in [2^-126, 2^128) when it minus TWICE_LEAST_NORMAL is below
// TWICE_NORMAL_SPAN, unsigned, tested as a signed comparison with both sides offset by 2^31.
// A high word of magnitude 0 is that of a zero: no other double the updates give has it.
constexpr std::uint32_t WORD_SIGN_BIT = 0x80000000u;
constexpr std::uint32_t TWICE_LEAST_NORMAL = HIGH_WORD_OF_LEAST_NORMAL << 1;
constexpr std::uint32_t TWICE_NORMAL_SPAN = (HIGH_WORD_OF_OVERFLOW - HIGH_WORD_OF_LEAST_NORMAL) << 1;
constexpr int WORD_OFFSET = static_cast<int>(WORD_SIGN_BIT - TWICE_LEAST_NORMAL);
constexpr int WORD_LAST_INSIDE = static_cast<int>(WORD_SIGN_BIT + TWICE_NORMAL_SPAN - 1);
constexpr int LOW_WORD_BELOW_FLOAT_SHIFT = 3;  // 32 - 29

// True when the double lies in the normal float range and more than `margin` double ulps
// from every float midpoint, so that every number that close to it rounds to its float.
[[gnu::always_inline]] inline bool decidesFloat(double value, std::uint32_t margin) {
    std::uint64_t bits = __builtin_bit_cast(std::uint64_t, value);
    std::uint32_t high = static_cast<std::uint32_t>(bits >> 32) & HIGH_WORD_MAGNITUDE;
    if (high - HIGH_WORD_OF_LEAST_NORMAL >= HIGH_WORD_OF_OVERFLOW - HIGH_WORD_OF_LEAST_NORMAL) return false;
    // The 29 bits below the float's last bit, b, are within `margin` of the midpoint's pattern
    // when b - (AT_MIDPOINT - margin), modulo 2^29, is at most 2 margin, AT_MIDPOINT - margin
    // and AT_MIDPOINT + margin both lying in [0, 2^29); the low word's 29 lowest bits minus a
    // number are b minus it modulo 2^29, whatever the bits above them.
    const std::uint32_t fromBelowMargin =
        (static_cast<std::uint32_t>(bits) - (AT_MIDPOINT - margin)) & BELOW_FLOAT_BITS;
    return fromBelowMargin > 2 * margin;
}

/* === The angle and the pivot === */

// The rotation of ExtendedArithmetic::rotationFor: d and t are float operations, r, c and s
// doubles unless one is too close to a float midpoint. `meanwhile` is called after each
// square root or division is under way: work that does not wait for the angle, placed where
// the processor can do it while the angle's long operations run.
template <typename Meanwhile>
[[gnu::always_inline]] inline Rotation rotationFor(float di, float dj, float a, float q, Meanwhile&& meanwhile) {
    float d = dj - di;
    float g = 2.0f;
    if (d < 0.0f) {
        g = -2.0f;
        d = -d;
    }
    const double root = double(d) + __builtin_sqrt(double(d) * d + 4.0 * q);
    meanwhile();
    if (!decidesFloat(root, MIDPOINT_MARGIN)) return rotationInExtended(di, dj, a, q);
    const float r = static_cast<float>(root);
    const float t = g * a / r;
    meanwhile();
    const double cosine = 1.0 / __builtin_sqrt(double(t) * t + 1.0);
    const double sine = cosine * t;  // from the unrounded cosine
    meanwhile();
    if (!decidesFloat(cosine, MIDPOINT_MARGIN) || !decidesFloat(sine, MIDPOINT_MARGIN))
        return rotationInExtended(di, dj, a, q);
    return {static_cast<float>(cosine), static_cast<float>(sine)};
}

bool decidesFloatOutOfLine(double value) { return decidesFloat(value, MIDPOINT_MARGIN); }

Rotation rotationWithNothingMeanwhile(float di, float dj, float a, float q) {
    return rotationFor(di, dj, a, q, [] {});
}

// The pivot's new diagonal elements of rotatedDiagonal: c^2 and s^2 and s c are exact, each
// result is taken when every number within PIVOT_ERROR times the sum of its terms' magnitudes
// rounds to one float (the same bits, so a sign of zero too). Both are made in one register,
// the new M(j, j) in its low lane and M(i, i) in its high one: the same operations in the same
// order as one at a time, the subtraction of 2 s c a made as the addition of its negation,
// which IEEE arithmetic defines it to be.
[[gnu::always_inline]] inline RotatedDiagonal rotatedDiagonalInDoubles(float di, float dj, float a,
                                                                       Rotation rotation) {
    const double cc = double(rotation.c) * rotation.c;
    const double ss = double(rotation.s) * rotation.s;
    const double twoSca = double(rotation.s) * rotation.c * a * 2.0;
    const __m128d signs = _mm_set1_pd(-0.0);
    const __m128d ccD = _mm_mul_pd(_mm_set1_pd(cc), _mm_setr_pd(dj, di));  // c^2 Dj, c^2 Di
    const __m128d ssD = _mm_mul_pd(_mm_set1_pd(ss), _mm_setr_pd(di, dj));  // s^2 Di, s^2 Dj
    const __m128d cross = _mm_setr_pd(twoSca, -twoSca);
    const __m128d sums = _mm_add_pd(_mm_add_pd(ccD, ssD), cross);
    const __m128d magnitudes = _mm_add_pd(_mm_add_pd(_mm_andnot_pd(signs, ccD), _mm_andnot_pd(signs, ssD)),
                                          _mm_andnot_pd(signs, cross));
    const __m128d bounds = _mm_mul_pd(_mm_set1_pd(PIVOT_ERROR), magnitudes);
    // Both ends of each interval rounded to float; the high lanes of both are zeros.
    const __m128 lows = _mm_cvtpd_ps(_mm_sub_pd(sums, bounds));
    const __m128 highs = _mm_cvtpd_ps(_mm_add_pd(sums, bounds));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_castps_si128(lows), _mm_castps_si128(highs))) == 0xFFFF)
        return {_mm_cvtss_f32(_mm_shuffle_ps(lows, lows, 1)), _mm_cvtss_f32(lows)};
    return rotatedDiagonalInExtended(di, dj, a, rotation);
}

RotatedDiagonal rotatedDiagonalOutOfLine(float di, float dj, float a, Rotation rotation) {
    return rotatedDiagonalInDoubles(di, dj, a, rotation);
}

/* === The element updates === */

// p[0], p[stride], p[2 stride], p[3 stride] = the four floats.
[[gnu::always_inline]] inline void scatter(float* p, int stride, __m128 floats) {
    _mm_store_ss(p, floats);
    _mm_store_ss(p + stride, _mm_shuffle_ps(floats, floats, 1));
    _mm_store_ss(p + 2 * stride, _mm_shuffle_ps(floats, floats, 2));
    _mm_store_ss(p + 3 * stride, _mm_shuffle_ps(floats, floats, 3));
}

// The loops hold no call: a call would cost the registers that keep the constants, so the
// steps a double cannot decide are only noted, one bit each, and redone after the loop.
template <typename Isa>
struct ColumnLoops {
    // The new values of the mirrored step at row k, stored and written to their mirrors.
    [[gnu::always_inline]] static void storeMirrored(const MirroredColumnPair& pair, int k, __m128 newX,
                                                     __m128 newY) {
        _mm_storeu_ps(pair.columns.x + k, newX);
        _mm_storeu_ps(pair.columns.y + k, newY);
        scatter(pair.xMirror + k * MAX_ORBITALS, MAX_ORBITALS, newX);
        scatter(pair.yMirror + k * MAX_ORBITALS, MAX_ORBITALS, newY);
    }

    [[gnu::noinline]] static void redo(const ColumnPair& columns, unsigned steps, Rotation rotation) {
        for (int k = 0; steps != 0; k += LANES, steps >>= 1)
            if (steps & 1) rotateStepInExtended(columns.x + k, columns.y + k, rotation);
    }

    [[gnu::noinline]] static void redoMirrored(const MirroredColumnPair& pair, unsigned steps, Rotation rotation) {
        for (int k = 0; steps != 0; k += LANES, steps >>= 1) {
            if ((steps & 1) == 0) continue;
            rotateStepInExtended(pair.columns.x + k, pair.columns.y + k, rotation);
            storeMirrored(pair, k, _mm_loadu_ps(pair.columns.x + k), _mm_loadu_ps(pair.columns.y + k));
        }
    }

    using Coefficients = typename Isa::Coefficients;

    [[gnu::always_inline]] static void rotate(const ColumnPair& columns, Rotation rotation,
                                              const Coefficients& coefficients) {
        float* const x = columns.x;
        float* const y = columns.y;
        const int count = columns.count;
        unsigned undecided = 0;
        for (int k = 0; k < count; k += LANES) {
            __m128 newX, newY;
            if (!Isa::step(x + k, y + k, coefficients, newX, newY)) [[unlikely]] {
                undecided |= 1u << (k / LANES);
                continue;
            }
            _mm_storeu_ps(x + k, newX);
            _mm_storeu_ps(y + k, newY);
        }
        if (undecided != 0) [[unlikely]] redo(columns, undecided, rotation);
    }

    // Returns the row of the step after the last one made.
    [[gnu::always_inline]] static int rotateMirrored(const MirroredColumnPair& pair, Rotation rotation,
                                                     const Coefficients& coefficients) {
        const int count = pair.columns.count;
        unsigned undecided = 0;
        int k = pair.firstRow;
        for (int done = 0; done < pair.steps; ++done, k = k + LANES < count ? k + LANES : 0) {
            __m128 newX, newY;
            if (!Isa::step(pair.columns.x + k, pair.columns.y + k, coefficients, newX, newY)) [[unlikely]] {
                undecided |= 1u << (k / LANES);
                continue;
            }
            storeMirrored(pair, k, newX, newY);
        }
        if (undecided != 0) [[unlikely]] redoMirrored(pair, undecided, rotation);
        return k;
    }

    static void rotateOutOfLine(const ColumnPair& columns, Rotation rotation) {
        rotate(columns, rotation, Coefficients(rotation));
    }
    static void rotateMirroredOutOfLine(const MirroredColumnPair& columns, Rotation rotation) {
        rotateMirrored(columns, rotation, Coefficients(rotation));
    }
};

/* === The sweeps on the working copy === */

float* matrixColumn(WorkingCopy& copy, int column) { return copy.matrix + (column - 1) * MAX_ORBITALS; }
float* vectorColumn(WorkingCopy& copy, int column) { return copy.vectors + (column - 1) * MAX_ORBITALS; }

template <typename Isa>
struct Sweeps {
    using Loops = ColumnLoops<Isa>;

    // The couplings of every other atom k with i and j: P' = c P - s Q, Q' = s P + c Q, with
    // P = M(k, i) down column i and Q = M(k, j) down column j, each new value written to row i
    // or row j as well: the columns and mirrors `couplingsOf` gives. The loop also passes k = i
    // and k = j, where it mixes the diagonal's zeros with a, and the mirrors of those rows are the
    // same four elements, M(i, i), M(j, i), M(i, j) and M(j, j) of the copy, so that a later
    // step may read what an earlier one wrote there. Each lane of a step depends on its own two
    // elements alone, so what lands in these four reaches no other element; they are set to 0
    // once all steps are made (zeroPivotElements), M(i, j) being 0 exactly once rotated. Until
    // then nothing reads them: the next pair's element lies in another row or column
    // (Unfinished).
    static MirroredColumnPair couplingsOf(int rows, WorkingCopy& copy, int i, int j) {
        return {{matrixColumn(copy, i), matrixColumn(copy, j), rows}, 0, 0, copy.matrix + (i - 1),
                copy.matrix + (j - 1)};
    }

    static void zeroPivotElements(WorkingCopy& copy, int i, int j) {
        matrixColumn(copy, i)[i - 1] = matrixColumn(copy, i)[j - 1] = 0.0f;
        matrixColumn(copy, j)[i - 1] = matrixColumn(copy, j)[j - 1] = 0.0f;
    }

    // A rotation is made in two parts. The first, the pivot and the step of couplings that
    // holds row i + 1 (from 0, row i), gives all that the next pair in the sweep reads: its
    // diagonal elements and its element, M(i + 1, j), or M(1, j + 1), which only the rotation
    // (1, 2) changes, in the same step. The rest, the other coupling steps and the
    // eigenvectors, is done a few steps at a time between the stages of the next pair's
    // angle, so that it fills the time the angle's square roots and divisions take; whatever
    // is left is finished before anything else reads the copy. The next pair's element is
    // none of the four pivot elements that stay unset until then: M(i + 1, j) lies in row
    // i + 1, neither i nor j (the next pair is (1, j + 1) when i + 1 = j), and M(1, j + 1) in
    // column j + 1. Where the steps go on is kept from one part to the next, so that each part
    // starts at once.
    class Unfinished {
    public:
        Unfinished(int rows, WorkingCopy& copy) : rows(rows), copy(copy), vectorRow(rows) {}

        // Finishes the last rotation and starts this one with its first part.
        void start(int i, int j, Rotation rotation) {
            finish();
            this->i = i;
            this->j = j;
            this->rotation = rotation;
            coefficients = typename Loops::Coefficients(rotation);
            couplings = couplingsOf(rows, copy, i, j);
            couplings.firstRow = i / LANES * LANES;
            couplings.steps = 1;
            couplings.firstRow = Loops::rotateMirrored(couplings, rotation, coefficients);
            couplingSteps = rows / LANES - 1;
            if (couplingSteps == 0) zeroPivotElements(copy, i, j);
            vectorsOfI = vectorColumn(copy, i);
            vectorsOfJ = vectorColumn(copy, j);
            vectorRow = 0;
        }

        // Up to STEPS_AT_A_TIME more steps of four rows.
        [[gnu::noinline]] void advance() {
            int steps = STEPS_AT_A_TIME;
            if (couplingSteps > 0) {
                couplings.steps = couplingSteps < steps ? couplingSteps : steps;
                couplings.firstRow = Loops::rotateMirrored(couplings, rotation, coefficients);
                couplingSteps -= couplings.steps;
                if (couplingSteps == 0) zeroPivotElements(copy, i, j);
                steps -= couplings.steps;
            }
            if (steps > 0 && vectorRow < rows) {
                int now = rows - vectorRow < LANES * steps ? rows - vectorRow : LANES * steps;
                Loops::rotate({vectorsOfI + vectorRow, vectorsOfJ + vectorRow, now}, rotation, coefficients);
                vectorRow += now;
            }
        }

        void finish() {
            while (couplingSteps > 0 || vectorRow < rows) advance();
        }

    private:
        static constexpr int STEPS_AT_A_TIME = 3;

        const int rows;
        WorkingCopy& copy;
        int i = 1;
        int j = 2;
        Rotation rotation{};
        typename Loops::Coefficients coefficients{rotation};
        MirroredColumnPair couplings{};
        int couplingSteps = 0;  // coupling steps left, from couplings.firstRow on
        float* vectorsOfI = nullptr;
        float* vectorsOfJ = nullptr;
        int vectorRow;  // the first eigenvector row left
    };

    // One sweep over the pairs (1,2), (1,3), (2,3), (1,4), ...; every pair whose square
    // exceeds the threshold is rotated at once, so later pairs see the rotated matrix.
    // Returns the largest square met, rotated or not. Every sweep visits every element, and
    // the last one rotates nothing, so no element beyond the float range reaches the results.
    static float sweep(int order, WorkingCopy& copy, float* eigenvalues, float rotationThreshold) {
        const int rows = (order + LANES - 1) / LANES * LANES;
        float sweepMaximum = 0.0f;
        Unfinished last(rows, copy);
        for (int j = 2; j <= order; ++j) {
            for (int i = 1; i < j; ++i) {
                float dj = eigenvalues[j - 1];
                float di = eigenvalues[i - 1];
                float a = matrixColumn(copy, j)[i - 1];
                // The maximum test compares the exact square (exact in a double); the square
                // kept, and tested against the threshold, is the rounded one: one float product.
                double square = double(a) * a;
                float q = a * a;
                if (!__builtin_isfinite(q)) stopBeyondFloatRange();
                if (square > sweepMaximum) sweepMaximum = q;
                if (!(q > rotationThreshold)) {
                    last.finish();
                    continue;
                }
                Rotation rotation = rotationFor(di, dj, a, q, [&] { last.advance(); });
                RotatedDiagonal diagonal = rotatedDiagonalInDoubles(di, dj, a, rotation);
                eigenvalues[i - 1] = diagonal.i;
                eigenvalues[j - 1] = diagonal.j;
                last.start(i, j, rotation);
            }
        }
        last.finish();
        return sweepMaximum;
    }

    static void diagonalise(int order, WorkingCopy& copy, float* eigenvalues, float rotationThreshold) {
        float sweepMaximum;
        do {
            sweepMaximum = sweep(order, copy, eigenvalues, rotationThreshold);
        } while (sweepMaximum > rotationThreshold);
    }
};

template <typename Isa>
constexpr DoubleForm formFor() {
    return {rotationWithNothingMeanwhile, decidesFloatOutOfLine, rotatedDiagonalOutOfLine,
            ColumnLoops<Isa>::rotateOutOfLine, ColumnLoops<Isa>::rotateMirroredOutOfLine, Sweeps<Isa>::diagonalise};
}

}  // namespace

}  // namespace pinet
