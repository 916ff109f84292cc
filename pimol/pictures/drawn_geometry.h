/*
 * The geometry of a drawing of the molecule, read back from the SVG RDKit
 * wrote (the drawing module's, or RDKit.js's in the page): each bond's
 * strokes as drawn (a double bond's second line, a bond cut short at an atom
 * label), each of its texts (atom labels, hydrogens, charges, the atom
 * numbers) as the cell a browser gives it, and each small filled mark (a
 * radical's dot) as a box. pimol's own labels are placed off all of it.
 *
 * It reads the drawing as the drawing module writes it: a bond a <path
 * class='bond-N ...'> of straight segments (M and L), every other mark a
 * <path class='atom-N ...'>, every text one <text x='..' y='..'
 * style='font-size:..px;...'> anchored at its start.
 */
#pragma once

#include <string>

#include "pimol/pictures/label_placement.h"

namespace pimol {

Occupied drawnGeometry(const std::string& svg);

}  // namespace pimol
