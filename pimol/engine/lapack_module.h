/*
 * pimol's LAPACK module: the LAPACK and OpenBLAS side of linear_algebra.h,
 * built when HUCKEL_LAPACK is on as a module of its own, which the engine
 * loads the first time a matrix reaches LAPACK_FROM_ORDER (lapack_loader.h).
 * OpenBLAS starts its threads and sets up its buffers as it is loaded, which
 * would cost every pimol process a third more start-up time and memory,
 * though most never solve a matrix that large; loaded late, it also starts
 * with the threads the command set. The module and the program are built
 * together, so they share the C++ types.
 */
#pragma once

#include <string>

#include "pimol/engine/linear_algebra.h"

namespace pimol {

struct LapackFunctions {
    // solveSpectrum's work at LAPACK_FROM_ORDER and above, into `result`; returns why it
    // failed, or nothing. (The module links nothing of pimol's but headers, so it refuses nothing.)
    std::string (*spectrum)(const Eigen::MatrixXd& matrix, const WantedVectors& wanted, Spectrum& result);
    // addSymmetricProduct's work: dsyrk.
    void (*symmetricProduct)(Eigen::MatrixXd& sum, const Eigen::Ref<const Eigen::MatrixXd>& f, double alpha);
    // matrixProduct's work: dgemm, product = a b.
    void (*product)(const Eigen::MatrixXd& a, const Eigen::MatrixXd& b, Eigen::MatrixXd& product);
    // OpenBLAS's threads in one call, 1 or more.
    void (*setThreads)(int threads);
};

inline constexpr const char* LAPACK_ENTRY_POINT = "pimol_lapack_entry";
using LapackEntryPoint = const LapackFunctions* (*)();

}  // namespace pimol
