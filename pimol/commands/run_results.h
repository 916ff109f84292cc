/*
 * The results of a run of molecules read by structure: the transcript pinet
 * wrote, read back, and drawn with each input molecule's own depiction and
 * atom labels (heteroatoms included) rather than from the connectivity. pinet
 * takes each of a molecule's perpendicular pi systems as a molecule of its
 * own; the JSON joins them into the molecule again, as calc gives it, and the
 * pictures and the page show each pi system, titled by it.
 */
#pragma once

#include <string>
#include <vector>

#include "pimol/commands/molecule_preparation.h"
#include "pimol/commands/results_output.h"

namespace pimol {

// The views of the run's pi systems, one for each pinet molecule, in the run's order; laid
// out for drawing only when `drawn`, so that a molecule too large to draw still gives its JSON.
std::vector<MoleculeView> runViews(const PreparedMolecules& prepared, bool drawn);

// What the run knows of each pinet molecule: its molecule's name, SMILES and place, and its
// pi system's label.
std::vector<GivenMolecule> runMolecules(const PreparedMolecules& prepared);

// Reads `transcript` and writes the outputs named; returns 0, or EXIT_REFUSED
// after a message on standard error.
int writeRunResults(const std::string& transcript, const PreparedMolecules& prepared, const ResultsOutputs& outputs);

}  // namespace pimol
