/*
 * The drawing uses RDKit's depiction and its SVG drawer (in pimol's drawing
 * module) throughout. The pi-atom numbers are RDKit atom notes; the fading is
 * RDKit's own highlighting in a pale grey, drawn as plain colour (no outline,
 * no circles, no wider bonds), so the atoms and bonds outside the pi system
 * simply come out pale.
 */
#include "pimol/pictures/draw.h"

#include <GraphMol/Depictor/RDDepictor.h>
#include <GraphMol/RWMol.h>

#include <vector>

#include "pimol/pictures/drawing_bound.h"
#include "pimol/pictures/drawing_loader.h"

namespace pimol {

namespace {

constexpr int WIDTH = 450;
constexpr int HEIGHT = 350;
constexpr Colour FADED{0.7, 0.7, 0.7};

}  // namespace

std::string drawPiSystem(const RDKit::ROMol& molecule, const PiSystem& system) {
    refuseOversizedDrawing(molecule);
    RDKit::RWMol picture(molecule);
    if (picture.getNumConformers() == 0 || picture.getConformer().is3D()) RDDepict::compute2DCoords(picture);

    std::vector<int> numberOf(picture.getNumAtoms(), 0);
    for (const PiAtom& atom : system.atoms) {
        numberOf[atom.atomIndex] = atom.number;
        picture.getAtomWithIdx(atom.atomIndex)->setProp(RDKit::common_properties::atomNote, std::to_string(atom.number));
    }
    std::vector<int> fadedAtoms;
    for (const RDKit::Atom* atom : picture.atoms())
        if (numberOf[atom->getIdx()] == 0) fadedAtoms.push_back(static_cast<int>(atom->getIdx()));
    std::vector<int> fadedBonds;
    for (const RDKit::Bond* bond : picture.bonds())
        if (numberOf[bond->getBeginAtomIdx()] == 0 || numberOf[bond->getEndAtomIdx()] == 0)
            fadedBonds.push_back(static_cast<int>(bond->getIdx()));
    return drawMoleculeSvg(picture, {.width = WIDTH,
                                     .height = HEIGHT,
                                     .highlightedAtoms = fadedAtoms,
                                     .highlightedBonds = fadedBonds,
                                     .highlightColour = FADED,
                                     .plainHighlight = true,
                                     .annotationFontScale = 0.7});
}

}  // namespace pimol
