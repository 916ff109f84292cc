/*
 * The molecular diagram of a compound, on RDKit's numbered drawing of the
 * molecule: each atom's net charge beside it (its pi electrons plus its
 * formal charge minus its pi-electron density, in units of e, positive where
 * electrons are short), each bond's pi bond order by its middle, each
 * carbon's free valence on an arrow pointing away from the molecule (by the
 * atom itself when it has three bonds and no free side), and for an open
 * shell each atom's spin density (its share of the unpaired electrons) under
 * its net charge. The caption says which values are shown. No value meets
 * another, a bond, an arrow or RDKit's texts (label_placement.h).
 *
 * Geometry a reader can rely on: <text class="charge" data-atom="i"> by
 * atom i (its class also holds "zero" when the charge is);
 * <text class="bond-order" data-bond="i-j"> by the middle of bond i-j;
 * <line class="free-valence" data-atom="i"> starting next to atom i and its
 * <text class="free-valence-value" data-atom="i"> at the arrow's end;
 * <text class="spin-density" data-atom="i"> under the charge; a value set
 * off from what it labels has a <line class="leader"> with the same data
 * attribute; <text class="caption">.
 */
#pragma once

#include <string>
#include <string_view>

#include "pimol/pictures/picture_input.h"

namespace pimol {

std::string molecularDiagramSvg(const PictureCompound& compound, std::string_view title);

// A net charge as the pictures and the page write it: signed, 4 decimals.
std::string signedValue(double value);

// A net charge that prints as zero (an alternant's carbons).
bool printsAsZero(double value);

}  // namespace pimol
