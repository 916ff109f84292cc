/*
 * Filling the plain graph from RDKit. The orders are those of RDKit's own
 * Kekule form (MolOps::Kekulize), taken only when the molecule has an aromatic
 * bond, since that form takes a copy of the molecule.
 */
#include "pimol/molecule/rdkit_graph.h"

#include <GraphMol/MolOps.h>
#include <GraphMol/SanitException.h>
#include <GraphMol/RWMol.h>

#include <memory>
#include <optional>
#include <vector>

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

namespace {

// Every bond's order as typed, or nothing when some bond has none.
std::optional<std::vector<int>> typedOrders(const RDKit::ROMol& molecule) {
    std::vector<int> orders;
    for (const RDKit::Bond* bond : molecule.bonds()) {
        int order = 0;
        if (!bond->getPropIfPresent(TYPED_ORDER_PROPERTY, order)) return std::nullopt;
        orders.push_back(order);
    }
    return orders;
}

}  // namespace

MoleculeGraph moleculeGraph(const RDKit::ROMol& molecule) {
    MoleculeGraph graph = atomsAndPositions(molecule);
    std::vector<int> orders;
    for (const RDKit::Bond* bond : molecule.bonds()) orders.push_back(kekuleOrder(*bond));
    bool anyAromatic = false;
    for (const RDKit::Bond* bond : molecule.bonds()) anyAromatic = anyAromatic || isAromatic(*bond);
    if (anyAromatic) {
        RDKit::RWMol kekule(molecule);
        try {
            RDKit::MolOps::Kekulize(kekule, true);
            for (const RDKit::Bond* bond : kekule.bonds()) orders[bond->getIdx()] = kekuleOrder(*bond);
        } catch (const RDKit::KekulizeException&) {
            std::optional<std::vector<int>> typed = typedOrders(molecule);
            if (!typed) throw;
            orders = std::move(*typed);
        }
    }
    for (const RDKit::Bond* bond : molecule.bonds())
        addBond(graph, {bond->getBeginAtomIdx(), bond->getEndAtomIdx(), orders[bond->getIdx()], isAromatic(*bond)});
    return graph;
}

MoleculeGraph layoutGraph(const RDKit::ROMol& molecule) {
    MoleculeGraph graph = atomsAndPositions(molecule);
    for (const RDKit::Bond* bond : molecule.bonds()) addBond(graph, {bond->getBeginAtomIdx(), bond->getEndAtomIdx()});
    return graph;
}

}  // namespace pimol
