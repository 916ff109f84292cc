/*
 * The page's drawing: what pimol's drawing module does with RDKit's SVG
 * drawer, done by RDKit.js in the page (the function pimolDrawMolecule the
 * page's script defines, which reads a CXSMILES and draws it with RDKit.js's
 * get_svg_with_highlights). The molecule goes as a SMILES written from the
 * plain graph, with the graph's coordinates and the atom notes as CXSMILES
 * extensions, so that RDKit.js draws it in the depiction's own orientation,
 * numbered as the report is. In that SMILES each atom is a bracket atom of
 * its own, in the graph's order, and every bond a ring closure: the atoms
 * keep their indices, and a bond's index in RDKit.js is its rank by the later
 * of its atoms (where its closure completes), then by its index in the graph.
 *
 * RDKit.js has no setScale. It is given the request's scale as its fixed bond
 * length (pixels to a unit of the coordinates), no padding, and two atoms more,
 * labelled with a blank, at the corners of the part of the plane the request
 * shows: the drawing's extent is then that part whatever the highlights, as
 * setScale makes it for pimol. Where each atom landed is read back from the
 * drawing: every atom is given a circle, a transparent one of a hundredth of a
 * unit where the request has none, whose centre RDKit writes as <ellipse
 * cx=.. cy=.. class='atom-K'>. Highlighting as plain colour draws no circles;
 * its picture is then measured on a second drawing, of the same extent, with
 * the transparent circles alone.
 */
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <string>

#include "pimol/common/json.h"
#include "pimol/common/refusal.h"
#include "pimol/pictures/drawing_loader.h"

// Returns the SVG of RDKit.js's drawing of `cxsmiles` with `details` (the JSON of its drawing
// options), or an empty text when RDKit.js cannot read it; the caller frees it.
EM_JS(char*, pimolDrawWithRdkitJs, (const char* cxsmiles, const char* details), {
    const svg = pimolDrawMolecule(UTF8ToString(cxsmiles), UTF8ToString(details));
    const size = lengthBytesUTF8(svg) + 1;
    const text = _malloc(size);
    stringToUTF8(svg, text, size);
    return text;
});

