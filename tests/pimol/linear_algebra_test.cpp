// The engine's linear algebra on both sides of LAPACK_FROM_ORDER: closed forms
// (a ring of n atoms has roots 2 cos(2 pi k/n), doubly degenerate), the
// eigenvalues and the echelon-basis vectors against Eigen's solver (the
// engine's only solver before LAPACK, an independent computation) on random
// molecular graphs and on highly degenerate ones, the lowest few vectors
// against all of them, and the threads' loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include <Eigen/Eigenvalues>

#include "pimol/engine/engine_threads.h"
#include "pimol/engine/huckel.h"
#include "pimol/engine/linear_algebra.h"
#include "pimol/engine/occupation.h"
#include "tests/pimol/huckel_matrices.h"

namespace {

using huckeltest::NamedMatrix;
using huckeltest::completeBipartite;
using huckeltest::randomMolecule;
using huckeltest::ring;

// The absolute difference allowed between numbers reached by two floating-point routes. Checks
// that ask for the same bits use EXPECT_EQ and leave it aside.
constexpr double EXACT = 1e-10;

// Each matrix carries its name because several tests loop over the whole list, and a failed check
// would otherwise not tell which one it met.
std::vector<NamedMatrix> cases() {
    std::vector<NamedMatrix> all;
    for (int n : {30, 55, 56, 80, 200, 400})
        all.push_back({"random molecule of " + std::to_string(n), randomMolecule(n, static_cast<unsigned>(n))});
    // The roots of k and n - k coincide, so an even ring has two single roots and pairs for the
    // rest: 19 pairs at n = 40.
    for (int n : {40, 60, 120}) all.push_back({"ring of " + std::to_string(n), ring(n)});
    // The adjacency matrix of a complete bipartite graph has rank 2, so 68 of these 70 roots are
    // zero: one level far wider than a ring's pairs.
    all.push_back({"complete bipartite 20 + 50", completeBipartite(20, 50)});
    return all;
}

std::vector<pimol::EnergyLevel> levelsOf(const Eigen::VectorXd& values) {
    return pimol::levelsOf(std::vector<double>(values.begin(), values.end()), pimol::DEGENERACY_TOLERANCE);
}

TEST(PimolLinearAlgebra, ARingHasItsClosedFormRoots) {
    for (int n : {12, 60, 121}) {
        pimol::Spectrum spectrum = pimol::solveSpectrum(ring(n), pimol::NO_VECTORS);
        std::vector<double> roots;
        // For an odd ring the sign matters: at n = 121 the lowest root, -2, is single, while the
        // highest, shared by k = 60 and 61, stays just under 2. Counting up k does not give
        // ascending roots, hence the sort before comparing index by index.
        for (int k = 0; k < n; ++k) roots.push_back(-2 * std::cos(2 * std::numbers::pi * k / n));
        std::sort(roots.begin(), roots.end());
        for (int k = 0; k < n; ++k) EXPECT_NEAR(spectrum.values(k), roots[k], EXACT) << "ring of " << n << ", root " << k;
    }
}

// An eigenvector's sign is free, and within a degenerate level so is the whole basis, so two
// correct solvers may return different columns. Both sets are brought to the echelon basis of
// their levels before they are compared.
TEST(PimolLinearAlgebra, AgreesWithEigensSolverInTheEchelonBasis) {
    for (const NamedMatrix& named : cases()) {
        Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> oracle(named.matrix);
        pimol::Spectrum spectrum = pimol::solveSpectrum(named.matrix, pimol::ALL_VECTORS);
        Eigen::Index n = named.matrix.rows();
        // These sizes are asserted, not just expected, because the Eigen differences below need
        // operands of equal shape.
        ASSERT_EQ(spectrum.values.size(), n) << named.name;
        ASSERT_EQ(spectrum.vectors.cols(), n) << named.name;
        EXPECT_LT((spectrum.values - oracle.eigenvalues()).cwiseAbs().maxCoeff(), EXACT) << named.name;

        Eigen::MatrixXd expected = oracle.eigenvectors();
        pimol::chooseEchelonBasis(expected, levelsOf(oracle.eigenvalues()));
        Eigen::MatrixXd vectors = spectrum.vectors;
        pimol::chooseEchelonBasis(vectors, levelsOf(spectrum.values));
        EXPECT_LT((vectors - expected).cwiseAbs().maxCoeff(), EXACT) << named.name;
        // Agreement with the oracle is not enough by itself: this checks that the columns are
        // still orthonormal after the change of basis.
        EXPECT_LT((vectors.transpose() * vectors - Eigen::MatrixXd::Identity(n, n)).cwiseAbs().maxCoeff(), EXACT)
            << named.name;
    }
}

TEST(PimolLinearAlgebra, TheLowestVectorsAreThoseOfTheWholeAndTheValuesTheSameBits) {
    for (const NamedMatrix& named : cases()) {
        Eigen::Index n = named.matrix.rows();
        pimol::Spectrum all = pimol::solveSpectrum(named.matrix, pimol::ALL_VECTORS);
        pimol::Spectrum none = pimol::solveSpectrum(named.matrix, pimol::NO_VECTORS);
        // No size is negative, so -1 shows up below if the solver never calls back with the
        // values.
        Eigen::Index told = -1;
        pimol::Spectrum lowest = pimol::solveSpectrum(named.matrix, {true, [&](const Eigen::VectorXd& values) {
                                                                         told = values.size();
                                                                         return n / 2;
                                                                     }});
        EXPECT_EQ(told, n) << named.name;
        EXPECT_EQ(none.vectors.size(), 0) << named.name;
        ASSERT_EQ(lowest.vectors.cols(), n / 2) << named.name;
        // Exact equality is meant here: asking for all, some or no vectors must not change a
        // single bit of the values.
        for (Eigen::Index i = 0; i < n; ++i) {
            EXPECT_EQ(none.values(i), all.values(i)) << named.name << ", root " << i;
            EXPECT_EQ(lowest.values(i), all.values(i)) << named.name << ", root " << i;
        }
        // No echelon basis is chosen here, so signs and bases must already agree. The cut can
        // split a level: in the ring of 40, columns 19 and 20 share the root zero and only the
        // first is kept.
        EXPECT_LT((lowest.vectors - all.vectors.leftCols(n / 2)).cwiseAbs().maxCoeff(), EXACT) << named.name;
        pimol::Spectrum empty = pimol::solveSpectrum(named.matrix, {true, [](const Eigen::VectorXd&) { return 0; }});
        EXPECT_EQ(empty.vectors.cols(), 0) << named.name;
    }
}

TEST(PimolLinearAlgebra, ASymmetricProductFillsTheLowerTriangle) {
    for (int n : {10, 56, 150}) {
        Eigen::MatrixXd f = Eigen::MatrixXd::Random(n, 2 * n + 3);
        // The start is not symmetric, so an upper triangle that was overwritten or mirrored would
        // show. The diagonal counts as lower, as s <= r below.
        Eigen::MatrixXd start = Eigen::MatrixXd::Random(n, n);
        Eigen::MatrixXd sum = start;
        pimol::addSymmetricProduct(sum, f, 4.0);
        Eigen::MatrixXd expected = start + 4.0 * f * f.transpose();
        for (int r = 0; r < n; ++r)
            for (int s = 0; s < n; ++s)
                EXPECT_NEAR(sum(r, s), s <= r ? expected(r, s) : start(r, s), EXACT) << n << ": " << r << ", " << s;
    }
}

TEST(PimolEngineThreads, EveryIndexRunsOnceAndAFailureComesBack) {
    for (int threads : {1, 4}) {
        pimol::setEngineThreads(threads);
        EXPECT_EQ(pimol::engineThreads(), threads);
        // The counters are atomic because the loop's body may run on several threads at once. A
        // count of exactly 1 rules out both skipped and repeated indices.
        std::vector<std::atomic<int>> runs(1000);
        pimol::parallelFor(1000, [&](int i) { ++runs[i]; });
        EXPECT_TRUE(std::all_of(runs.begin(), runs.end(), [](const std::atomic<int>& count) { return count == 1; }))
            << threads << " threads";
        // An exception that leaves a thread's own function ends the program, so the loop has to
        // carry it back to the caller, with one thread as with four.
        EXPECT_THROW(pimol::parallelFor(100, [](int i) { if (i == 37) throw std::runtime_error("atom 37"); }),
                     std::runtime_error)
            << threads << " threads";
    }
    EXPECT_GE(pimol::availableCores(), 1);
}

}  // namespace
