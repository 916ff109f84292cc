/*
 * Hueckel matrices of graphs whose spectra test the engine's linear algebra:
 * rings (doubly degenerate levels in closed form), chains, complete bipartite
 * graphs (one level of many orbitals at 0) and random molecular graphs with
 * heteroatoms and weakened bonds (no symmetry left). Each matrix has -h on the
 * diagonal and -k for each bond, as the engine's.
 */
#pragma once

#include <Eigen/Dense>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace huckeltest {

struct NamedMatrix {
    std::string name;
    Eigen::MatrixXd matrix;
};

inline void bond(Eigen::MatrixXd& matrix, int r, int s, double k = 1.0) { matrix(r, s) = matrix(s, r) = -k; }

inline Eigen::MatrixXd chain(int n) {
    Eigen::MatrixXd matrix = Eigen::MatrixXd::Zero(n, n);
    for (int r = 0; r + 1 < n; ++r) bond(matrix, r, r + 1);
    return matrix;
}

inline Eigen::MatrixXd ring(int n) {
    Eigen::MatrixXd matrix = chain(n);
    bond(matrix, n - 1, 0);
    return matrix;
}

// A chain with random cross-links (no atom with more than three neighbours), and with
// `heteroatoms` some atoms heteroatoms (h from 0.5 to 2) and some bonds weakened (k from 0.7 to 1).
inline Eigen::MatrixXd randomMolecule(int n, unsigned seed, bool heteroatoms = true) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    Eigen::MatrixXd matrix = Eigen::MatrixXd::Zero(n, n);
    std::vector<int> degree(n, 0);
    auto link = [&](int r, int s, double k) {
        bond(matrix, r, s, k);
        ++degree[r];
        ++degree[s];
    };
    for (int r = 0; r + 1 < n; ++r) link(r, r + 1, heteroatoms && unit(random) < 0.2 ? 0.7 + 0.3 * unit(random) : 1.0);
    std::uniform_int_distribution<int> atom(0, n - 1);
    for (int tries = 0; tries < n; ++tries) {
        int r = atom(random), s = atom(random);
        if (std::abs(r - s) > 1 && degree[r] < 3 && degree[s] < 3 && matrix(r, s) == 0.0) link(r, s, 1.0);
    }
    if (heteroatoms)
        for (int r = 0; r < n; ++r)
            if (unit(random) < 0.1) matrix(r, r) = -(0.5 + 1.5 * unit(random));
    return matrix;
}

// Every atom of one set bonded to every atom of the other: roots +-sqrt(m n), and 0 m + n - 2 times.
inline Eigen::MatrixXd completeBipartite(int m, int n) {
    Eigen::MatrixXd matrix = Eigen::MatrixXd::Zero(m + n, m + n);
    for (int r = 0; r < m; ++r)
        for (int s = m; s < m + n; ++s) bond(matrix, r, s);
    return matrix;
}

}  // namespace huckeltest
