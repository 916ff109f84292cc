/*
 * The entry points of linear_algebra.h: Eigen's work, and the choice of
 * LAPACK's module for the larger orders where the build has it.
 */
#include "pimol/engine/linear_algebra.h"

#include <Eigen/Eigenvalues>

#include <algorithm>
#include <cmath>

#include "pimol/engine/engine_threads.h"
#ifdef HUCKEL_LAPACK
#include <string>

#include "pimol/common/refusal.h"
#include "pimol/engine/lapack_loader.h"
#endif
#include "pimol/results/orbital_basis.h"

namespace pimol {

namespace {

// Eigen's solver. It finds the eigenvalues by the same steps whether or not it accumulates the
// eigenvectors; asked for the lowest few, it computes them all and keeps those.
Spectrum eigenSpectrum(const Eigen::MatrixXd& matrix, const WantedVectors& wanted) {
    Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> solver(
        matrix, wanted.any ? Eigen::ComputeEigenvectors : Eigen::EigenvaluesOnly);
    Spectrum spectrum{solver.eigenvalues(), {}};
    if (!wanted.any) return spectrum;
    // An empty `lowest` means every column. Otherwise it is told the eigenvalues, already
    // ascending, so the leading columns kept below belong to the lowest ones.
    Eigen::Index count = wanted.lowest ? wanted.lowest(spectrum.values) : matrix.rows();
    spectrum.vectors = solver.eigenvectors().leftCols(count);
    return spectrum;
}

[[maybe_unused]] int threadsFor(double multiplyAdds) {
    // Rounded down, then held between 1 and engineThreads(): 5e8 multiply-adds give 0, raised to
    // 1, and 8e9 give 8 if the engine has that many. Clamping while still a double keeps a huge
    // count from overflowing the int.
    double warranted = std::floor(multiplyAdds / WORK_PER_THREAD);
    return static_cast<int>(std::clamp(warranted, 1.0, static_cast<double>(engineThreads())));
}

}  // namespace

Spectrum solveSpectrum(const Eigen::MatrixXd& matrix, const WantedVectors& wanted) {
#ifdef HUCKEL_LAPACK
    double n = static_cast<double>(matrix.rows());
    if (matrix.rows() >= LAPACK_FROM_ORDER) {
        Spectrum spectrum;
        // The thread count follows from the order alone, not from `wanted`, so the eigenvalues
        // keep the same bits with or without vectors.
        std::string failure = lapackModule(threadsFor(n * n * n)).spectrum(matrix, wanted, spectrum);
        if (!failure.empty()) throw Refusal("", failure);
        return spectrum;
    }
#endif
    return eigenSpectrum(matrix, wanted);
}

void chooseEchelonBasis(Eigen::MatrixXd& vectors, const std::vector<EnergyLevel>& levels) {
    for (const EnergyLevel& level : levels) {
        // Happens when only the lowest vectors were kept: with 10 columns, a level at 9 of size 2
        // ends at 11 and is skipped, as its span is incomplete.
        if (level.first + level.size > vectors.cols()) continue;
        std::vector<CoefficientColumn> columns;
        for (int k = level.first; k < level.first + level.size; ++k)
            columns.emplace_back(vectors.col(k).data(), static_cast<std::size_t>(vectors.rows()));
        chooseEchelonBasis(columns, COMPUTED_DECIMALS.clearCoefficient);
    }
}

void addSymmetricProduct(Eigen::MatrixXd& sum, const Eigen::Ref<const Eigen::MatrixXd>& f, double alpha) {
#ifdef HUCKEL_LAPACK
    // Halved because one triangle is computed: 1,000 rows and 4,000 columns make 2e9, enough for
    // two threads.
    double work = static_cast<double>(sum.rows()) * static_cast<double>(sum.rows()) * static_cast<double>(f.cols()) / 2;
    if (sum.rows() >= LAPACK_FROM_ORDER) return lapackModule(threadsFor(work)).symmetricProduct(sum, f, alpha);
#endif
    sum.selfadjointView<Eigen::Lower>().rankUpdate(f, alpha);
}

Eigen::MatrixXd matrixProduct(const Eigen::MatrixXd& a, const Eigen::MatrixXd& b) {
    Eigen::MatrixXd product;
#ifdef HUCKEL_LAPACK
    double work = static_cast<double>(a.rows()) * static_cast<double>(a.cols()) * static_cast<double>(b.cols());
    // Only a's rows decide, so a 40 by 5,000 factor stays with Eigen however large the work.
    if (a.rows() >= LAPACK_FROM_ORDER) {
        lapackModule(threadsFor(work)).product(a, b, product);
        return product;
    }
#endif
    // `product` is a fresh matrix that overlaps neither factor, so Eigen can write into it without
    // a temporary.
    product.noalias() = a * b;
    return product;
}

void prepareLinearAlgebraThreads([[maybe_unused]] int threads) {
#ifdef HUCKEL_LAPACK
    // Has an effect only before the first call that loads the module.
    prepareLapackThreads(threads);
#endif
}

}  // namespace pimol
