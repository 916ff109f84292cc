/*
 * Every picture of a set of compounds, named and grouped by compound: the
 * molecule, the level diagram, the molecular diagram, the current map when
 * the compound has its bond currents, and one picture an orbital. The HTML page and the SVG directory are both made from this one
 * list, and it is made from the picture input alone, whichever route gave it.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pimol/pictures/picture_input.h"
#include "pimol/transcript/transcript.h"

namespace pimol {

struct Picture {
    std::string name;  // file name stem, e.g. "molecule-1-compound-2-levels"
    std::string svg;
};

struct CompoundPictures {
    int molecule = 0;  // 1-based
    int compound = 0;  // 1-based
    Picture structure, levels, diagram;
    std::optional<Picture> currents;  // the current map
    std::vector<Picture> orbitals;
};

CompoundPictures compoundPictures(const PictureCompound& compound);
std::vector<CompoundPictures> compoundPictures(const std::vector<PictureCompound>& compounds);

// A piroot run has no molecule: its roots give one level diagram.
Picture rootLevels(const PirootResults& run);

// Every picture of the list, in order.
std::vector<const Picture*> allPictures(const std::vector<CompoundPictures>& compounds);

}  // namespace pimol
