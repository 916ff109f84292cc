/*
 * The localised reference of the delocalisation energy: the pi energy the
 * molecule would have if its electrons stayed in the double bonds and on the
 * atoms of its most stable Kekule structure.
 *
 * A localised structure is a matching of the pi graph (each atom in at most
 * one of its bonds). Each matched pair r=s, a double bond, is a two-atom
 * Hueckel problem of its own with the molecule's h_r, h_s and k_rs, whose
 * levels are
 *     x = -(h_r + h_s)/2 -+ sqrt(((h_r - h_s)/2)^2 + k_rs^2)
 * (bonding, antibonding); each unmatched atom keeps its own level x = -h_r.
 * Every level holds two electrons, and the molecule's electrons fill the
 * levels by the aufbau rule, whatever atoms they came from. E_ref is the
 * lowest such energy over all matchings, in |beta|, in the sign of huckel.h
 * (negative for bonding): ethylene -2, benzene -6, benzene's radical anion
 * -5 (three C=C and the seventh electron in an antibonding level), C60 -60.
 * It depends on the pi system alone, so any Kekule form or aromatic SMILES
 * of a molecule gives the same.
 */
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "pimol/molecule/pi_system.h"

namespace pimol {

// Where the matching alone does not decide the most stable structure (an open shell or ion
// with heteroatoms, where moving an electron between two structures' levels changes which is
// lower), the structures are searched, each branch bounded by the matching. The search stops
// when its matchings have taken this much work, counted for each as the square of the atoms it
// matches and 1,000 for its setting up (about its time in units of 2.5 ns): some seconds, a
// few hundred thousand branches of a molecule of 60 pi atoms, a hundred of one of 4,000.
// Beyond it the reference is not given.
inline constexpr double MAX_REFERENCE_SEARCH_WORK = 1.2e9;

struct ReferenceEnergy {
    std::optional<double> energy;  // E_ref in |beta|, absent when none was found
    std::string reason;            // why it is absent
    std::vector<std::pair<int, int>> doubleBonds;  // the structure's matched pairs (pi-atom numbers, first < second)
};

// E_ref of `system`, and the structure that gives it; a search stops after `searchWork`.
ReferenceEnergy localizedReferenceEnergy(const PiSystem& system, double searchWork = MAX_REFERENCE_SEARCH_WORK);

}  // namespace pimol
