/*
 * The results of a run of molecules read by structure: the transcript pinet
 * wrote, read back, and drawn with each input molecule's own depiction and
 * atom labels (heteroatoms included) rather than from the connectivity.
 */
#pragma once

#include <string>
#include <vector>

#include "pimol/molecule/molecule_input.h"
#include "pimol/molecule/pi_system.h"
#include "pimol/commands/results_output.h"

namespace pimol {

// The views of the run's molecules, one for each pi system, in the run's order;
// laid out for drawing only when `drawn`, so that a molecule too large to
// draw still gives its JSON.
std::vector<MoleculeView> runViews(const std::vector<Molecule>& molecules, const std::vector<PiSystem>& systems,
                                   bool drawn);

// Reads `transcript` and writes the outputs named; returns 0, or EXIT_REFUSED
// after a message on standard error.
int writeRunResults(const std::string& transcript, const std::vector<Molecule>& molecules,
                    const std::vector<PiSystem>& systems, const ResultsOutputs& outputs);

}  // namespace pimol
