/*
 * Building the layout of a molecule's pictures with RDKit: 2D coordinates from
 * its Depictor, the drawing from its SVG drawer (in pimol's drawing module)
 * with each pi atom's number as an atom note.
 */
#include "pimol/pictures/depiction.h"

#include <GraphMol/Depictor/RDDepictor.h>
#include <GraphMol/MolOps.h>
#include <GraphMol/RWMol.h>

#include <map>

#include "pimol/pictures/drawing_bound.h"
#include "pimol/pictures/drawing_loader.h"

namespace pimol {

namespace {

std::string withoutXmlDeclaration(std::string svg) {
    if (svg.starts_with("<?xml")) svg.erase(0, svg.find('\n') + 1);
    return svg;
}

}  // namespace

std::string moleculeSvg(const Depiction& depiction, const std::vector<int>& highlighted) {
    RDKit::RWMol molecule(*depiction.molecule);
    for (size_t k = 0; k < depiction.piAtoms.size(); ++k)
        molecule.getAtomWithIdx(depiction.piAtoms[k])->setProp(RDKit::common_properties::atomNote, std::to_string(k + 1));
    std::vector<int> atoms;
    for (int pi : highlighted) atoms.push_back(static_cast<int>(depiction.piAtoms.at(pi)));
    return withoutXmlDeclaration(drawMoleculeSvg(molecule, {.width = MOLECULE_DRAWING_SIZE,
                                                            .height = MOLECULE_DRAWING_SIZE,
                                                            .highlightedAtoms = atoms,
                                                            .highlightedBonds = std::nullopt,
                                                            .highlightColour = std::nullopt,
                                                            .plainHighlight = false,
                                                            .annotationFontScale = 0.7}));
}

Depiction depictMolecule(const RDKit::ROMol& original, const std::vector<unsigned>& piAtoms) {
    refuseOversizedDrawing(original);
    RDKit::RWMol molecule(original);
    if (molecule.getNumConformers() == 0 || molecule.getConformer().is3D()) RDDepict::compute2DCoords(molecule);
    const RDKit::Conformer& conformer = molecule.getConformer();
    Depiction depiction;
    std::map<unsigned, int> piNumber;
    for (size_t k = 0; k < piAtoms.size(); ++k) {
        const RDGeom::Point3D& position = conformer.getAtomPos(piAtoms[k]);
        depiction.atoms.push_back({position.x, position.y});
        const RDKit::Atom* atom = molecule.getAtomWithIdx(piAtoms[k]);
        depiction.labels.push_back(atom->getAtomicNum() == 6 ? "" : atom->getSymbol());
        piNumber[piAtoms[k]] = static_cast<int>(k);
    }
    for (const RDKit::Bond* bond : molecule.bonds()) {
        auto begin = piNumber.find(bond->getBeginAtomIdx());
        auto end = piNumber.find(bond->getEndAtomIdx());
        if (begin == piNumber.end() || end == piNumber.end()) continue;
        depiction.bonds.emplace_back(std::min(begin->second, end->second), std::max(begin->second, end->second));
    }
    depiction.piAtoms = piAtoms;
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
