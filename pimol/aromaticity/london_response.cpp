/*
 * London's susceptibility and bond currents by perturbation theory on the
 * computed orbitals; see london_response.h for the formulas.
 */
#include "pimol/aromaticity/london_response.h"

#include <Eigen/Dense>

#include <cmath>
#include <numbers>

namespace pimol {

namespace {

// The second derivative of the energy in f, and each bond's current per unit f, not yet
// relative to benzene's.
struct FieldDerivatives {
    double curvature = 0;
    std::vector<double> currents;
};

FieldDerivatives fieldDerivatives(const PiSystem& system, const CompoundResult& result,
                                  const std::vector<PlanePoint>& places) {
    int n = static_cast<int>(result.orbitals.size());
    // Taken about the centroid, which changes only the gauge, to keep s_pq small.
    PlanePoint centre;
    for (const PlanePoint& place : places) {
        centre.x += place.x / n;
        centre.y += place.y / n;
    }
    Eigen::MatrixXd c(n, n);
    Eigen::VectorXd x(n), electrons(n);
    for (int j = 0; j < n; ++j) {
        const OrbitalResult& orbital = result.orbitals[j];
        x(j) = orbital.energy;
        electrons(j) = orbital.occupation;
        for (int p = 0; p < n; ++p) c(p, j) = orbital.coefficients[p];
    }
    // M' = i K with K_pq = -k_pq s_pq (real, antisymmetric); m''_pq = k_pq s_pq^2.
    Eigen::MatrixXd k = Eigen::MatrixXd::Zero(n, n);
    FieldDerivatives derivatives;
    std::vector<double> phase;
    for (std::size_t b = 0; b < system.bonds.size(); ++b) {
        const PiBond& bond = system.bonds[b];
        int p = bond.first - 1, q = bond.second - 1;
        const PlanePoint a{places[p].x - centre.x, places[p].y - centre.y};
        const PlanePoint e{places[q].x - centre.x, places[q].y - centre.y};
        double s = (a.x * e.y - e.x * a.y) / 2;
        phase.push_back(s);
        k(p, q) = -bond.k * s;
        k(q, p) = bond.k * s;
        derivatives.curvature += 2 * bond.k * s * s * result.bonds[b].order;  // both m''_pq and m''_qp
    }
    Eigen::MatrixXd w = c.transpose() * k * c;  // <j|M'|l> = i w_jl
    Eigen::MatrixXd d = Eigen::MatrixXd::Zero(n, n);
    for (int j = 0; j < n; ++j)
        for (int l = 0; l < n; ++l) {
            if (electrons(j) == electrons(l)) continue;
            double ratio = (electrons(j) - electrons(l)) / (x(j) - x(l));
            derivatives.curvature += ratio * w(j, l) * w(j, l);
            d(j, l) = ratio * w(j, l);
        }
    // The phase's own first order, 2 k s P, and the orbitals' (the sum over pairs).
    Eigen::MatrixXd cd = c * d;
    for (std::size_t b = 0; b < system.bonds.size(); ++b) {
        const PiBond& bond = system.bonds[b];
        int p = bond.first - 1, q = bond.second - 1;
        derivatives.currents.push_back(2 * bond.k * (phase[b] * result.bonds[b].order + cd.row(q).dot(c.row(p))));
    }
    return derivatives;
}

// Benzene's hexagon of unit bonds, its atoms counterclockwise, and its derivatives.
FieldDerivatives benzeneDerivatives() {
    PiSystem benzene;
    std::vector<PlanePoint> places;
    for (int r = 1; r <= 6; ++r) {
        PiAtom& atom = benzene.atoms.emplace_back();
        atom.number = r;
        atom.element = atom.type = "C";
        atom.electrons = 1;
        double angle = std::numbers::pi / 3 * r;
        places.push_back({std::cos(angle), std::sin(angle)});
        PiBond& bond = benzene.bonds.emplace_back();
        bond.first = r;
        bond.second = r % 6 + 1;
    }
    benzene.bonds.back() = {1, 6, 1.0, {}};
    benzene.electrons = 6;
    return fieldDerivatives(benzene, computeHuckel(benzene), places);
}

}  // namespace

LondonResponse londonResponse(const PiSystem& system, const CompoundResult& result, const std::vector<PlanePoint>& places) {
    static const FieldDerivatives benzene = benzeneDerivatives();
    // Benzene's bond 1 -> 2 runs counterclockwise, against its diatropic current: its J is -1 unit.
    const double unit = -benzene.currents.front();
    FieldDerivatives derivatives = fieldDerivatives(system, result, places);
    LondonResponse response;
    response.susceptibility = derivatives.curvature / benzene.curvature;
    for (double current : derivatives.currents) response.bondCurrents.push_back(current / unit);
    return response;
}

}  // namespace pimol