namespace pimol {

namespace {

constexpr double MARKER_RADIUS = 0.01;  // of the transparent circles that find the atoms, in bond units
constexpr int COORDINATE_DECIMALS = 4;

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", COORDINATE_DECIMALS, value);
    return text;
}

// "[CH2+]": the element, its hydrogens and its charge.
std::string bracketAtom(const GraphAtom& atom) {
    std::string text = "[" + elementSymbol(atom.atomicNumber);
    if (atom.hydrogens > 0) text += "H" + (atom.hydrogens > 1 ? std::to_string(atom.hydrogens) : "");
    if (atom.formalCharge != 0)
        text += (atom.formalCharge > 0 ? "+" : "-") +
                (std::abs(atom.formalCharge) > 1 ? std::to_string(std::abs(atom.formalCharge)) : "");
    return text + "]";
}

std::string closure(int label) {
    if (label < 10) return std::to_string(label);
    if (label < 100) return "%" + std::to_string(label);
    return "%(" + std::to_string(label) + ")";
}

const char* bondSymbol(int order) { return order == 3 ? "#" : order == 2 ? "=" : ""; }

// The SMILES of the graph and its two corner atoms, with their coordinates and the notes:
// "[CH2]1.[CH]=12.[CH2]2.[He].[He] |(x,y,;...),atomProp:0.atomNote.1:...|". A note is
// digits, which need no quoting in a CXSMILES. A closure's label is free again once the
// atom that closes it has opened its own, so that no atom closes and opens one label.
std::string cxsmiles(const MoleculeGraph& graph, const DrawingRequest& request) {
    std::vector<int> label(graph.bonds.size(), 0);
    std::vector<bool> taken(1, true);  // closure labels in use; 0 is none
    std::string text;
    for (unsigned atom = 0; atom < graph.atoms.size(); ++atom) {
        text += (atom ? "." : "") + bracketAtom(graph.atoms[atom]);
        std::vector<unsigned> bonds = graph.atomBonds[atom];
        std::sort(bonds.begin(), bonds.end());
        std::vector<int> closed;
        for (unsigned bond : bonds)  // the closures that complete here, in the graph's order
            if (otherAtom(graph.bonds[bond], atom) < atom) {
                text += closure(label[bond]);
                closed.push_back(label[bond]);
            }
        for (unsigned bond : bonds)  // the closures that open here
            if (otherAtom(graph.bonds[bond], atom) > atom) {
                size_t free = 1;
                while (free < taken.size() && taken[free]) ++free;
                if (free == taken.size()) taken.push_back(false);
                taken[free] = true;
                label[bond] = static_cast<int>(free);
                text += bondSymbol(graph.bonds[bond].order) + closure(label[bond]);
            }
        for (int free : closed) taken[static_cast<size_t>(free)] = false;
    }
    text += ".[He].[He] |(";
    for (size_t atom = 0; atom < graph.positions.size(); ++atom)
        text += number(graph.positions[atom].x) + "," + number(graph.positions[atom].y) + ",;";
    text += number(request.lowest.x) + "," + number(request.lowest.y) + ",;" + number(request.highest.x) + "," +
            number(request.highest.y) + ",)";
    if (!request.notes.empty()) {
        text += ",atomProp";
        for (const AtomNote& note : request.notes) text += ":" + std::to_string(note.atom) + ".atomNote." + note.text;
    }
    return text + "|";
}

// Each graph bond's index in the molecule RDKit.js reads from that SMILES.
std::vector<int> drawnBondIndices(const MoleculeGraph& graph) {
    std::vector<unsigned> order(graph.bonds.size());
    for (unsigned bond = 0; bond < order.size(); ++bond) order[bond] = bond;
    auto closingAtom = [&](unsigned bond) { return std::max(graph.bonds[bond].first, graph.bonds[bond].second); };
    std::stable_sort(order.begin(), order.end(), [&](unsigned a, unsigned b) { return closingAtom(a) < closingAtom(b); });
    std::vector<int> drawn(graph.bonds.size());
    for (size_t rank = 0; rank < order.size(); ++rank) drawn[order[rank]] = static_cast<int>(rank);
    return drawn;
}

void colour(JsonWriter& json, const Colour& colour) {
    json.beginArray();
    for (double channel : {colour.red, colour.green, colour.blue, colour.alpha}) json.fixed(channel, 4);
    json.endArray();
}

// The request's scale: the width it shows of the plane, in pixels.
double pixelsPerUnit(const DrawingRequest& request) { return request.width / (request.highest.x - request.lowest.x); }

// The scale, no padding, the corner atoms (after the molecule's `atoms`) blank, the notes' size.
void extentMembers(JsonWriter& json, const DrawingRequest& request, size_t atoms) {
    json.key("fixedBondLength").fixed(pixelsPerUnit(request), 4).key("padding").fixed(0, 1);
    json.key("atomLabels").beginObject().member(std::to_string(atoms), " ").member(std::to_string(atoms + 1), " ").endObject();
    json.key("annotationFontScale").fixed(ATOM_NUMBER_SIZE / ATOM_LABEL_SIZE, 4).member("fixedFontSize", ATOM_LABEL_SIZE);
    json.key("additionalAtomLabelPadding").fixed(ATOM_LABEL_PADDING, 2);
}

// How a drawing's atoms are found: by the request's own circles and a transparent one on
// every other atom, or (a probe, fitted as the plain drawing is) by transparent ones alone.
enum class Markers { added, alone };

// RDKit.js's drawing options for `request` in a picture of `width` x `height`.
std::string details(const DrawingRequest& request, const std::vector<int>& drawnBond, int width, int height,
                    size_t atoms, Markers markers) {
    const bool probe = markers == Markers::alone;
    std::ostringstream text;
    JsonWriter json(text);
    json.beginObject().member("width", width).member("height", height).member("continuousHighlight", false);
    extentMembers(json, request, atoms);
    std::vector<const AtomHighlight*> highlight(atoms, nullptr);
    if (!probe)
        for (const AtomHighlight& atom : request.atoms) highlight.at(static_cast<size_t>(atom.atom)) = &atom;
    json.key("atoms").beginArray();
    for (size_t atom = 0; atom < atoms; ++atom) json.integer(static_cast<std::int64_t>(atom));
    json.endArray();
    json.key("highlightAtomColors").beginObject();
    for (size_t atom = 0; atom < atoms; ++atom)
        colour(json.key(std::to_string(atom)), highlight[atom] ? highlight[atom]->colour : Colour{0, 0, 0, 0});
    json.endObject();
    json.key("highlightAtomRadii").beginObject();
    for (size_t atom = 0; atom < atoms; ++atom)
        if (!highlight[atom] || highlight[atom]->radius > 0)
            json.key(std::to_string(atom)).fixed(highlight[atom] ? highlight[atom]->radius : MARKER_RADIUS, 4);
    json.endObject();
    json.key("bonds").beginArray();
    for (size_t bond = 0; !probe && bond < request.bonds.size(); ++bond)
        json.integer(drawnBond.at(static_cast<size_t>(request.bonds[bond].bond)));
    json.endArray();
    json.key("highlightBondColors").beginObject();
    for (size_t bond = 0; !probe && bond < request.bonds.size(); ++bond)
        colour(json.key(std::to_string(drawnBond.at(static_cast<size_t>(request.bonds[bond].bond)))),
               request.bonds[bond].colour);
    json.endObject();
    json.endObject();
    json.finish();
    return text.str();
}

// The options of a plain highlight: the request's colours on its atoms and bonds, no circles.
std::string plainDetails(const DrawingRequest& request, const std::vector<int>& drawnBond, int width, int height,
                         size_t atoms) {
    std::ostringstream text;
    JsonWriter json(text);
    json.beginObject().member("width", width).member("height", height).member("continuousHighlight", false);
    extentMembers(json, request, atoms);
    json.member("circleAtoms", false).key("highlightBondWidthMultiplier").fixed(1, 1);
    json.key("annotationFontScale").fixed(ATOM_NUMBER_SIZE / ATOM_LABEL_SIZE, 4).member("fixedFontSize", ATOM_LABEL_SIZE);
    json.key("atoms").beginArray();
    for (const AtomHighlight& atom : request.atoms) json.integer(atom.atom);
    json.endArray();
    json.key("highlightAtomColors").beginObject();
    for (const AtomHighlight& atom : request.atoms) colour(json.key(std::to_string(atom.atom)), atom.colour);
    json.endObject();
    json.key("bonds").beginArray();
    for (const BondHighlight& bond : request.bonds) json.integer(drawnBond.at(static_cast<size_t>(bond.bond)));
    json.endArray();
    json.key("highlightBondColors").beginObject();
    for (const BondHighlight& bond : request.bonds)
        colour(json.key(std::to_string(drawnBond.at(static_cast<size_t>(bond.bond)))), bond.colour);
    json.endObject();
    json.endObject();
    json.finish();
    return text.str();
}

std::string drawn(const std::string& cx, const std::string& options) {
    char* svg = pimolDrawWithRdkitJs(cx.c_str(), options.c_str());
    std::string text(svg);
    std::free(svg);
    if (text.empty()) throw Refusal("", "RDKit.js cannot draw the molecule");
    if (text.starts_with("<?xml")) text.erase(0, text.find('\n') + 1);  // a picture goes inside a page
    return text;
}

double attribute(const std::string& element, const char* name) {
    const std::string key = std::string(" ") + name + "='";
    size_t at = element.find(key);
    return at == std::string::npos ? std::numeric_limits<double>::quiet_NaN() : std::atof(element.c_str() + at + key.size());
}

// Each atom's circle centre, as RDKit wrote it; NaN where it wrote none.
std::vector<Point> circleCentres(const std::string& svg, size_t atoms) {
    const double none = std::numeric_limits<double>::quiet_NaN();
    std::vector<Point> centres(atoms, {none, none});
    for (size_t at = svg.find("<ellipse"); at != std::string::npos; at = svg.find("<ellipse", at + 1)) {
        std::string element = svg.substr(at, svg.find('>', at) - at);
        size_t cls = element.find("class='atom-");
        if (cls == std::string::npos) continue;
        size_t atom = std::strtoul(element.c_str() + cls + 12, nullptr, 10);
        if (atom < atoms) centres[atom] = {attribute(element, "cx"), attribute(element, "cy")};
    }
    return centres;
}

}  // namespace

