/*
 * Every picture of a transcript, named and grouped by compound: the molecule,
 * the level diagram, the molecular diagram and one picture an orbital. The
 * HTML page and the SVG directory are both made from this one list.
 */
#pragma once

#include <string>
#include <vector>

#include "pimol/pictures/depiction.h"
#include "pimol/transcript/net_charges.h"
#include "pimol/transcript/transcript.h"

namespace pimol {

struct Picture {
    std::string name;  // file name stem, e.g. "molecule-1-compound-2-levels"
    std::string svg;
};

struct CompoundPictures {
    int molecule = 0;      // 1-based
    int pass = 0;          // 1-based; 0 for a piroot run's roots
    std::string caption;   // "parent compound", or the replacements
    Picture structure, levels, diagram;
    std::vector<Picture> orbitals;
};

// What each molecule is called in file names and headings, and how it is
// drawn; from a transcript, "molecule-<n>" and its connectivity.
struct MoleculeView {
    std::string name;     // safe in a file name
    std::string heading;  // as the page and the pictures' titles show it
    Depiction depiction;
    std::string structureSvg;  // a drawing of the molecule's own; empty: RDKit's from the depiction
    std::string givenName;     // as the user named it for a run; empty from a transcript
    std::vector<PiAtomFacts> atoms;  // its pi atoms, in pinet's numbering, for a run; empty from a transcript
};

std::vector<MoleculeView> transcriptViews(const PinetResults& run);

std::vector<CompoundPictures> compoundPictures(const PinetResults& run, const std::vector<MoleculeView>& views);

// A piroot run has no molecule: its roots give one level diagram.
Picture rootLevels(const PirootResults& run);

// "parent compound", or "(1,1) = -0.500, (1,2) = -1.000".
std::string compoundCaption(const Compound& compound);

// Every picture of the list, in order.
std::vector<const Picture*> allPictures(const std::vector<CompoundPictures>& compounds);

}  // namespace pimol
