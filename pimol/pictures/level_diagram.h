/*
 * The energy-level diagram: energy upwards in units of |beta| from alpha (so
 * the bonding levels are below zero), one short line a level in one column,
 * only the levels of one degenerate set side by side, an electron pair on
 * each doubly filled level and one arrow on a singly filled one, HOMO, LUMO
 * and SOMO named on every orbital of their level, each level's value beside
 * it. Bonding and antibonding levels are drawn alike, so that an alternant's
 * pairs mirror about alpha.
 *
 * Nothing overprints: a close level stays in the column (the electron pairs
 * of two close filled levels stand left and right of the lines in turn), and
 * the labels stand in a column to the right, spread apart where levels are
 * close and joined to their levels by leader lines. A partly filled level
 * (the electrons of a degenerate level shared out) has its occupation written
 * in its label. A long title takes two lines, or is cut short, rather than
 * widen the picture; every text is LEVEL_LABEL_SIZE pixels or more.
 *
 * Its geometry is what a reader (or a test) can rely on: every level is a
 * <line class="level filled|single|partly|empty"> with data-orbital its
 * number; the energy axis has a <line class="tick" data-value="v"> and a
 * label at every marked value; electrons are <path class="electron up|down">;
 * each set of levels has one <text class="level-label"> (its role in a
 * <tspan class="frontier">) and, when moved off its level, a
 * <line class="leader">.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pimol/results/pi_results.h"

namespace pimol {

struct Level {
    int number = 0;                    // the orbital's (or root's) number
    double energy = 0;                 // x in E = alpha + x |beta|
    std::optional<double> occupation;  // electrons, 0 to 2; none for a matrix's roots
    double unpaired = 0;               // of those, the unpaired part
};

// With no occupations (a matrix of roots) no electrons and no frontier
// orbitals are shown. Levels within `levelTolerance` (results/pi_results.h's
// Decimals: a printed report's by default) are drawn as one degenerate set,
// and HOMO, SOMO and LUMO are the frontier levels of results/levels.h.
std::string levelDiagramSvg(const std::vector<Level>& levels, std::string_view title,
                            double levelTolerance = PRINTED_DECIMALS.levelTolerance);

// "HOMO", "LUMO", "SOMO" or empty: the role the level diagram names orbital
// `number` by, that of its level.
std::string orbitalRole(const std::vector<Level>& levels, int number,
                        double levelTolerance = PRINTED_DECIMALS.levelTolerance);

// The decimals of a partly filled level's electrons, in its label and the tables.
constexpr int OCCUPATION_DECIMALS = 3;

// The labels' font size and the least distance between their baselines, in pixels.
constexpr double LEVEL_LABEL_SIZE = 12;
constexpr double LEVEL_LABEL_SPACING = 16;

}  // namespace pimol
