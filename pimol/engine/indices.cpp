/*
 * The indices of indices.h, each from the orbitals and occupations of a calc
 * result. The frontier levels follow the occupation rule's levels: a level is
 * full when each of its orbitals holds two electrons, empty when none holds
 * any, and partly filled otherwise (at most one is, in an open shell).
 */
#include "pimol/engine/indices.h"

#include <Eigen/Dense>

#include <cmath>

#include "pimol/common/failure_reason.h"
#include "pimol/engine/engine_threads.h"
#include "pimol/engine/occupation.h"
#include "pimol/engine/polarizability.h"
#include "pimol/engine/residual_levels.h"

namespace pimol {

namespace {

// The frontier levels of levels.h, each absent one with its reason.
void findFrontier(const CompoundResult& result, HuckelIndices& indices) {
    Frontier frontier = frontierOf(result);
    indices.homo = frontier.homo;
    indices.somo = frontier.somo;
    indices.lumo = frontier.lumo;
    indices.gap = frontier.gap;
    if (!indices.homo) indices.undefined.push_back({HOMO_NAME, "no orbital holds electrons"});
    if (!indices.somo) indices.undefined.push_back({SOMO_NAME, "a closed shell: no level is partly filled"});
    if (!indices.lumo) indices.undefined.push_back({LUMO_NAME, "no orbital is empty"});
}

std::string openShell(const CompoundResult& result) {
    return "an open shell (multiplicity " + std::to_string(result.multiplicity) + ")";
}

// The coefficients of the orbitals `wanted` picks, one column each, and their energies.
OrbitalColumns columnsOf(const CompoundResult& result, bool (*wanted)(const OrbitalResult&)) {
    std::vector<const OrbitalResult*> picked;
    for (const OrbitalResult& orbital : result.orbitals)
        if (wanted(orbital)) picked.push_back(&orbital);
    OrbitalColumns columns{Eigen::MatrixXd(result.atoms.size(), picked.size()), Eigen::VectorXd(picked.size())};
    for (std::size_t j = 0; j < picked.size(); ++j) {
        columns.coefficients.col(j) = Eigen::Map<const Eigen::VectorXd>(picked[j]->coefficients.data(), result.atoms.size());
        columns.energies(j) = picked[j]->energy;
    }
    return columns;
}

// pi_rs = 4 sum_i(occupied) sum_j(virtual) c_ir c_is c_jr c_js / (x_j - x_i): the change of
// atom r's pi-electron density per unit rise of h_s (alpha_s = alpha + h_s beta made more
// negative), in 1/|beta|. x_j - x_i > 0, so pi_rr > 0. polarizability.h computes it.
std::vector<std::vector<double>> polarizabilities(const CompoundResult& result) {
    Eigen::MatrixXd pi = polarizabilityMatrix(columnsOf(result, isFullOrbital), columnsOf(result, isEmptyOrbital));
    std::vector<std::vector<double>> rows(pi.rows());
    for (Eigen::Index r = 0; r < pi.rows(); ++r) rows[r].assign(pi.row(r).begin(), pi.row(r).end());
    return rows;
}

// sum over the level's orbitals of c_ir^2, per atom r.
std::vector<double> levelDensity(const CompoundResult& result, const FrontierLevel& level) {
    std::vector<double> density(result.atoms.size(), 0.0);
    for (int number : level.orbitals) {
        const std::vector<double>& c = result.orbitals[number - 1].coefficients;
        for (std::size_t r = 0; r < c.size(); ++r) density[r] += c[r] * c[r];
    }
    return density;
}

// E_pi = sum_i n_i x_i of `electrons` in orbitals of these energies, filled by calc's occupation rule.
double piEnergy(const std::vector<double>& energies, int electrons) {
    Occupation occupation = occupy(levelsOf(energies, DEGENERACY_TOLERANCE), electrons);
    double energy = 0.0;
    for (std::size_t i = 0; i < energies.size(); ++i) energy += occupation.electrons[i] * energies[i];
    return energy;
}

bool canHold(int orbitals, int electrons) { return electrons >= 0 && electrons <= ELECTRONS_PER_ORBITAL * orbitals; }

// The residuals of a system this large are shared among the engine's threads; below it they
// take a few milliseconds in all (3 ms at 100 atoms), less than starting the threads.
constexpr int PARALLEL_RESIDUALS_FROM = 128;

// The reason an index of this cost is not computed for a system beyond `bound`.
std::string tooLarge(const PiSystem& system, int bound, std::string_view cost) {
    return "not computed for " + std::to_string(system.atoms.size()) + " pi atoms: beyond " + std::to_string(bound) +
           " its cost, of order " + std::string(cost) + ", takes minutes";
}

// Runs the computation of one index. An exception from it (the memory running
// out) leaves that index absent with the reason, `clear` undoing what it had begun, and the
// molecule's other indices are computed as before.
template <typename Compute, typename Clear>
void guarded(HuckelIndices& indices, std::string_view index, Compute compute, Clear clear) {
    try {
        compute();
    } catch (const std::exception& error) {
        clear();
        indices.undefined.push_back({index, failureReason(error)});
    }
}

bool within(const PiSystem& system, int bound) { return static_cast<int>(system.atoms.size()) <= bound; }

void findLocalization(const PiSystem& system, const CompoundResult& result, HuckelIndices& indices) {
    if (!within(system, MAX_LOCALIZATION_PI_ATOMS)) {
        indices.localization.assign(system.atoms.size(), std::nullopt);
        indices.undefined.push_back({LOCALIZATION_NAME, tooLarge(system, MAX_LOCALIZATION_PI_ATOMS, "N^3")});
        return;
    }
    int n = system.electrons;
    int residualOrbitals = static_cast<int>(system.atoms.size()) - 1;
    // The whole system's spectrum, from which every residual's comes (residual_levels.h).
    Eigen::VectorXd energies(result.orbitals.size());
    Eigen::MatrixXd squares(system.atoms.size(), result.orbitals.size());  // c_jr^2, one row an atom r
    for (std::size_t j = 0; j < result.orbitals.size(); ++j) {
        energies(j) = result.orbitals[j].energy;
        squares.col(j) = Eigen::Map<const Eigen::VectorXd>(result.orbitals[j].coefficients.data(), system.atoms.size())
                             .array()
                             .square();
    }
    std::vector<int> carbons;
    for (const PiAtom& atom : system.atoms)
        if (atom.element == "C") carbons.push_back(atom.number - 1);
    indices.localization.assign(system.atoms.size(), std::nullopt);
    // Every attack fills the residual's k lowest orbitals at least: their sum comes from one
    // contour integral for all atoms at once (residual_levels.h), and only the roots from
    // y_k-1 on are searched, y_k-1 to see that the k lowest are whole levels. Where they are
    // not, or the sum's error estimate is too large, every root is searched as before.
    int k = std::max(0, (n - 2) / 2);
    std::optional<ResidualSums> sums;
    if (k >= 1 && k < static_cast<int>(energies.size())) sums = lowestResidualSums(energies, squares, k);
    auto localizationsOf = [&](const std::vector<double>& frontier, int filled, double filledSum) {
        auto energy = [&](int electrons) -> std::optional<double> {
            if (!canHold(residualOrbitals, electrons)) return std::nullopt;
            return ELECTRONS_PER_ORBITAL * filledSum + piEnergy(frontier, electrons - ELECTRONS_PER_ORBITAL * filled) -
                   result.totalPiEnergy;
        };
        return Localization{energy(n - 2), energy(n), energy(n - 1)};
    };
    auto localize = [&](int c) {
        int r = carbons[c];
        Eigen::VectorXd weights = squares.row(r).transpose();
        // The nucleophile's n electrons need the most orbitals, and each attack's fit in those.
        if (sums && sums->errors(r) <= TRUSTED_SUM_ESTIMATE) {
            std::vector<double> from = residualEnergiesFrom(energies, weights, k - 1, (n + 1) / 2, DEGENERACY_TOLERANCE);
            if (from.size() >= 2 && from[1] - from[0] > DEGENERACY_TOLERANCE) {
                indices.localization[r] =
                    localizationsOf(std::vector<double>(from.begin() + 1, from.end()), k, sums->sums(r));
                return;
            }
        }
        indices.localization[r] =
            localizationsOf(lowestResidualEnergies(energies, weights, (n + 1) / 2, DEGENERACY_TOLERANCE), 0, 0.0);
    };
    int count = static_cast<int>(carbons.size());
    if (static_cast<int>(system.atoms.size()) >= PARALLEL_RESIDUALS_FROM)
        parallelFor(count, localize);
    else
        for (int c = 0; c < count; ++c) localize(c);
    // The same counts hold for every carbon's residual, so one reason serves them all.
    struct Attack {
        const char* name;
        int electrons;
    };
    std::string reason;
    for (Attack attack : {Attack{"electrophilic", n - 2}, Attack{"nucleophilic", n}, Attack{"radical", n - 1}})
        if (!canHold(residualOrbitals, attack.electrons))
            reason += std::string(reason.empty() ? "" : "; ") + attack.name + ": the residual's " +
                      std::to_string(residualOrbitals) + " orbitals cannot hold " + std::to_string(attack.electrons) +
                      " electrons";
    if (!reason.empty()) indices.undefined.push_back({LOCALIZATION_NAME, reason});
}

}  // namespace

HuckelIndices computeIndices(const PiSystem& system, const CompoundResult& result, const ReferenceEnergy& reference) {
    HuckelIndices indices;
    if (reference.energy)
        indices.delocalizationEnergy = *reference.energy - result.totalPiEnergy;
    else
        indices.undefined.push_back({DELOCALIZATION_ENERGY_NAME, reference.reason});

    findFrontier(result, indices);
    if (!indices.gap)
        indices.undefined.push_back({GAP_NAME, indices.homo ? "no LUMO" : "no HOMO"});
    if (indices.somo)
        indices.undefined.push_back({POLARIZABILITY_NAME, "defined for closed shells only; this is " + openShell(result)});
    else if (!within(system, MAX_POLARIZABILITY_PI_ATOMS))
        indices.undefined.push_back({POLARIZABILITY_NAME, tooLarge(system, MAX_POLARIZABILITY_PI_ATOMS, "N^3")});
    else if (indices.homo && indices.lumo)
        guarded(
            indices, POLARIZABILITY_NAME, [&] { indices.polarizability = polarizabilities(result); },
            [&] { indices.polarizability.reset(); });
    else
        indices.undefined.push_back({POLARIZABILITY_NAME, indices.homo ? "no LUMO" : "no HOMO"});

    if (indices.homo) indices.homoDensity = levelDensity(result, *indices.homo);
    else indices.undefined.push_back({HOMO_DENSITY_NAME, "no HOMO"});
    if (indices.lumo) indices.lumoDensity = levelDensity(result, *indices.lumo);
    else indices.undefined.push_back({LUMO_DENSITY_NAME, "no LUMO"});

    guarded(
        indices, LOCALIZATION_NAME, [&] { findLocalization(system, result, indices); },
        [&] { indices.localization.assign(system.atoms.size(), std::nullopt); });
    return indices;
}

HuckelIndices computeMoleculeIndices(const PiSystem& system, const CompoundResult& result) {
    ReferenceEnergy reference;
    try {
        reference = localizedReferenceEnergy(system);
    } catch (const std::exception& error) {
        reference = {std::nullopt, "the localised reference: " + failureReason(error), {}};
    }
    return computeIndices(system, result, reference);
}

}  // namespace pimol
