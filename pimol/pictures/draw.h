/*
 * A picture of a molecule as RDKit depicts it, for reading pinet's report: each
 * pi atom labelled with the number pinet reports it under, and the atoms and
 * bonds outside the pi system drawn faded.
 */
#pragma once

#include <GraphMol/ROMol.h>

#include <string>

#include "pimol/molecule/pi_system.h"

namespace pimol {

// The drawing as an SVG file of its own; `molecule` is the one `system` was perceived on.
std::string drawPiSystem(const RDKit::ROMol& molecule, const PiSystem& system);

// The drawings of a molecule's several pi systems side by side in one SVG file, each under its
// title (`titles[s]`, "pi system 2 (perpendicular)") and numbered as pinet reports that system.
std::string drawPiSystems(const RDKit::ROMol& molecule, const std::vector<PiSystem>& systems,
                          const std::vector<std::string>& titles);

}  // namespace pimol
