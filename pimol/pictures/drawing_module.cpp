/*
 * pimol's drawing module: the one part of pimol that links RDKit's SVG
 * drawer, loaded the first time a picture is drawn. That drawer brings some
 * fifty shared libraries with it (reactions, catalogues, descriptors, fonts,
 * X11), whose loading would otherwise slow every start of pimol, though most
 * runs draw nothing.
 *
 * It draws without FreeType, so that every text is SVG text a reader can
 * search, select and copy, not glyph outlines. Drawn so, RDKit writes each
 * character as a <text> of its own; the characters of one text are joined
 * back into one element here.
 */
#include <GraphMol/MolDraw2D/MolDraw2DSVG.h>
#include <GraphMol/RWMol.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

#include "pimol/pictures/drawing_request.h"

namespace pimol {

namespace {

RDKit::DrawColour drawColour(const Colour& colour) { return {colour.red, colour.green, colour.blue, colour.alpha}; }

// One character of a text as RDKit writes it: <text x='..' y='..' class='..' style='..' >c</text>.
struct CharacterText {
    std::string head;   // up to and including x='
    std::string rest;   // from the quote after x's value to the '>'
    std::string y;      // the y attribute with the rest of the attributes, for telling texts apart
    std::string character;
    double x = 0, size = 0;  // its place and font size, in pixels
};

bool readCharacterText(const std::string& line, CharacterText& text) {
    const std::string open = "<text x='";
    if (!line.starts_with(open) || !line.ends_with("</text>")) return false;
    const size_t xEnd = line.find('\'', open.size());
    const size_t tagEnd = line.find('>', xEnd);
    if (xEnd == std::string::npos || tagEnd == std::string::npos) return false;
    text.head = line.substr(0, xEnd);
    text.rest = line.substr(xEnd, tagEnd + 1 - xEnd);
    text.y = text.rest.substr(text.rest.find(" y='"));
    text.character = line.substr(tagEnd + 1, line.size() - tagEnd - 1 - 7);
    text.x = std::atof(line.c_str() + open.size());
    const size_t size = text.rest.find("font-size:");
    text.size = size == std::string::npos ? 0 : std::atof(text.rest.c_str() + size + 10);
    return true;
}

// Joins the runs of one-character texts of one line (same height, class and
// style, each less than a font size right of the one before) into one text
// at the first one's place. Texts of two atoms stand a bond apart.
std::string joinedTexts(const std::string& svg) {
    std::istringstream lines(svg);
    std::string out, line;
    CharacterText run, next;
    bool inRun = false;
    double lastX = 0;
    auto endRun = [&] {
        if (inRun) out += run.head + run.rest + run.character + "</text>\n";
        inRun = false;
    };
    while (std::getline(lines, line)) {
        if (readCharacterText(line, next)) {
            if (inRun && next.y == run.y && next.x > lastX && next.x - lastX <= next.size) {
                run.character += next.character;
                lastX = next.x;
                continue;
            }
            endRun();
            run = next;
            lastX = next.x;
            inRun = true;
            continue;
        }
        endRun();
        if (!line.starts_with("<?xml")) out += line + "\n";
    }
    endRun();
    return out;
}

DrawnMolecule drawSvg(const RDKit::ROMol& original, const DrawingRequest& request) {
    RDKit::RWMol molecule(original);
    for (const AtomNote& note : request.notes)
        molecule.getAtomWithIdx(static_cast<unsigned>(note.atom))->setProp(RDKit::common_properties::atomNote, note.text);
    constexpr bool NO_FREETYPE = true;
    RDKit::MolDraw2DSVG drawer(request.width, request.height, -1, -1, NO_FREETYPE);
    RDKit::MolDrawOptions& options = drawer.drawOptions();
    options.continuousHighlight = false;  // a circle an atom, not a band along the bonds
    if (request.plainHighlight) {
        options.circleAtoms = false;
        options.highlightBondWidthMultiplier = 1;
    }
    options.fixedFontSize = ATOM_LABEL_SIZE;
    // Bonds stop this far short of an atom label, of its font size: RDKit's own
    // margin lets a bond touch a letter's corner (a porphyrin's N).
    options.additionalAtomLabelPadding = ATOM_LABEL_PADDING;
    options.annotationFontScale = ATOM_NUMBER_SIZE / ATOM_LABEL_SIZE;
    if (request.lowest.x != request.highest.x || request.lowest.y != request.highest.y) {
        // With a scale of its own RDKit sizes the font from baseFontSize (in the
        // molecule's units) by a factor of its own, not from the fixed size: one
        // trial scale reads that factor, and the second gives the labels their size.
        auto scaleTo = [&] {
            drawer.setScale(request.width, request.height, {request.lowest.x, request.lowest.y},
                            {request.highest.x, request.highest.y}, &molecule);
        };
        options.baseFontSize = ATOM_LABEL_SIZE * (request.highest.x - request.lowest.x) / request.width;
        scaleTo();
        constexpr double ROUNDED_UP = 0.01;  // RDKit writes the size cut to whole pixels
        options.baseFontSize *= (ATOM_LABEL_SIZE + ROUNDED_UP) / drawer.fontSize();
        scaleTo();
    }
    std::vector<int> atoms, bonds;
    std::map<int, RDKit::DrawColour> atomColours, bondColours;
    std::map<int, double> radii;
    for (const AtomHighlight& atom : request.atoms) {
        atoms.push_back(atom.atom);
        atomColours[atom.atom] = drawColour(atom.colour);
        if (atom.radius > 0) radii[atom.atom] = atom.radius;
    }
    for (const BondHighlight& bond : request.bonds) {
        bonds.push_back(bond.bond);
        bondColours[bond.bond] = drawColour(bond.colour);
    }
    drawer.drawMolecule(molecule, "", &atoms, &bonds, &atomColours, &bondColours, &radii);
    DrawnMolecule drawn;
    for (unsigned atom = 0; atom < molecule.getNumAtoms(); ++atom) {
        RDGeom::Point2D at = drawer.getDrawCoords(static_cast<int>(atom));
        drawn.atoms.push_back({at.x, at.y});
    }
    RDGeom::Point2D origin = drawer.getDrawCoords(RDGeom::Point2D(0, 0)), unit = drawer.getDrawCoords(RDGeom::Point2D(1, 0));
    drawn.pixelsPerUnit = std::hypot(unit.x - origin.x, unit.y - origin.y);
    drawer.finishDrawing();
    drawn.svg = joinedTexts(drawer.getDrawingText());
    return drawn;
}

}  // namespace

}  // namespace pimol

extern "C" pimol::DrawSvg pimol_drawing_entry() { return pimol::drawSvg; }
