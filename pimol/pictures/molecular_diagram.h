/*
 * The molecular diagram of a compound: the skeleton with each atom's charge
 * (1 minus its pi-electron density, so positive where electrons are short)
 * at the atom, each bond's pi bond order at its middle, and each atom's free
 * valence on an arrow pointing away from the molecule.
 *
 * Geometry a reader can rely on: <text class="charge" data-atom="i"> at atom
 * i, <text class="bond-order" data-bond="i-j"> at the middle of bond i-j,
 * <line class="free-valence" data-atom="i"> starting next to atom i and its
 * <text class="free-valence-value" data-atom="i"> at the arrow's end.
 */
#pragma once

#include <string>
#include <string_view>

#include "pimol/pictures/depiction.h"
#include "pimol/transcript/transcript.h"

namespace pimol {

constexpr double DIAGRAM_BOND_PIXELS = 124;

std::string molecularDiagramSvg(const Depiction& depiction, const Compound& compound, std::string_view title);

}  // namespace pimol
