/*
 * The views pimol draws with RDKit: a transcript's molecules as skeletons of
 * carbons, and a molecule read by structure laid out by RDKit, its parent
 * compound the same drawing with every pi heteroatom made a carbon.
 */
#include <GraphMol/RWMol.h>

#include "pimol/pictures/picture_input.h"

namespace pimol {

namespace {

// The molecule with every pi heteroatom made a carbon, drawn in the same
// coordinates: what an all-carbon parent compound is.
Depiction carbonParent(const Depiction& depiction) {
    RDKit::RWMol molecule(*depiction.molecule);
    bool changed = false;
    for (unsigned index : depiction.piAtoms) {
        RDKit::Atom* atom = molecule.getAtomWithIdx(index);
        if (atom->getAtomicNum() == 6) continue;
        atom->setAtomicNum(6);
        atom->setFormalCharge(0);
        atom->setNumExplicitHs(0);
        atom->setNoImplicit(true);
        changed = true;
    }
    if (!changed) return depiction;
    molecule.updatePropertyCache(false);
    return depictMolecule(molecule, depiction.piAtoms);
}

}  // namespace

std::vector<MoleculeView> transcriptViews(const PinetResults& run) {
    std::vector<MoleculeView> views;
    for (const PrintedMolecule& molecule : run.molecules) {
        MoleculeView view;
        view.name = "molecule-" + std::to_string(molecule.number);
        view.heading = "molecule " + std::to_string(molecule.number);
        view.depiction = depictConnectivity(molecule.connectivity);
        view.parent = view.depiction;
        views.push_back(std::move(view));
    }
    return views;
}

MoleculeView moleculeView(const RDKit::ROMol& graph, const PiSystem& system, int number, const std::string& givenName,
                          bool laidOut) {
    MoleculeView view = namedView(system, number, givenName);
    if (!laidOut) return view;
    std::vector<unsigned> piAtoms;
    for (const PiAtom& atom : system.atoms) piAtoms.push_back(atom.atomIndex);
    view.depiction = depictMolecule(graph, piAtoms);
    view.parent = carbonParent(view.depiction);
    return view;
}

}  // namespace pimol
