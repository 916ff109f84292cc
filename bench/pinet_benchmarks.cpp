/*
 * Timings of one compound pass of the topology program at the largest order,
 * N = 20: the diagonalisation, the full report written into memory, and the
 * layout interpreter on the value-list layout (/, 3X, 8F8.4) of the report,
 * alone and with its fields rendered.
 *
 * The compound is a derivative of the kind a batch run carries: a ring of 20
 * atoms with three cross-links and a heteroatom at atom 1, ten orbitals filled.
 * The report prints the compound's own results, so every number has the digits
 * a real report shows.
 */
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/memory_platform.h"
#include "console/console_stream.h"
#include "console/layout_walk.h"
#include "console/records.h"
#include "pinet/jacobi.h"
#include "pinet/stages.h"

using namespace console;
using namespace pinet;

namespace {

constexpr std::int32_t ORDER = MAX_ORBITALS;
constexpr std::int32_t FILLED = ORDER / 2;
constexpr float ROTATION_THRESHOLD = 1.0E-16f;
constexpr float HETEROATOM_DIAGONAL = -0.5f;
constexpr int CROSS_LINKS[][2] = {{11, 1}, {16, 4}, {18, 7}};

constexpr RecordLayout VALUE_LIST = layout(R"((/, 3X, 8F8.4))");

// The shared storage of one compound pass, as the run driver holds it.
struct Pass {
    std::int32_t orbitalCount = ORDER;
    std::int32_t filledOrbitals = FILLED;
    OrbitalMatrix huckelMatrix{};
    OrbitalVector eigenvalues{};
    OrbitalMatrix eigenvectors{};
    OrbitalMatrix bondOrders{};
    OrbitalVector freeValences{};
    std::int32_t eigenvectorsPreset = 0;
    float rotationThreshold = ROTATION_THRESHOLD;
};

// The parent in the upper triangle: -1.0 for every bond of the ring and the cross-links.
Pass parentCompound() {
    Pass pass;
    for (int i = 2; i <= ORDER; ++i) pass.huckelMatrix(i - 1, i) = -1.0f;
    pass.huckelMatrix(1, ORDER) = -1.0f;
    for (const auto& link : CROSS_LINKS) pass.huckelMatrix(link[1], link[0]) = -1.0f;
    return pass;
}

// The working copy of the derivative, as the modifications leave it for the diagonaliser.
void setUpDerivative(Pass& pass) {
    setUpCompound(pass.orbitalCount, pass.huckelMatrix, pass.eigenvalues);
    pass.eigenvalues(1) = HETEROATOM_DIAGONAL;
}

void diagonalise(Pass& pass) {
    jacobiDiagonalise(pass.orbitalCount, pass.huckelMatrix, pass.eigenvalues, pass.eigenvectors,
                      pass.eigenvectorsPreset, pass.rotationThreshold);
}

// Everything the report reads, computed as a pass computes it.
Pass solvedCompound() {
    Pass pass = parentCompound();
    setUpDerivative(pass);
    diagonalise(pass);
    orderRoots(pass.orbitalCount, pass.eigenvalues, pass.eigenvectors);
    computeBondOrders(pass.orbitalCount, pass.filledOrbitals, pass.eigenvectors, pass.bondOrders);
    computeFreeValences(pass.orbitalCount, pass.bondOrders, pass.freeValences, pass.huckelMatrix);
    return pass;
}

// Each iteration restores the working copy from the parent first, as every pass does; that
// is 230 float copies beside the thousands of rotations that follow.
void BM_JacobiDiagonalise(benchmark::State& state) {
    Pass pass = parentCompound();
    for (auto _ : state) {
        setUpDerivative(pass);
        diagonalise(pass);
        benchmark::DoNotOptimize(pass.eigenvalues);
    }
}
BENCHMARK(BM_JacobiDiagonalise);

// The same diagonalisation with every formula in the extended type: the reference the
// program's own diagonaliser is measured against.
void BM_JacobiDiagonaliseInExtended(benchmark::State& state) {
    Pass pass = parentCompound();
    for (auto _ : state) {
        setUpDerivative(pass);
        jacobiDiagonaliseInExtended(pass.orbitalCount, pass.huckelMatrix, pass.eigenvalues, pass.eigenvectors,
                                    pass.eigenvectorsPreset, pass.rotationThreshold);
        benchmark::DoNotOptimize(pass.eigenvalues);
    }
}
BENCHMARK(BM_JacobiDiagonaliseInExtended);

// Both blocks with their pauses (answered by blank lines) and the totals, flushed at each
// pause as on a real console.
void BM_PrintReport(benchmark::State& state) {
    const Pass pass = solvedCompound();
    resetConsole();
    const std::size_t before = memory_platform::bytesWritten();
    for (auto _ : state) {
        printReport(pass.orbitalCount, pass.filledOrbitals, pass.eigenvalues, pass.eigenvectors,
                    pass.bondOrders, pass.freeValences);
    }
    flushOutput();
    state.SetBytesProcessed(static_cast<std::int64_t>(memory_platform::bytesWritten() - before));
}
BENCHMARK(BM_PrintReport);

// The report's longest list of one value per atom: 20 values, three records of 8, 8 and 4.
void BM_ValueListStatement(benchmark::State& state) {
    const Pass pass = solvedCompound();
    FieldValue values[ORDER];
    for (int i = 1; i <= ORDER; ++i) values[i - 1] = realValue(pass.freeValences(i));
    resetConsole();
    for (auto _ : state) writeStatement(VALUE_LIST, values);
    flushOutput();
}
BENCHMARK(BM_ValueListStatement);

// The walk alone: the same 20 values through the same layout, no rendering, no record.
struct CountingWalk {
    int values = ORDER;
    int fields = 0;
    int records = 0;

    bool more() const { return fields < values; }
    bool field(const LayoutItem&) {
        if (fields == values) return false;
        ++fields;
        return true;
    }
    void literal(std::string_view) {}
    void skip(int) {}
    void nextRecord() { ++records; }
    void noField() {}
};

// The layout is handed through an opaque pointer, so that the compiler cannot walk it
// itself while building.
void BM_ValueListWalk(benchmark::State& state) {
    const RecordLayout* layout = &VALUE_LIST;
    for (auto _ : state) {
        benchmark::DoNotOptimize(layout);
        CountingWalk walk;
        walkLayout(*layout, walk);
        benchmark::DoNotOptimize(walk.records);
    }
}
BENCHMARK(BM_ValueListWalk);

}  // namespace
