/*
 * The occupation rule of pimol's own calculation: which orbitals hold how many
 * electrons, and how many of those are unpaired.
 *
 * Orbitals fill by the aufbau rule, lowest energy first. Orbitals whose
 * energies lie within DEGENERACY_TOLERANCE of their neighbour in the ordered
 * list form one level. A level the remaining electrons cannot fill shares them
 * equally among its orbitals; its unpaired electrons follow Hund's rule (as
 * many as the level can hold singly) and are spread evenly over it as well.
 * Every other orbital holds 2 or 0 electrons. At most one level is partly
 * filled, so the count of unpaired electrons is that level's.
 */
#pragma once

#include <string>
#include <vector>

#include "pimol/results/levels.h"

namespace pimol {

struct Occupation {
    std::vector<double> electrons;  // per orbital, 0 to 2
    std::vector<double> unpaired;   // per orbital, the unpaired part of `electrons`
    int unpairedElectrons = 0;      // in the whole molecule
    std::vector<EnergyLevel> partlyFilled;  // levels of more than one orbital left partly filled
};

// The rule in one sentence, as the report and the JSON state it.
std::string occupationRule();

// Fills `levels` (ascending, covering every orbital) with `electrons`, at most two per orbital.
Occupation occupy(const std::vector<EnergyLevel>& levels, int electrons);

}  // namespace pimol
