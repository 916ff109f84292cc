/*
 * pimol's own Hueckel calculation: the matrix of the pi system, its
 * eigenvalues and eigenvectors in double precision (linear_algebra.h), the
 * occupation rule of occupation.h, the echelon basis of results/orbital_basis.h, and
 * the indices computed from them.
 *
 * The solver returns the eigenvalues in ascending order, which is the order of
 * the orbitals here: orbital 1 is the most bonding.
 */
#include "pimol/engine/huckel.h"

#include <cmath>
#include <numbers>

#include "pimol/common/refusal.h"
#include "pimol/engine/linear_algebra.h"
#include "pimol/engine/occupation.h"

namespace pimol {

namespace {

// The largest sum of pi bond orders a carbon can reach, sqrt(3) (trimethylenemethane's centre);
// pinet keeps it as 1.732, calc exactly.
constexpr double MAX_BOND_ORDER_SUM = std::numbers::sqrt3;

// A free valence this close to zero is zero: the bond orders of trimethylenemethane's centre sum
// to sqrt(3) but for their last bits. No carbon's can be truly negative: with at most three pi
// neighbours s, (sum_s p_rs)^2 <= 3 sum_s p_rs^2 <= 3 ((P^2)_rr - q_r^2) <= 3 (2 q_r - q_r^2) <= 3,
// since every occupation is at most 2 and so P^2 <= 2P.
constexpr double FREE_VALENCE_ROUNDING = 1e-12;

// A parameter that is not finite would make every energy and coefficient NaN, and every total
// and index after them; the tables refuse one as they are read, and no other way in may pass one.
void refuseNonFinite(const PiSystem& system) {
    for (const PiAtom& atom : system.atoms)
        if (!std::isfinite(atom.h))
            throw Refusal(system.name, "the h of pi atom " + std::to_string(atom.number) +
                                           " is not a finite number; its matrix cannot be diagonalised");
    for (const PiBond& bond : system.bonds)
        if (!std::isfinite(bond.k))
            throw Refusal(system.name, "the k of the bond of pi atoms " + std::to_string(bond.first) + " and " +
                                           std::to_string(bond.second) +
                                           " is not a finite number; its matrix cannot be diagonalised");
}

// -h_r on the diagonal and -k_rs for each bond: eigenvalue x is E = alpha + x |beta|. Every
// diagonalisation starts here, so the refusal of a value that is not finite stands here too.
Eigen::MatrixXd huckelMatrix(const PiSystem& system) {
    refuseNonFinite(system);
    int n = static_cast<int>(system.atoms.size());
    Eigen::MatrixXd matrix = Eigen::MatrixXd::Zero(n, n);
    for (const PiAtom& atom : system.atoms) matrix(atom.number - 1, atom.number - 1) = -atom.h;
    for (const PiBond& bond : system.bonds) {
        matrix(bond.first - 1, bond.second - 1) = -bond.k;
        matrix(bond.second - 1, bond.first - 1) = -bond.k;
    }
    return matrix;
}

// How many of the lowest orbitals hold electrons: whole levels, a partly filled one sharing its
// electrons among all its orbitals.
Eigen::Index orbitalsHoldingElectrons(const Eigen::VectorXd& energies, int electrons) {
    std::vector<double> ascending(energies.begin(), energies.end());
    Occupation occupation = occupy(levelsOf(ascending, DEGENERACY_TOLERANCE), electrons);
    Eigen::Index count = 0;
    while (count < energies.size() && occupation.electrons[count] > 0.0) ++count;
    return count;
}

WantedVectors vectorsFor(Coefficients coefficients, int electrons) {
    if (coefficients == Coefficients::all) return ALL_VECTORS;
    return {true, [electrons](const Eigen::VectorXd& energies) { return orbitalsHoldingElectrons(energies, electrons); }};
}

// The orbitals, each with its column of `coefficients` where it has one, and none beyond.
std::vector<OrbitalResult> orbitalsOf(const Eigen::VectorXd& energies, const Eigen::MatrixXd& coefficients,
                                    const Occupation& occupation) {
    std::vector<OrbitalResult> orbitals;
    for (int i = 0; i < energies.size(); ++i) {
        orbitals.push_back({i + 1, energies(i), occupation.electrons[i], occupation.unpaired[i], {}});
        if (i < coefficients.cols()) orbitals.back().coefficients.assign(coefficients.col(i).begin(), coefficients.col(i).end());
    }
    return orbitals;
}

// sum_i w_i c_ir c_is over the orbitals i, for weights w (the occupations, or their unpaired parts).
// An orbital of weight 0 adds nothing (an exact zero, so the sum is the same bits without it),
// and may have no coefficients.
double weightedProduct(const std::vector<OrbitalResult>& orbitals, double OrbitalResult::*weight, int r, int s) {
    double sum = 0.0;
    for (const OrbitalResult& orbital : orbitals)
        if (orbital.*weight != 0.0) sum += orbital.*weight * orbital.coefficients[r] * orbital.coefficients[s];
    return sum;
}

std::vector<BondResult> bondsOf(const PiSystem& system, const std::vector<OrbitalResult>& orbitals) {
    std::vector<BondResult> bonds;
    for (const PiBond& bond : system.bonds)
        bonds.push_back({bond.first, bond.second, bond.k,
                         weightedProduct(orbitals, &OrbitalResult::occupation, bond.first - 1, bond.second - 1),
                         bond.source});
    return bonds;
}

// F_r = sqrt(3) - sum of the orders of r's bonds, for carbon only: the reference is carbon's.
std::optional<double> freeValence(const PiAtom& atom, const std::vector<BondResult>& bonds) {
    if (atom.element != "C") return std::nullopt;
    double sum = 0.0;
    for (const BondResult& bond : bonds)
        if (bond.first == atom.number || bond.second == atom.number) sum += bond.order;
    double free = MAX_BOND_ORDER_SUM - sum;
    return std::abs(free) < FREE_VALENCE_ROUNDING ? 0.0 : free;
}

std::vector<AtomResult> atomsOf(const PiSystem& system, const std::vector<OrbitalResult>& orbitals,
                              const std::vector<BondResult>& bonds) {
    std::vector<AtomResult> atoms;
    for (const PiAtom& atom : system.atoms) {
        int r = atom.number - 1;
        double density = weightedProduct(orbitals, &OrbitalResult::occupation, r, r);
        atoms.push_back({.number = atom.number,
                         .inputAtom = atom.inputAtom,
                         .element = atom.element,
                         .type = atom.type,
                         .electrons = atom.electrons,
                         .formalCharge = atom.formalCharge,
                         .h = atom.h,
                         .source = atom.source,
                         .density = density,
                         .netCharge = atom.electrons + atom.formalCharge - density,
                         .freeValence = freeValence(atom, bonds),
                         .spinDensity = weightedProduct(orbitals, &OrbitalResult::unpaired, r, r),
                         .pinetCharge = std::nullopt});
    }
    return atoms;
}

std::vector<PartlyFilledLevel> warningsOf(const Occupation& occupation, const Eigen::VectorXd& energies) {
    std::vector<PartlyFilledLevel> warnings;
    for (const EnergyLevel& level : occupation.partlyFilled)
        warnings.push_back({energies(level.first), level.size, occupation.electrons[level.first] * level.size});
    return warnings;
}

}  // namespace

void refuseBeyondCalc(const PiSystem& system) {
    int atoms = static_cast<int>(system.atoms.size());
    if (atoms > MAX_CALC_PI_ATOMS)
        throw Refusal(system.name, "the pi system has " + std::to_string(atoms) + " atoms; calc takes at most " +
                                       std::to_string(MAX_CALC_PI_ATOMS) + ", whose matrices fill some gigabytes");
}

CompoundResult computeHuckel(const PiSystem& system, Coefficients wanted) {
    refuseBeyondCalc(system);
    Spectrum spectrum = solveSpectrum(huckelMatrix(system), vectorsFor(wanted, system.electrons));
    const Eigen::VectorXd& energies = spectrum.values;
    Eigen::MatrixXd& coefficients = spectrum.vectors;
    std::vector<EnergyLevel> levels = levelsOf(std::vector<double>(energies.begin(), energies.end()), DEGENERACY_TOLERANCE);
    chooseEchelonBasis(coefficients, levels);
    Occupation occupation = occupy(levels, system.electrons);

    CompoundResult result;
    result.electrons = system.electrons;
    for (const PiAtom& atom : system.atoms) result.charge += atom.formalCharge;
    result.orbitals = orbitalsOf(energies, coefficients, occupation);
    for (const OrbitalResult& orbital : result.orbitals) result.totalPiEnergy += orbital.occupation * orbital.energy;
    result.multiplicity = occupation.unpairedElectrons + 1;
    result.bonds = bondsOf(system, result.orbitals);
    result.atoms = atomsOf(system, result.orbitals, result.bonds);
    result.partlyFilledLevels = warningsOf(occupation, energies);
    return result;
}

std::vector<double> orbitalEnergies(const PiSystem& system) {
    Eigen::VectorXd energies = solveSpectrum(huckelMatrix(system), NO_VECTORS).values;
    return std::vector<double>(energies.begin(), energies.end());
}

}  // namespace pimol
