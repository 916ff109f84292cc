/*
 * Pictures of a run from its own molecules: the positions come from the
 * molecule's coordinates (or RDKit's depiction of it, the same one its
 * numbered drawing uses), the labels from its elements, and the drawing of the
 * molecule is the numbered one of `pimol draw`.
 */
#include "pimol/commands/run_results.h"

#include <iostream>

#include "pimol/commands/stop_note.h"
#include "pimol/common/messages.h"

namespace pimol {

namespace {

// The place of pi system `s` among its molecule's, from 0, and whether the molecule has several.
std::pair<std::size_t, bool> placeInMolecule(const PreparedMolecules& prepared, std::size_t s) {
    std::size_t first = s, end = s + 1;
    while (first > 0 && prepared.moleculeOf[first - 1] == prepared.moleculeOf[s]) --first;
    while (end < prepared.moleculeOf.size() && prepared.moleculeOf[end] == prepared.moleculeOf[s]) ++end;
    return {s - first, end - first > 1};
}

}  // namespace

std::vector<MoleculeView> runViews(const PreparedMolecules& prepared, bool drawn) {
    std::vector<MoleculeView> views;
    for (std::size_t s = 0; s < prepared.systems.size(); ++s) {
        const Molecule& molecule = prepared.molecules[prepared.moleculeOf[s]];
        int number = static_cast<int>(prepared.moleculeOf[s] + 1);
        views.push_back(moleculeView(*molecule.graph, prepared.systems[s], number, molecule.shownName(), drawn));
        views.back().givenSmiles = molecule.smiles;
        if (auto [place, several] = placeInMolecule(prepared, s); several)
            showPiSystem(views.back(), place, prepared.systems[s].label);
    }
    return views;
}

std::vector<GivenMolecule> runMolecules(const PreparedMolecules& prepared) {
    std::vector<GivenMolecule> given;
    for (std::size_t s = 0; s < prepared.systems.size(); ++s) {
        const Molecule& molecule = prepared.molecules[prepared.moleculeOf[s]];
        given.push_back({.name = molecule.shownName(),
                         .smiles = molecule.smiles,
                         .label = prepared.systems[s].label,
                         .molecule = static_cast<int>(prepared.moleculeOf[s] + 1)});
    }
    return given;
}

int writeRunResults(const std::string& transcript, const PreparedMolecules& prepared, const ResultsOutputs& outputs) {
    Transcript results;
    try {
        results = readTranscript(transcript);
    } catch (const TranscriptRefused& refused) {
        reportMessage(std::string("pinet's transcript does not read: ") + refused.what());
        return EXIT_REFUSED;
    }
    noteStop(results);
    return writeResults(results, runViews(prepared, outputs.anyPictures()), runMolecules(prepared), outputs, "pimol run");
}

}  // namespace pimol
