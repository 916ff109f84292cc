/*
 * Timing of the element program's threshold Jacobi diagonaliser at the largest
 * order, N = 20, on the ring of 20 atoms with three cross-links that the
 * topology benchmarks use, every bond typed as 1.0 (stored as -1.0).
 */
#include <benchmark/benchmark.h>

#include <cstdint>

#include "piroot/stages.h"

using namespace piroot;

namespace {

constexpr std::int32_t ORDER = MAX_ORBITALS;
constexpr int CROSS_LINKS[][2] = {{11, 1}, {16, 4}, {18, 7}};

void bond(OrbitalMatrix& matrix, int i, int j) { matrix(i, j) = matrix(j, i) = -1.0f; }

// The element matrix and the unit coefficient matrix, as the dialogue leaves them.
void setUpRing(OrbitalMatrix& elements, OrbitalMatrix& coefficients) {
    elements = OrbitalMatrix{};
    coefficients = OrbitalMatrix{};
    for (int i = 2; i <= ORDER; ++i) bond(elements, i - 1, i);
    bond(elements, 1, ORDER);
    for (const auto& link : CROSS_LINKS) bond(elements, link[0], link[1]);
    for (int i = 1; i <= ORDER; ++i) coefficients(i, i) = 1.0f;
}

// Each iteration starts again from the typed matrix: two 20 x 20 copies beside the
// rotations of its seven levels (20^7 > 10^8).
void BM_ThresholdJacobi(benchmark::State& state) {
    OrbitalMatrix elements;
    OrbitalMatrix coefficients;
    setUpRing(elements, coefficients);
    dimension = ORDER;
    for (auto _ : state) {
        elementMatrix = elements;
        coefficientMatrix = coefficients;
        thresholdJacobi();
        benchmark::DoNotOptimize(elementMatrix);
    }
}
BENCHMARK(BM_ThresholdJacobi);

}  // namespace
