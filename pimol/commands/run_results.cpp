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

std::vector<MoleculeView> runViews(const std::vector<Molecule>& molecules, const std::vector<PiSystem>& systems,
                                   bool drawn) {
    std::vector<MoleculeView> views;
    for (size_t m = 0; m < systems.size(); ++m) {
        views.push_back(moleculeView(*molecules[m].graph, systems[m], static_cast<int>(m + 1), molecules[m].shownName(), drawn));
        views.back().givenSmiles = molecules[m].smiles;
    }
    return views;
}

int writeRunResults(const std::string& transcript, const std::vector<Molecule>& molecules,
                    const std::vector<PiSystem>& systems, const ResultsOutputs& outputs) {
    Transcript results;
    try {
        results = readTranscript(transcript);
    } catch (const TranscriptRefused& refused) {
        reportMessage(std::string("pinet's transcript does not read: ") + refused.what());
        return EXIT_REFUSED;
    }
    noteStop(results);
    return writeResults(results, runViews(molecules, systems, outputs.anyPictures()), outputs, "pimol run");
}

}  // namespace pimol
