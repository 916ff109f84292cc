/*
 * The drawing is the one every picture of the molecule is drawn on: RDKit's
 * depiction and its SVG drawer (in pimol's drawing module), the pi-atom
 * numbers as RDKit atom notes, and the atoms and bonds outside the pi system
 * faded by RDKit's own highlighting in a pale grey, drawn as plain colour.
 */
#include "pimol/pictures/draw.h"

#include <vector>

#include "pimol/pictures/depiction.h"
#include "pimol/pictures/svg.h"

namespace pimol {

std::string drawPiSystem(const RDKit::ROMol& molecule, const PiSystem& system) {
    std::vector<unsigned> piAtoms;
    for (const PiAtom& atom : system.atoms) piAtoms.push_back(atom.atomIndex);
    return svgFile(moleculeSvg(depictMolecule(molecule, piAtoms)));
}

}  // namespace pimol
