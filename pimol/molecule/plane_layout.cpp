/*
 * The plane layout by RDKit's Depictor; see plane_layout.h.
 */
#include "pimol/molecule/plane_layout.h"

#include <GraphMol/Depictor/RDDepictor.h>

#include "pimol/molecule/layout_bound.h"

namespace pimol {

RDKit::RWMol laidOutInThePlane(const RDKit::ROMol& original) {
    refuseOversizedDrawing(original.getNumAtoms());
    RDKit::RWMol molecule(original);
    if (molecule.getNumConformers() == 0 || molecule.getConformer().is3D()) RDDepict::compute2DCoords(molecule);
    return molecule;
}

}  // namespace pimol
