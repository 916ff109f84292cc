/*
 * The energy-level diagram: energy upwards in units of |beta| from alpha (so
 * the bonding levels are below zero), one short line a level, degenerate
 * levels side by side, an electron pair on each filled level, HOMO and LUMO
 * named, each level's value beside it.
 *
 * Its geometry is what a reader (or a test) can rely on: every level is a
 * <line class="level filled"> or <line class="level empty"> with data-orbital
 * its number; the energy axis has a <line class="tick" data-value="v"> and a
 * label at every marked value; electrons are <path class="electron up|down">.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pimol {

struct Level {
    int number = 0;     // the orbital's (or root's) number
    double energy = 0;  // as printed
};

// `filled` doubly filled orbitals take the lowest levels; with no count (a
// matrix of roots) no electrons and no frontier orbitals are shown.
std::string levelDiagramSvg(std::vector<Level> levels, std::optional<int> filled, std::string_view title);

// Levels closer than this (in |beta|) are drawn as one degenerate set: the
// printed values of a degenerate pair may differ in their last decimal.
constexpr double DEGENERACY_TOLERANCE = 0.0015;

}  // namespace pimol
