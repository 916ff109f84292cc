/*
 * Circuit resonance energies by contour integrals of P_{G-r} / P_G over the
 * runs of equally occupied levels; see circuit_resonance.h for the formula.
 */
#include "pimol/aromaticity/circuit_resonance.h"

#include <Eigen/Eigenvalues>

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>

namespace pimol {

namespace {

using Complex = std::complex<double>;

// The trapezoidal rule's error, as a fraction of the integral's scale, that fixes its points.
constexpr double CONTOUR_ERROR = 1e-15;
// Points on a contour at least, and at most (a gap of 1e-4 |beta| in a spectrum 6 |beta| wide).
constexpr int MIN_CONTOUR_POINTS = 64;
constexpr int MAX_CONTOUR_POINTS = 1 << 20;

// Orbitals first to last (0-based), each holding `electrons`.
struct OccupationRun {
    int first = 0;
    int last = 0;
    double electrons = 0;
};

std::vector<OccupationRun> occupiedRuns(const CompoundResult& result) {
    std::vector<OccupationRun> runs;
    for (int j = 0; j < static_cast<int>(result.orbitals.size()); ++j) {
        double electrons = result.orbitals[j].occupation;
        if (!runs.empty() && runs.back().electrons == electrons) runs.back().last = j;
        else runs.push_back({j, j, electrons});
    }
    std::erase_if(runs, [](const OccupationRun& run) { return run.electrons == 0; });
    return runs;
}

struct Contour {
    double centre = 0;
    double radius = 0;
    int points = 0;
};

// The circle around the run's levels that crosses the real axis halfway across the narrower gap
// beside it. Poles within radius rho_in = half the run's width and beyond rho_out = that plus
// the gap bound the error of N points by (rho_in / R)^N + (R / rho_out)^N.
Contour contourAround(const std::vector<double>& x, const OccupationRun& run) {
    double below = run.first > 0 ? x[run.first] - x[run.first - 1] : std::numeric_limits<double>::infinity();
    double above = run.last + 1 < static_cast<int>(x.size()) ? x[run.last + 1] - x[run.last]
                                                              : std::numeric_limits<double>::infinity();
    double gap = std::min(below, above);
    if (std::isinf(gap)) gap = 2.0;  // every orbital in the run: any circle around it
    double half = (x[run.last] - x[run.first]) / 2;
    double radius = half + gap / 2;
    double rate = std::max(half / radius, radius / (half + gap));
    double points = std::ceil(std::log(CONTOUR_ERROR) / std::log(rate));
    return {(x[run.first] + x[run.last]) / 2, radius,
            static_cast<int>(std::clamp(points, double(MIN_CONTOUR_POINTS), double(MAX_CONTOUR_POINTS)))};
}

// prod_i (z - y_i) / prod_j (z - x_j), the factors taken in pairs so that no product overflows.
Complex minorQuotient(Complex z, const std::vector<double>& x, const Eigen::VectorXd& y) {
    Complex quotient = 1.0;
    for (std::size_t j = 0; j < x.size(); ++j)
        quotient *= (static_cast<Eigen::Index>(j) < y.size() ? z - y(j) : Complex(1.0)) / (z - x[j]);
    return quotient;
}

// (1 / 2 pi i) of the integral of the quotient around the contour: z_k = c + R e^(i theta_k),
// dz = i (z_k - c) dtheta, so the rule is (1/N) sum_k f(z_k) (z_k - c).
double residueSum(const Contour& contour, const std::vector<double>& x, const Eigen::VectorXd& y) {
    Complex sum = 0.0;
    for (int k = 0; k < contour.points; ++k) {
        Complex offset = std::polar(contour.radius, 2 * std::numbers::pi * k / contour.points);
        sum += minorQuotient(contour.centre + offset, x, y) * offset;
    }
    return (sum / double(contour.points)).real();
}

// The orbital energies of the pi system without `atoms`: the eigenvalues of M with their rows
// and columns struck out.
Eigen::VectorXd energiesWithout(const PiSystem& system, const std::vector<int>& atoms) {
    int n = static_cast<int>(system.atoms.size());
    std::vector<int> kept(n, 0);
    for (int v = 0; v < n; ++v) kept[v] = 1;
    for (int v : atoms) kept[v] = 0;
    std::vector<int> index(n, -1);
    int size = 0;
    for (int v = 0; v < n; ++v)
        if (kept[v]) index[v] = size++;
    if (size == 0) return Eigen::VectorXd();
    Eigen::MatrixXd matrix = Eigen::MatrixXd::Zero(size, size);
    for (const PiAtom& atom : system.atoms)
        if (kept[atom.number - 1]) matrix(index[atom.number - 1], index[atom.number - 1]) = -atom.h;
    for (const PiBond& bond : system.bonds) {
        int p = index[bond.first - 1], q = index[bond.second - 1];
        if (p < 0 || q < 0) continue;
        matrix(p, q) = matrix(q, p) = -bond.k;
    }
    return Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd>(matrix, Eigen::EigenvaluesOnly).eigenvalues();
}

// W_r, the product of k over the circuit's bonds.
double circuitWeight(const PiSystem& system, const Circuit& circuit) {
    double weight = 1.0;
    for (std::size_t i = 0; i < circuit.atoms.size(); ++i) {
        int a = circuit.atoms[i] + 1, b = circuit.atoms[(i + 1) % circuit.atoms.size()] + 1;
        for (const PiBond& bond : system.bonds)
            if ((bond.first == a && bond.second == b) || (bond.first == b && bond.second == a)) weight *= bond.k;
    }
    return weight;
}

}  // namespace

// In x = -X the quotient's residue changes sign by (-1)^(|r| + 1): P_G(X) = (-1)^N P^M_G(x) for
// the matrix M = -A of huckel.h, and its derivative brings one more -1.
std::vector<double> circuitResonanceEnergies(const PiSystem& system, const CompoundResult& result,
                                             const std::vector<Circuit>& circuits) {
    std::vector<double> x;
    for (const OrbitalResult& orbital : result.orbitals) x.push_back(orbital.energy);
    std::vector<OccupationRun> runs = occupiedRuns(result);
    std::vector<Contour> contours;
    for (const OccupationRun& run : runs) contours.push_back(contourAround(x, run));
    std::vector<double> energies;
    for (const Circuit& circuit : circuits) {
        Eigen::VectorXd y = energiesWithout(system, circuit.atoms);
        double weighted = 0.0;
        for (std::size_t i = 0; i < runs.size(); ++i) weighted += runs[i].electrons * residueSum(contours[i], x, y);
        double sign = circuit.atoms.size() % 2 == 0 ? -1.0 : 1.0;
        energies.push_back(2 * circuitWeight(system, circuit) * sign * weighted);
    }
    return energies;
}

}  // namespace pimol
