/*
 * pimol's drawing module: the one part of pimol that links RDKit's SVG
 * drawer, loaded the first time a picture is drawn. That drawer brings some
 * fifty shared libraries with it (reactions, catalogues, descriptors, fonts,
 * X11), whose loading would otherwise slow every start of pimol, though most
 * runs draw nothing.
 */
#include <GraphMol/MolDraw2D/MolDraw2DSVG.h>

#include <map>

#include "pimol/pictures/drawing_request.h"

namespace pimol {

namespace {

std::map<int, RDKit::DrawColour> allIn(const Colour& colour, const std::vector<int>& indices) {
    std::map<int, RDKit::DrawColour> colours;
    for (int index : indices) colours[index] = RDKit::DrawColour(colour.red, colour.green, colour.blue);
    return colours;
}

std::string drawSvg(const RDKit::ROMol& molecule, const DrawingRequest& request) {
    RDKit::MolDraw2DSVG drawer(request.width, request.height);
    RDKit::MolDrawOptions& options = drawer.drawOptions();
    if (request.plainHighlight) {
        options.continuousHighlight = false;
        options.circleAtoms = false;
        options.highlightBondWidthMultiplier = 1;
    }
    options.annotationFontScale = request.annotationFontScale;
    std::map<int, RDKit::DrawColour> atomColours, bondColours;
    if (request.highlightColour) {
        atomColours = allIn(*request.highlightColour, request.highlightedAtoms);
        if (request.highlightedBonds) bondColours = allIn(*request.highlightColour, *request.highlightedBonds);
    }
    const auto* atomColourMap = request.highlightColour ? &atomColours : nullptr;
    const auto* bondColourMap = request.highlightColour ? &bondColours : nullptr;
    if (request.highlightedBonds)
        drawer.drawMolecule(molecule, &request.highlightedAtoms, &*request.highlightedBonds, atomColourMap, bondColourMap);
    else
        drawer.drawMolecule(molecule, "", &request.highlightedAtoms, atomColourMap);
    drawer.finishDrawing();
    return drawer.getDrawingText();
}

}  // namespace

}  // namespace pimol

extern "C" pimol::DrawSvg pimol_drawing_entry() { return pimol::drawSvg; }
