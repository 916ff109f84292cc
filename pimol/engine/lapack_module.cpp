/*
 * LAPACK's divide and conquer on OpenBLAS, in the three steps dsyevd takes,
 * called one by one so that the last runs on the wanted columns alone:
 *
 *   A = Q T Q^T        dsytrd: Q = H_1 ... H_{n-1}, Householder reflections kept in A's lower
 *                      triangle and tau; T tridiagonal (diagonal d, subdiagonal e). 4/3 n^3.
 *   T = Z diag(x) Z^T  dstedc: divide and conquer on T, x ascending, Z orthonormal. Its
 *                      merges deflate the close and the decoupled eigenvalues, which Hueckel
 *                      matrices have in plenty, so it costs far less than n^3 here.
 *   C = Q Z            dormtr: the reflections applied to the first m columns of Z. 2 n^2 m.
 *
 * At large n the first and the last steps take nearly all the time, so the
 * occupied half (m = n/2) saves about a quarter of the whole. Every step is
 * backward stable: the eigenvalues are exact for a matrix within a few n eps
 * ||A|| of A, the eigenvectors orthonormal to a few n eps.
 *
 * The eigenvalues alone come from the same dstedc, though dsterf (what dsyevd
 * takes for them) would be cheaper: the two differ in the last bits, and the
 * eigenvalues must not depend on whether vectors were asked for.
 */
#include "pimol/engine/lapack_module.h"

#include <cblas.h>
#include <lapacke.h>

#include <string>
#include <utility>

namespace pimol {

namespace {

// Why a routine failed, from its info: negative for an argument it refused, positive for a
// failure to converge. Neither should happen to a finite symmetric matrix.
std::string failure(lapack_int info, const char* routine) {
    return std::string("the eigensolver failed: LAPACK's ") + routine + " returned " + std::to_string(info);
}

lapack_int order(const Eigen::MatrixXd& matrix) { return static_cast<lapack_int>(matrix.rows()); }

std::string spectrum(const Eigen::MatrixXd& matrix, const WantedVectors& wanted, Spectrum& result) {
    lapack_int n = order(matrix);
    Eigen::MatrixXd reflections = matrix;  // dsytrd overwrites its lower triangle with Q's reflections
    Eigen::VectorXd diagonal(n), offDiagonal(n - 1), tau(n - 1);
    if (lapack_int info = LAPACKE_dsytrd(LAPACK_COL_MAJOR, 'L', n, reflections.data(), n, diagonal.data(),
                                         offDiagonal.data(), tau.data()))
        return failure(info, "dsytrd");

    Eigen::MatrixXd vectors(n, n);  // first Z, then C = Q Z in its first m columns
    if (lapack_int info = LAPACKE_dstedc(LAPACK_COL_MAJOR, 'I', n, diagonal.data(), offDiagonal.data(), vectors.data(), n))
        return failure(info, "dstedc");
    result.values = diagonal;  // dstedc leaves the eigenvalues, ascending, in place of the diagonal
    if (!wanted.any) return {};

    lapack_int count = wanted.lowest ? static_cast<lapack_int>(wanted.lowest(result.values)) : n;
    if (count > 0)
        if (lapack_int info = LAPACKE_dormtr(LAPACK_COL_MAJOR, 'L', 'L', 'N', n, count, reflections.data(), n, tau.data(),
                                             vectors.data(), n))
            return failure(info, "dormtr");
    vectors.conservativeResize(n, count);  // the first columns, in place: the storage is by column
    result.vectors = std::move(vectors);
    return {};
}

// sum = alpha F F^T + sum on the lower triangle; the columns of F are the k of dsyrk.
void symmetricProduct(Eigen::MatrixXd& sum, const Eigen::Ref<const Eigen::MatrixXd>& f, double alpha) {
    cblas_dsyrk(CblasColMajor, CblasLower, CblasNoTrans, static_cast<blasint>(f.rows()), static_cast<blasint>(f.cols()),
                alpha, f.data(), static_cast<blasint>(f.outerStride()), 1.0, sum.data(), static_cast<blasint>(sum.rows()));
}

void product(const Eigen::MatrixXd& a, const Eigen::MatrixXd& b, Eigen::MatrixXd& result) {
    result.resize(a.rows(), b.cols());
    cblas_dgemm(CblasColMajor, CblasNoTrans, CblasNoTrans, static_cast<blasint>(a.rows()), static_cast<blasint>(b.cols()),
                static_cast<blasint>(a.cols()), 1.0, a.data(), static_cast<blasint>(a.rows()), b.data(),
                static_cast<blasint>(b.rows()), 0.0, result.data(), static_cast<blasint>(result.rows()));
}

void setThreads(int threads) { openblas_set_num_threads(threads); }

const LapackFunctions FUNCTIONS{spectrum, symmetricProduct, product, setThreads};

}  // namespace

}  // namespace pimol

extern "C" const pimol::LapackFunctions* pimol_lapack_entry() {
    return &pimol::FUNCTIONS;
}
