// The polarisabilities' two routes: K's low-rank form against K itself
// (its largest entry left out), the low-rank polarisabilities against the
// sum on systems with small gaps, heteroatoms and degenerate levels, and the
// sum taken where the low-rank form would not pay (a small system, a gap
// too small for its terms to fall off). The sum itself is held to the
// definition, term by term, in indices_test.cpp.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "pimol/engine/engine_threads.h"
#include "pimol/engine/linear_algebra.h"
#include "pimol/engine/polarizability.h"
#include "tests/pimol/huckel_matrices.h"

namespace {

using huckeltest::NamedMatrix;

struct ClosedShell {
    pimol::OrbitalColumns occupied, empty;
};

// The lower half of the orbitals filled, from the engine's eigensolver (LAPACK's at these orders,
// fast in a build without optimisation too).
ClosedShell closedShell(const Eigen::MatrixXd& matrix) {
    pimol::Spectrum spectrum = pimol::solveSpectrum(matrix, pimol::ALL_VECTORS);
    Eigen::Index n = matrix.rows(), o = n / 2;
    return {{spectrum.vectors.leftCols(o), spectrum.values.head(o)},
            {spectrum.vectors.rightCols(n - o), spectrum.values.tail(n - o)}};
}

Eigen::MatrixXd cauchyMatrix(const Eigen::VectorXd& occupied, const Eigen::VectorXd& empty) {
    Eigen::MatrixXd k(occupied.size(), empty.size());
    for (Eigen::Index i = 0; i < occupied.size(); ++i)
        for (Eigen::Index j = 0; j < empty.size(); ++j) k(i, j) = 1.0 / (empty(j) - occupied(i));
    return k;
}

TEST(PimolPolarizability, TheLowRankFormIsTheSumToItsBound) {
    // Gaps 0.021, about 0.2 and 0.10 (the ring's levels doubly degenerate).
    const NamedMatrix cases[] = {
        {"polyene of 300", huckeltest::chain(300)},
        {"random molecule of 200", huckeltest::randomMolecule(200, 7)},
        {"ring of 122", huckeltest::ring(122)},
    };
    for (const NamedMatrix& named : cases) {
        ClosedShell shell = closedShell(named.matrix);
        std::optional<pimol::CauchyFactors> factors = pimol::cauchyFactors(shell.occupied.energies, shell.empty.energies);
        ASSERT_TRUE(factors) << named.name;
        Eigen::MatrixXd k = cauchyMatrix(shell.occupied.energies, shell.empty.energies);
        EXPECT_LE((k - factors->occupied * factors->empty.transpose()).cwiseAbs().maxCoeff(), pimol::CAUCHY_TOLERANCE)
            << named.name;
        Eigen::MatrixXd lowRank = pimol::lowRankPolarizabilities(shell.occupied, shell.empty, *factors);
        Eigen::MatrixXd sum = pimol::summedPolarizabilities(shell.occupied, shell.empty);
        EXPECT_LE((lowRank - sum).cwiseAbs().maxCoeff(), 4 * pimol::CAUCHY_TOLERANCE)
            << named.name << " in " << factors->occupied.cols() << " terms";
        EXPECT_TRUE(lowRank == lowRank.transpose()) << named.name;
        EXPECT_TRUE(pimol::polarizabilityMatrix(shell.occupied, shell.empty) == lowRank) << named.name;
    }
}

// A 640-atom polyene's 20 terms take 2.7e9 multiply-adds, two slots' worth, and four threads
// share them: the same within rounding as on one.
TEST(PimolPolarizability, TermsSharedAmongThreadsGiveTheSame) {
    ClosedShell shell = closedShell(huckeltest::chain(640));
    std::optional<pimol::CauchyFactors> factors = pimol::cauchyFactors(shell.occupied.energies, shell.empty.energies);
    ASSERT_TRUE(factors);
    Eigen::MatrixXd alone = pimol::lowRankPolarizabilities(shell.occupied, shell.empty, *factors);
    pimol::setEngineThreads(4);
    Eigen::MatrixXd shared = pimol::lowRankPolarizabilities(shell.occupied, shell.empty, *factors);
    pimol::setEngineThreads(1);
    EXPECT_LE((shared - alone).cwiseAbs().maxCoeff(), 1e-13);
    EXPECT_TRUE(shared == shared.transpose());
}

TEST(PimolPolarizability, TheSumIsTakenWhereTheLowRankFormWouldNotPay) {
    // Benzene: K is 3 x 3, and no form of it is cheaper than the sum. The polyene's empty levels
    // moved down to 1e-6 above its HOMO: K's largest entry 1e6, whose rounding alone, 1e-10, is
    // far above the tolerance.
    ClosedShell benzene = closedShell(huckeltest::ring(6));
    ClosedShell squeezed = closedShell(huckeltest::chain(300));
    double shift = squeezed.empty.energies(0) - squeezed.occupied.energies(squeezed.occupied.energies.size() - 1) - 1e-6;
    squeezed.empty.energies.array() -= shift;
    for (const auto& [name, shell] : {std::pair{"benzene", benzene}, std::pair{"squeezed polyene", squeezed}}) {
        EXPECT_FALSE(pimol::cauchyFactors(shell.occupied.energies, shell.empty.energies)) << name;
        EXPECT_TRUE(pimol::polarizabilityMatrix(shell.occupied, shell.empty) ==
                    pimol::summedPolarizabilities(shell.occupied, shell.empty))
            << name;
    }
}

}  // namespace
