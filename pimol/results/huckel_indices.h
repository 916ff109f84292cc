/*
 * The classical Hueckel indices of a compound as its result holds them
 * (engine/indices.h computes them): the delocalisation energy, the frontier
 * levels and their gap, the atom-atom polarisabilities, Wheland's
 * localisation energies and the frontier densities, in units of |beta|. An
 * index that does not exist for the molecule is absent (nullopt, or an empty
 * vector), and `undefined` then says why, under the index's JSON name
 * (null_reasons.h).
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pimol/results/null_reasons.h"

namespace pimol {

// One level at the frontier: its orbitals (several for a degenerate level) and their energy.
struct FrontierLevel {
    std::vector<int> orbitals;  // orbital numbers, 1 = lowest
    double energy = 0;          // x in E = alpha + x |beta|, of its first orbital
};

// Wheland's localisation energies of one carbon r: E_pi(the residual without r) - E_pi(molecule),
// in |beta|, positive for a cost. The residual keeps n - 2 electrons for an electrophile (r takes
// two into its new sigma bond), n for a nucleophile (it brings two, r's p orbital keeps none of
// them) and n - 1 for a radical. Absent where the residual cannot hold that many electrons.
struct Localization {
    std::optional<double> electrophilic;
    std::optional<double> nucleophilic;
    std::optional<double> radical;
};

struct HuckelIndices {
    std::optional<double> delocalizationEnergy;  // E_ref - E_pi; positive where delocalisation stabilises
    std::optional<FrontierLevel> homo;           // the highest level holding electrons (an open shell's SOMO)
    std::optional<FrontierLevel> somo;           // the partly filled level of an open shell
    std::optional<FrontierLevel> lumo;           // the lowest empty level
    std::optional<double> gap;                   // E(LUMO) - E(HOMO), positive
    // pi_rs = dq_r/dh_s in 1/|beta|, N x N, atom 1 first; closed shells with a HOMO and a LUMO only.
    std::optional<std::vector<std::vector<double>>> polarizability;
    std::vector<std::optional<Localization>> localization;  // one per pi atom, carbon only
    std::vector<double> homoDensity;  // one per pi atom: sum over the HOMO level of c_ir^2; empty without one
    std::vector<double> lumoDensity;  // the same over the LUMO level
    std::vector<UndefinedIndex> undefined;  // why each absent index is absent
};

// The reason `index` is absent, or nullptr when it is given.
const std::string* undefinedReason(const HuckelIndices& indices, std::string_view index);

}  // namespace pimol
