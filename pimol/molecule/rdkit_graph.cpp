/*
 * Filling the plain graph from RDKit. The orders are those of RDKit's own
 * Kekule form (MolOps::Kekulize), taken only when the molecule has an aromatic
 * bond, since that form takes a copy of the molecule.
 */
#include "pimol/molecule/rdkit_graph.h"

#include <GraphMol/MolOps.h>
#include <GraphMol/RWMol.h>

#include <memory>

namespace pimol {

namespace {

int kekuleOrder(const RDKit::Bond& bond) {
    switch (bond.getBondType()) {
        case RDKit::Bond::DOUBLE:
            return 2;
        case RDKit::Bond::TRIPLE:
            return 3;
        default:
            return 1;
    }
}

bool isAromatic(const RDKit::Bond& bond) { return bond.getIsAromatic() || bond.getBondType() == RDKit::Bond::AROMATIC; }

// The atoms, and the positions of a 2D conformer.
MoleculeGraph atomsAndPositions(const RDKit::ROMol& molecule) {
    MoleculeGraph graph;
    for (const RDKit::Atom* atom : molecule.atoms()) {
        int inputNumber = 0;
        atom->getPropIfPresent(INPUT_NUMBER_PROPERTY, inputNumber);
        addAtom(graph, {atom->getAtomicNum(), atom->getFormalCharge(), static_cast<int>(atom->getTotalNumHs()),
                        static_cast<int>(atom->getNumRadicalElectrons()), atom->getIsAromatic(), inputNumber});
    }
    if (molecule.getNumConformers() > 0 && !molecule.getConformer().is3D())
        for (const RDGeom::Point3D& at : molecule.getConformer().getPositions()) graph.positions.push_back({at.x, at.y});
    return graph;
}

}  // namespace

MoleculeGraph moleculeGraph(const RDKit::ROMol& molecule) {
    MoleculeGraph graph = atomsAndPositions(molecule);
    std::unique_ptr<RDKit::RWMol> kekule;
    bool anyAromatic = false;
    for (const RDKit::Bond* bond : molecule.bonds()) anyAromatic = anyAromatic || isAromatic(*bond);
    if (anyAromatic) {
        kekule = std::make_unique<RDKit::RWMol>(molecule);
        RDKit::MolOps::Kekulize(*kekule, true);
    }
    const RDKit::ROMol& orders = kekule ? *kekule : molecule;
    for (const RDKit::Bond* bond : molecule.bonds())
        addBond(graph, {bond->getBeginAtomIdx(), bond->getEndAtomIdx(),
                        kekuleOrder(*orders.getBondWithIdx(bond->getIdx())), isAromatic(*bond)});
    return graph;
}

MoleculeGraph layoutGraph(const RDKit::ROMol& molecule) {
    MoleculeGraph graph = atomsAndPositions(molecule);
    for (const RDKit::Bond* bond : molecule.bonds()) addBond(graph, {bond->getBeginAtomIdx(), bond->getEndAtomIdx()});
    return graph;
}

}  // namespace pimol
