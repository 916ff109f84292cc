// Total pi-electron energies of `pimol run` on the real programs against an
// independent calculation: each molecule's Hueckel matrix written out here by
// hand from the heteroatom table (atoms numbered in the order of the SMILES),
// diagonalised in double precision by a small cyclic Jacobi of the test's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/pimol/pimol_runs.h"

namespace {

struct Element {
    int row;
    int column;
    double value;  // h on the diagonal, k for a bond (alpha + h beta, k beta)
};

struct EnergyCase {
    const char* smiles;
    int atoms;
    int electrons;
    std::vector<std::pair<int, int>> bonds;  // each C-C unless `elements` gives its k
    std::vector<Element> elements;           // heteroatom h and k, from the table
};

std::vector<std::pair<int, int>> ring(int first, int last) {
    std::vector<std::pair<int, int>> bonds;
    for (int i = first; i < last; ++i) bonds.push_back({i, i + 1});
    bonds.push_back({last, first});
    return bonds;
}

std::vector<std::pair<int, int>> chain(int last) {
    std::vector<std::pair<int, int>> bonds = ring(1, last);
    bonds.pop_back();
    return bonds;
}

std::vector<std::pair<int, int>> plus(std::vector<std::pair<int, int>> bonds,
                                      std::vector<std::pair<int, int>> more) {
    bonds.insert(bonds.end(), more.begin(), more.end());
    return bonds;
}

// The eigenvalues of a symmetric matrix, by cyclic Jacobi rotations until the off-diagonal vanishes.
std::vector<double> eigenvalues(std::vector<std::vector<double>> a) {
    int n = static_cast<int>(a.size());
    for (int sweep = 0; sweep < 100; ++sweep) {
        double off = 0.0;
        for (int p = 0; p < n; ++p)
            for (int q = p + 1; q < n; ++q) off += a[p][q] * a[p][q];
        if (off < 1e-30) break;
        for (int p = 0; p < n; ++p)
            for (int q = p + 1; q < n; ++q) {
                if (a[p][q] == 0.0) continue;
                double theta = (a[q][q] - a[p][p]) / (2.0 * a[p][q]);
                double t = (theta >= 0 ? 1.0 : -1.0) / (std::abs(theta) + std::sqrt(theta * theta + 1.0));
                double c = 1.0 / std::sqrt(t * t + 1.0);
                double s = t * c;
                for (int k = 0; k < n; ++k) {
                    double akp = a[k][p];
                    double akq = a[k][q];
                    a[k][p] = c * akp - s * akq;
                    a[k][q] = s * akp + c * akq;
                }
                for (int k = 0; k < n; ++k) {
                    double apk = a[p][k];
                    double aqk = a[q][k];
                    a[p][k] = c * apk - s * aqk;
                    a[q][k] = s * apk + c * aqk;
                }
            }
    }
    std::vector<double> values;
    for (int i = 0; i < n; ++i) values.push_back(a[i][i]);
    return values;
}

// pinet's total pi-electron energy: twice the sum of the filled orbitals' x, where the orbital
// energy is alpha + x beta, in pinet's sign (its matrix is minus this one, so bonding is negative).
double expectedEnergy(const EnergyCase& molecule) {
    std::vector<std::vector<double>> h(molecule.atoms, std::vector<double>(molecule.atoms, 0.0));
    for (auto [i, j] : molecule.bonds) h[i - 1][j - 1] = h[j - 1][i - 1] = 1.0;
    for (const Element& element : molecule.elements)
        h[element.row - 1][element.column - 1] = h[element.column - 1][element.row - 1] = element.value;
    std::vector<double> x = eigenvalues(h);
    std::sort(x.begin(), x.end(), std::greater<>());
    double sum = 0.0;
    for (int k = 0; k < molecule.electrons / 2; ++k) sum += x[k];
    return -2.0 * sum;
}

const EnergyCase CASES[] = {
    {"C=C", 2, 2, chain(2), {}},
    {"C=CC=C", 4, 4, chain(4), {}},
    {"c1ccccc1", 6, 6, ring(1, 6), {}},
    {"c1ccncc1", 6, 6, ring(1, 6), {{4, 4, 0.5}}},
    {"c1cc[nH]c1", 5, 6, ring(1, 5), {{4, 4, 1.5}, {3, 4, 0.8}, {4, 5, 0.8}}},
    {"c1ccoc1", 5, 6, ring(1, 5), {{4, 4, 2.0}, {3, 4, 0.8}, {4, 5, 0.8}}},
    {"Nc1ccccc1", 7, 8, plus(ring(2, 7), {{1, 2}}), {{1, 1, 1.5}, {1, 2, 0.8}}},
    {"Oc1ccccc1", 7, 8, plus(ring(2, 7), {{1, 2}}), {{1, 1, 2.0}, {1, 2, 0.8}}},
    {"C=CC=O", 4, 4, chain(4), {{4, 4, 1.0}}},
    {"O=Cc1ccccc1", 8, 8, plus(ring(3, 8), {{1, 2}, {2, 3}}), {{1, 1, 1.0}}},
    {"Clc1ccccc1", 7, 8, plus(ring(2, 7), {{1, 2}}), {{1, 1, 2.0}, {1, 2, 0.4}}},
    {"Fc1ccccc1", 7, 8, plus(ring(2, 7), {{1, 2}}), {{1, 1, 3.0}, {1, 2, 0.7}}},
    {"C=Cc1ccccc1", 8, 8, plus(ring(3, 8), {{1, 2}, {2, 3}}), {}},
    {"c1ccc2ccccc2c1", 10, 10, plus(ring(1, 10), {{4, 9}}), {}},
    {"c1ccc2cccc2cc1", 10, 10, plus(ring(1, 10), {{4, 8}}), {}},
    {"[cH-]1cccc1", 5, 6, ring(1, 5), {}},
    {"[cH+]1cccccc1", 7, 6, ring(1, 7), {}},
    {"c1cc[nH+]cc1", 6, 6, ring(1, 6), {{4, 4, 2.0}}},
    // Beyond ten orbitals the report comes in two blocks, with two pauses a pass.
    {"c1ccc2cc3ccccc3cc2c1", 14, 14, plus(ring(1, 14), {{4, 13}, {6, 11}}), {}},
};

TEST(PimolEnergies, AgreeWithAnIndependentCalculation) {
    for (const EnergyCase& molecule : CASES) {
        pimoltest::RunResult result = pimoltest::runPimol({"run", molecule.smiles});
        ASSERT_EQ(result.status, 0) << molecule.smiles << '\n' << result.err;
        std::vector<double> energies = pimoltest::totalEnergies(result.out);
        ASSERT_EQ(energies.size(), 1u) << molecule.smiles;
        EXPECT_NEAR(energies[0], expectedEnergy(molecule), 1.5e-4) << molecule.smiles;
    }
}

TEST(PimolEnergies, TheParentPassComesFirst) {
    pimoltest::RunResult result = pimoltest::runPimol({"run", "--parent", "c1ccncc1"});
    ASSERT_EQ(result.status, 0) << result.err;
    std::vector<double> energies = pimoltest::totalEnergies(result.out);
    ASSERT_EQ(energies.size(), 2u);
    EXPECT_NEAR(energies[0], expectedEnergy(CASES[2]), 1.5e-4);  // benzene, the all-carbon parent
    EXPECT_NEAR(energies[1], expectedEnergy(CASES[3]), 1.5e-4);  // pyridine
}

}  // namespace
