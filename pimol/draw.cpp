/*
 * The drawing uses RDKit's depiction and its SVG drawer throughout. The pi-atom
 * numbers are RDKit atom notes; the fading is RDKit's own highlighting in a pale
 * grey, drawn as plain colour (no outline, no circles, no wider bonds), so the
 * atoms and bonds outside the pi system simply come out pale.
 */
#include "pimol/draw.h"

#include <GraphMol/Depictor/RDDepictor.h>
#include <GraphMol/MolDraw2D/MolDraw2DSVG.h>

#include <map>
#include <vector>

namespace pimol {

namespace {

constexpr int WIDTH = 450;
constexpr int HEIGHT = 350;
const RDKit::DrawColour FADED(0.7, 0.7, 0.7);

}  // namespace

std::string drawPiSystem(const RDKit::ROMol& molecule, const PiSystem& system) {
    RDKit::RWMol picture(molecule);
    if (picture.getNumConformers() == 0 || picture.getConformer().is3D()) RDDepict::compute2DCoords(picture);

    std::vector<int> numberOf(picture.getNumAtoms(), 0);
    for (const PiAtom& atom : system.atoms) {
        numberOf[atom.atomIndex] = atom.number;
        picture.getAtomWithIdx(atom.atomIndex)->setProp(RDKit::common_properties::atomNote, std::to_string(atom.number));
    }
    std::vector<int> fadedAtoms;
    std::map<int, RDKit::DrawColour> atomColours;
    for (const RDKit::Atom* atom : picture.atoms()) {
        if (numberOf[atom->getIdx()] != 0) continue;
        fadedAtoms.push_back(static_cast<int>(atom->getIdx()));
        atomColours[static_cast<int>(atom->getIdx())] = FADED;
    }
    std::vector<int> fadedBonds;
    std::map<int, RDKit::DrawColour> bondColours;
    for (const RDKit::Bond* bond : picture.bonds()) {
        if (numberOf[bond->getBeginAtomIdx()] != 0 && numberOf[bond->getEndAtomIdx()] != 0) continue;
        fadedBonds.push_back(static_cast<int>(bond->getIdx()));
        bondColours[static_cast<int>(bond->getIdx())] = FADED;
    }

    RDKit::MolDraw2DSVG drawer(WIDTH, HEIGHT);
    RDKit::MolDrawOptions& options = drawer.drawOptions();
    options.continuousHighlight = false;
    options.circleAtoms = false;
    options.highlightBondWidthMultiplier = 1;
    options.annotationFontScale = 0.7;
    drawer.drawMolecule(picture, &fadedAtoms, &fadedBonds, &atomColours, &bondColours);
    drawer.finishDrawing();
    return drawer.getDrawingText();
}

}  // namespace pimol
