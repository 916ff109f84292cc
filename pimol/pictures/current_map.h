/*
 * The current map: the bond currents of Hueckel-London theory as arrows on
 * the numbered depiction of the molecule, an arrow's width growing with its
 * current's magnitude, diatropic and paratropic currents in the two colours
 * the legend names, and each current's magnitude beside its arrow, placed as
 * every label is (label_placement.h).
 *
 * Whether a bond's current is diatropic is judged against the ring it runs
 * round: clockwise round the ring's centre (the sense of benzene's current with
 * the field pointing at the viewer) is diatropic. A bond shared by two rings
 * runs clockwise round one and counterclockwise round the other, so it is
 * judged against the one nearer the middle of the molecule, where an inner
 * ring's current (coronene's hub) shows as its own.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pimol/pictures/depiction.h"

namespace pimol {

// A bond's current, in units of benzene's ring current, from `first` to `second` (0-based pi atoms).
struct PictureCurrent {
    int first = 0;
    int second = 0;
    double current = 0;
};

// A current below this draws no arrow (some numerical noise on a bridge, say); one below
// CURRENT_LABEL_THRESHOLD no value.
inline constexpr double CURRENT_ARROW_THRESHOLD = 0.01;
inline constexpr double CURRENT_LABEL_THRESHOLD = 0.05;

// The map of `currents` on `depiction`, headed by `title`: a whole SVG document.
std::string currentMapSvg(const Depiction& depiction, const std::vector<PictureCurrent>& currents,
                          std::string_view title);

}  // namespace pimol
