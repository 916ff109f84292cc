/*
 * The depictions pimol makes with RDKit: a molecule laid out in the plane
 * (plane_layout.h), and a transcript's connectivity
 * as a skeleton of carbons. RDKit's molecule is kept beside the geometry for
 * the drawing module.
 */
#include <GraphMol/MolOps.h>
#include <GraphMol/RWMol.h>

#include "pimol/molecule/rdkit_graph.h"
#include "pimol/pictures/depiction.h"
#include "pimol/molecule/plane_layout.h"

namespace pimol {

Depiction depictMolecule(const RDKit::ROMol& original, const std::vector<unsigned>& piAtoms) {
    RDKit::RWMol molecule = laidOutInThePlane(original);
    Depiction depiction = depictGraph(layoutGraph(molecule), piAtoms);
    depiction.molecule = std::make_shared<const RDKit::ROMol>(molecule);
    return depiction;
}

Depiction depictConnectivity(const std::vector<std::vector<int>>& connectivity) {
    RDKit::RWMol molecule;
    std::vector<unsigned> piAtoms;
    for (size_t i = 0; i < connectivity.size(); ++i) {
        auto* carbon = new RDKit::Atom(6);
        carbon->setNoImplicit(true);  // a bare skeleton: no hydrogens drawn
        piAtoms.push_back(molecule.addAtom(carbon, false, true));
    }
    for (size_t i = 0; i < connectivity.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (connectivity[i][j] != 0) molecule.addBond(static_cast<unsigned>(j), static_cast<unsigned>(i), RDKit::Bond::SINGLE);
    molecule.updatePropertyCache(false);
    RDKit::MolOps::findSSSR(molecule);
    return depictMolecule(molecule, piAtoms);
}

}  // namespace pimol
