// The residual's energies from the whole system's spectrum, against a direct
// diagonalisation of the residual's own matrix (Eigen's solver, an
// independent computation) for every atom of random and of highly degenerate
// graphs (all of them, from a later one on, and the sums of the lowest by the
// contour integral), against the allyl radical's closed form (a node: its
// middle atom has no share in the nonbonding orbital), and the rule for how
// many are given.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <Eigen/Eigenvalues>

#include "pimol/engine/residual_levels.h"
#include "tests/pimol/huckel_matrices.h"

namespace {

using huckeltest::NamedMatrix;

constexpr double EXACT = 1e-10;
constexpr double LEVEL_TOLERANCE = 1e-6;

Eigen::MatrixXd without(const Eigen::MatrixXd& matrix, Eigen::Index removed) {
    Eigen::Index n = matrix.rows();
    std::vector<Eigen::Index> kept;
    for (Eigen::Index i = 0; i < n; ++i)
        if (i != removed) kept.push_back(i);
    return matrix(kept, kept);
}

// Graphs with degenerate levels, nodes and wide spreads, whose every residual is diagonalised directly.
const std::vector<NamedMatrix>& residualCases() {
    static const std::vector<NamedMatrix> cases = {
        {"chain of 9", huckeltest::chain(9)},
        {"ring of 12", huckeltest::ring(12)},
        {"ring of 61", huckeltest::ring(61)},
        {"complete bipartite 4 + 9", huckeltest::completeBipartite(4, 9)},
        {"complete bipartite 20 + 45", huckeltest::completeBipartite(20, 45)},
        {"random molecule of 17", huckeltest::randomMolecule(17, 17)},
        {"random hydrocarbon of 90", huckeltest::randomMolecule(90, 90, false)},
        {"random molecule of 150", huckeltest::randomMolecule(150, 150)},
    };
    return cases;
}

TEST(PimolResidualLevels, EveryAtomsResidualIsItsDirectDiagonalisation) {
    for (const NamedMatrix& named : residualCases()) {
        Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> whole(named.matrix);
        Eigen::Index n = named.matrix.rows();
        for (Eigen::Index r = 0; r < n; ++r) {
            Eigen::VectorXd weights = whole.eigenvectors().row(r).transpose().array().square();
            std::vector<double> got =
                pimol::lowestResidualEnergies(whole.eigenvalues(), weights, static_cast<int>(n - 1), LEVEL_TOLERANCE);
            Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> residual(without(named.matrix, r), Eigen::EigenvaluesOnly);
            ASSERT_EQ(got.size(), static_cast<std::size_t>(n - 1)) << named.name << ", atom " << r + 1;
            for (Eigen::Index i = 0; i + 1 < n; ++i)
                EXPECT_NEAR(got[i], residual.eigenvalues()(i), EXACT) << named.name << ", atom " << r + 1 << ", root " << i;
            // From a later energy on, the lower roots passed by unfound (the nodes placed among them).
            for (int first : {1, static_cast<int>(n / 2), static_cast<int>(n - 2)}) {
                std::vector<double> from = pimol::residualEnergiesFrom(whole.eigenvalues(), weights, first,
                                                                       static_cast<int>(n - 1), LEVEL_TOLERANCE);
                ASSERT_EQ(from.size(), static_cast<std::size_t>(n - 1 - first)) << named.name << ", from " << first;
                for (std::size_t i = 0; i < from.size(); ++i)
                    EXPECT_NEAR(from[i], residual.eigenvalues()(first + i), EXACT) << named.name << ", from " << first;
            }
        }
    }
}

TEST(PimolResidualLevels, ANodeKeepsItsEnergy) {
    // The allyl radical: -sqrt2, 0, sqrt2; the middle atom's coefficients 1/sqrt2, 0, -1/sqrt2.
    // Without it, two lone atoms at 0: the root between the outer poles, and the node itself.
    Eigen::Vector3d energies(-std::numbers::sqrt2, 0.0, std::numbers::sqrt2);
    Eigen::Vector3d weights(0.5, 0.0, 0.5);
    std::vector<double> got = pimol::lowestResidualEnergies(energies, weights, 2, LEVEL_TOLERANCE);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NEAR(got[0], 0.0, EXACT);
    EXPECT_NEAR(got[1], 0.0, EXACT);
}

TEST(PimolResidualLevels, GivesAtLeastTheCountAskedAndThenWholeLevels) {
    // Two disjoint rings of 6 leave, without an atom of one, a chain of 5 (-sqrt3, -1, 0, 1,
    // sqrt3) beside the other ring (-2, -1, -1, 1, 1, 2): the levels at -1 and 1 are threefold.
    Eigen::MatrixXd rings = Eigen::MatrixXd::Zero(12, 12);
    rings.topLeftCorner(6, 6) = huckeltest::ring(6);
    rings.bottomRightCorner(6, 6) = huckeltest::ring(6);
    Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> whole(rings);
    Eigen::VectorXd weights = whole.eigenvectors().row(0).transpose().array().square();
    struct CountCase {
        int asked;
        std::size_t given;
    };
    // Ascending: -2 (ring), -sqrt3, -1 (three), 0, 1 (three), sqrt3, 2 (ring): eleven.
    for (CountCase count : {CountCase{1, 1}, CountCase{2, 2}, CountCase{3, 5}, CountCase{5, 5}, CountCase{6, 6},
                            CountCase{8, 9}, CountCase{11, 11}, CountCase{20, 11}}) {
        std::vector<double> got = pimol::lowestResidualEnergies(whole.eigenvalues(), weights, count.asked, LEVEL_TOLERANCE);
        EXPECT_EQ(got.size(), count.given) << count.asked << " asked";
    }
}

// The contour sums against the sums of the directly diagonalised residuals' lowest energies,
// for every k and every atom, wherever their error estimate trusts them; the widely spread
// complete bipartite graph (energies +-30) has sums it does not trust, beyond the tail's reach.
TEST(PimolResidualLevels, ContourSumsAreTheDirectResidualsSums) {
    int untrusted = 0;
    for (const NamedMatrix& named : residualCases()) {
        Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> whole(named.matrix);
        Eigen::Index n = named.matrix.rows();
        Eigen::MatrixXd squares = whole.eigenvectors().array().square();
        std::vector<Eigen::VectorXd> residuals;
        for (Eigen::Index r = 0; r < n; ++r)
            residuals.push_back(
                Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd>(without(named.matrix, r), Eigen::EigenvaluesOnly).eigenvalues());
        for (int k = 0; k < n; ++k) {
            pimol::ResidualSums sums = pimol::lowestResidualSums(whole.eigenvalues(), squares, k);
            for (Eigen::Index r = 0; r < n; ++r) {
                double expected = residuals[r].head(k).sum();
                if (sums.errors(r) > pimol::TRUSTED_SUM_ESTIMATE)
                    ++untrusted;
                else
                    EXPECT_NEAR(sums.sums(r), expected, EXACT) << named.name << ", atom " << r + 1 << ", k " << k;
            }
        }
    }
    EXPECT_GT(untrusted, 0);
}

}  // namespace
