/*
 * The aromaticity of a compound as its result holds it (aromaticity/
 * aromaticity.h computes it): the topological resonance energy (TRE, %TRE),
 * the circuits with their resonance energies A_r, ring currents and areas,
 * the magnetic resonance energy MRE = sum A_r, London's susceptibility, and
 * for each bond its topological and magnetic bond resonance energies and its
 * current.
 *
 * Every energy is in |beta|, positive where the circuits stabilise
 * (aromatic), negative where they destabilise (antiaromatic): benzene's TRE
 * 0.2726 (3.528 %), A = MRE = 0.2222. Currents are in units of benzene's ring
 * current and susceptibilities relative to benzene's, positive diatropic
 * (clockwise with the field pointing at the viewer, as benzene's); areas in
 * units of benzene's ring. A value that cannot be given is absent, and
 * `undefined` says why, under its JSON name (null_reasons.h).
 */
#pragma once

#include <optional>
#include <vector>

#include "pimol/results/null_reasons.h"

namespace pimol {

struct AromaticCircuit {
    std::vector<int> atoms;          // pi-atom numbers, in ring order (clockwise where the places are known)
    double resonanceEnergy = 0;      // A_r in |beta|
    std::optional<double> current;   // I_r = A_r S_r / (A_benzene S_benzene), benzene's ring current 1
    std::optional<double> area;      // S_r / S_benzene
};

struct BondAromaticity {
    std::optional<double> topological;  // BRE: E with the bond's phase turned a quarter round, less E_pi
    std::optional<double> magnetic;     // the sum of A_r over the circuits through the bond
    std::optional<double> current;      // from the bond's first atom to its second, benzene's 1
};

struct Aromaticity {
    std::optional<double> topologicalResonanceEnergy;         // TRE = E_ref - E_pi
    std::optional<double> percentTopologicalResonanceEnergy;  // 100 TRE / |E_ref|
    std::optional<double> magneticResonanceEnergy;            // sum of A_r
    std::optional<double> susceptibility;                     // relative to benzene's
    std::optional<std::vector<AromaticCircuit>> circuits;     // by size, then by atoms
    std::vector<BondAromaticity> bonds;                       // one per bond of the pi system
    std::vector<UndefinedIndex> undefined;                    // why each absent value is absent
};

}  // namespace pimol
