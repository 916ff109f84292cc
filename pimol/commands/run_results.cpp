/*
 * Pictures of a run from its own molecules: the positions come from the
 * molecule's coordinates (or RDKit's depiction of it, the same one its
 * numbered drawing uses), the labels from its elements, and the drawing of the
 * molecule is the numbered one of `pimol draw`.
 */
#include "pimol/commands/run_results.h"

#include <iostream>

#include "pimol/pictures/draw.h"
#include "pimol/common/messages.h"

namespace pimol {

std::vector<MoleculeView> runViews(const std::vector<Molecule>& molecules, const std::vector<PiSystem>& systems,
                                   bool drawn) {
    std::vector<MoleculeView> views;
    for (size_t m = 0; m < systems.size(); ++m) {
        std::vector<unsigned> piAtoms;
        for (const PiAtom& atom : systems[m].atoms) piAtoms.push_back(atom.atomIndex);
        const RDKit::ROMol& graph = *molecules[m].graph;
        std::vector<PiAtomFacts> atoms;
        for (const PiAtom& atom : systems[m].atoms)
            atoms.push_back({atom.element, atom.type, atom.electrons, atom.formalCharge});
        views.push_back({"molecule-" + std::to_string(m + 1) + "-" + fileNamePart(molecules[m].name), molecules[m].name,
                         drawn ? depictMolecule(graph, piAtoms) : Depiction{},
                         drawn ? drawPiSystem(graph, systems[m]) : "", molecules[m].name,
                         std::move(atoms)});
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
    // JSON alone shows no picture: the drawing module is not even loaded for it.
    return writeResults(results, runViews(molecules, systems, outputs.anyPictures()), outputs, "pimol run");
}

}  // namespace pimol
