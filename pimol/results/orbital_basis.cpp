/*
 * The echelon basis of each level, built from plane (Givens) rotations of the
 * level's columns; see orbital_basis.h for the rule. Rotations keep the
 * columns orthonormal and their span the level's; the clear-cut that follows
 * changes no coefficient by more than `clear`.
 */
#include "pimol/results/orbital_basis.h"

#include <cmath>

namespace pimol {

namespace {

// Rotates columns p and q so that row `atom` of q becomes 0 and that of p becomes
// r = hypot(a_p, a_q) >= 0:
//   p' =  c p + s q,   q' = -s p + c q,   c = a_p / r, s = a_q / r.
void rotateInto(CoefficientColumn p, CoefficientColumn q, std::size_t atom) {
    const double r = std::hypot(p[atom], q[atom]);
    if (r == 0.0) return;
    const double c = p[atom] / r, s = q[atom] / r;
    for (std::size_t row = 0; row < p.size(); ++row) {
        const double first = p[row];
        p[row] = c * first + s * q[row];
        q[row] = -s * first + c * q[row];
    }
}

// The coefficients of `atom` in the columns from `from` on, as one length.
double lengthAt(std::span<const CoefficientColumn> level, std::size_t atom, std::size_t from) {
    double sum = 0.0;
    for (std::size_t k = from; k < level.size(); ++k) sum += level[k][atom] * level[k][atom];
    return std::sqrt(sum);
}

}  // namespace

void chooseEchelonBasis(std::span<const CoefficientColumn> level, double clear) {
    if (level.empty()) return;
    const std::size_t atoms = level.front().size();
    std::size_t pivot = 0;
    for (std::size_t atom = 0; atom < atoms && pivot < level.size(); ++atom) {
        if (lengthAt(level, atom, pivot) <= clear) continue;
        for (std::size_t other = pivot + 1; other < level.size(); ++other) rotateInto(level[pivot], level[other], atom);
        // With a single column left no rotation ran: its sign alone makes the pivot positive.
        if (level[pivot][atom] < 0.0)
            for (double& c : level[pivot]) c = -c;
        ++pivot;
    }
    if (level.size() > 1)
        for (CoefficientColumn column : level)
            for (double& c : column)
                if (std::abs(c) <= clear) c = 0.0;
}

void chooseDegenerateBasis(std::vector<OrbitalResult>& orbitals, const Decimals& decimals) {
    std::vector<double> energies;
    for (const OrbitalResult& orbital : orbitals) energies.push_back(orbital.energy);
    for (const EnergyLevel& level : levelsOf(energies, decimals.levelTolerance)) {
        if (level.size == 1) continue;
        std::vector<CoefficientColumn> columns;
        for (int k = level.first; k < level.first + level.size; ++k) columns.emplace_back(orbitals[k].coefficients);
        bool whole = true;
        for (CoefficientColumn column : columns) whole = whole && column.size() == columns.front().size() && !column.empty();
        if (whole) chooseEchelonBasis(columns, decimals.clearCoefficient);
    }
}

}  // namespace pimol
