/*
 * The dense linear algebra of pimol's engine: the spectrum of a symmetric
 * matrix and a symmetric rank update. Every caller goes through these entry
 * points, whichever library does the work.
 *
 * Two eigensolvers sit behind solveSpectrum: Eigen's self-adjoint solver
 * (Householder tridiagonalisation and implicit QR) below LAPACK_FROM_ORDER,
 * where it is the faster, and LAPACK's divide and conquer on OpenBLAS from
 * there on (dsytrd, dstedc, dormtr: the steps of dsyevd, taken one by one so
 * that only the wanted eigenvectors are carried back through the Householder
 * reflections). A build without LAPACK (HUCKEL_LAPACK=OFF, as for
 * WebAssembly) solves every order with Eigen.
 *
 * Invariant: the eigenvalues are the same bits whether no vector, some or all
 * are asked for (each solver finds them by the same steps either way, on the
 * same number of threads), so a result computed with its vectors and one
 * without agree to the last digit.
 */
#pragma once

#include <Eigen/Dense>

#include <functional>
#include <vector>

#include "pimol/results/levels.h"

namespace pimol {

// From this order on LAPACK is the faster: measured on Hueckel matrices of random graphs,
// Eigen takes 0.11 ms at order 48 and LAPACK 0.12 ms, 0.21 against 0.19 ms at 64, and LAPACK
// is 4.7 times faster at 2,000 (with the eigenvectors; 55 to 60 for the eigenvalues alone).
inline constexpr Eigen::Index LAPACK_FROM_ORDER = 56;

// The eigenvectors wanted beside the eigenvalues.
struct WantedVectors {
    bool any = true;  // false: the eigenvalues alone, which cost less
    // How many of the lowest, told the eigenvalues (ascending); every one when empty.
    std::function<Eigen::Index(const Eigen::VectorXd& values)> lowest;
};
inline const WantedVectors NO_VECTORS{false, {}};
inline const WantedVectors ALL_VECTORS{true, {}};

struct Spectrum {
    Eigen::VectorXd values;   // every eigenvalue, ascending
    Eigen::MatrixXd vectors;  // orthonormal eigenvectors of the lowest values, one a column; as many as wanted
};

// The spectrum of the symmetric `matrix` (its lower triangle is read).
Spectrum solveSpectrum(const Eigen::MatrixXd& matrix, const WantedVectors& wanted);

// Rotates each level of the columns of `vectors` (one orbital a column, one atom a row) into
// the level's echelon basis (results/orbital_basis.h), a coefficient counting as zero up to
// COMPUTED_DECIMALS.clearCoefficient; a level with a column beyond the last is left alone.
void chooseEchelonBasis(Eigen::MatrixXd& vectors, const std::vector<EnergyLevel>& levels);

// sum += alpha F F^T on the lower triangle of the square `sum` (its upper triangle is left alone).
void addSymmetricProduct(Eigen::MatrixXd& sum, const Eigen::Ref<const Eigen::MatrixXd>& f, double alpha);

// a b, the general product (a's columns as many as b's rows).
Eigen::MatrixXd matrixProduct(const Eigen::MatrixXd& a, const Eigen::MatrixXd& b);

// A call takes one thread for every this many multiply-adds (some 40 ms of one core's work),
// up to engineThreads(): on fewer, starting and waiting for the library's threads costs more
// than they save. The eigensolver counts n^3 (a 1,000-atom system takes one thread, a 2,000-atom
// one 8), a rank update n^2 k / 2, a product m n k.
inline constexpr double WORK_PER_THREAD = 1e9;

// The threads the library starts with, when it is loaded later (engine_threads.h calls it).
// It sets the process's environment, which only a single-threaded process may do.
void prepareLinearAlgebraThreads(int threads);

}  // namespace pimol