DrawnMolecule drawMolecule(const Depiction& depiction, const DrawingRequest& request) {
    const MoleculeGraph& graph = depiction.graph;
    const size_t atoms = graph.atoms.size();
    const std::string cx = cxsmiles(graph, request);
    const std::vector<int> drawnBond = drawnBondIndices(graph);
    const int width = request.width, height = request.height;
    const bool plain = request.plainHighlight;
    DrawnMolecule result;
    result.svg = plain ? drawn(cx, plainDetails(request, drawnBond, width, height, atoms))
                       : drawn(cx, details(request, drawnBond, width, height, atoms, Markers::added));
    result.atoms = circleCentres(plain ? drawn(cx, details(request, drawnBond, width, height, atoms, Markers::alone))
                                       : result.svg, atoms);
    // The scale from the two atoms farthest apart in the molecule's coordinates.
    double farthest = 0;
    for (size_t a = 0; a < atoms; ++a)
        for (size_t b = a + 1; b < atoms; ++b) {
            const Point &p = result.atoms[a], &q = result.atoms[b];
            double apart = std::hypot(graph.positions[a].x - graph.positions[b].x, graph.positions[a].y - graph.positions[b].y);
            double pixels = std::hypot(p.x - q.x, p.y - q.y);
            if (apart > farthest && std::isfinite(pixels)) farthest = apart, result.pixelsPerUnit = pixels / apart;
        }
    return result;
}

}  // namespace pimol
