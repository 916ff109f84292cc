/*
 * The localised reference of the delocalisation energy: the pi energy the
 * molecule would have if its electrons stayed where its most stable Kekule
 * structure puts them.
 *
 * In one structure, each double bond between pi atoms r and s is a two-atom
 * Hueckel problem of its own with the molecule's h_r, h_s and k_rs: its two
 * electrons sit in the bonding root
 *     x = -(h_r + h_s)/2 - sqrt(((h_r - h_s)/2)^2 + k_rs^2),
 * and every other pi atom keeps its electrons (two for a lone pair, one for an
 * unpaired electron, none for an empty orbital) at x = -h_r. E_ref is the
 * lowest sum over the Kekule structures, in |beta|, in the sign of huckel.h
 * (negative for bonding). Ethylene's is -2, benzene's -6.
 */
#pragma once

#include <optional>
#include <string>

#include "pimol/molecule/molecule_graph.h"
#include "pimol/molecule/pi_system.h"

namespace pimol {

// The search of Kekule structures stops after this many steps (some milliseconds): a system
// with more structures than that, say twenty rings in a chain, has no reference.
inline constexpr long MAX_KEKULE_SEARCH_STEPS = 1000000;

struct ReferenceEnergy {
    std::optional<double> energy;  // E_ref in |beta|, absent when none was found
    std::string reason;            // why it is absent
};

// E_ref of `system`, perceived from `molecule`: taken from the molecule's Kekule orders
// (RDKit's Kekule form) when every h is 0 and every k 1 (all its Kekule structures then give the same sum), else the
// lowest over the Kekule structures of the pi system with its charges, lone pairs and radical
// centres where the molecule has them: each atom that gives one electron double-bonded to a
// neighbour that gives one, or unpaired, with as few unpaired as any structure allows.
ReferenceEnergy localizedReferenceEnergy(const MoleculeGraph& molecule, const PiSystem& system);

}  // namespace pimol
