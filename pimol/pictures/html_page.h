/*
 * One self-contained HTML page of results: every picture inline as SVG, the
 * tables in plain HTML, no script and nothing fetched from anywhere (its
 * content security policy forbids it).
 *
 * The page uses the window's width: each molecule is a <section
 * class="molecule">, its compounds an even grid of <article class="compound"
 * data-molecule="m" data-compound="k">, parent first, each holding its
 * summary line, its molecule and level diagram (columns of at least
 * LEVEL_DIAGRAM_PIXELS), its molecular diagram, a grid of
 * its orbitals (each at least ORBITAL_PICTURE_PIXELS wide) and its tables.
 * A table never outgrows its compound: its columns come in blocks of at most
 * TABLE_COLUMNS, as pinet prints them in blocks of ten, so that on screen and
 * on paper every column is shown.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pimol/common/output.h"
#include "pimol/pictures/picture_set.h"
#include "pimol/transcript/transcript.h"

namespace pimol {

inline constexpr int ORBITAL_PICTURE_PIXELS = 240;
// The least width of a column of the molecule and its level diagram: at it a
// level diagram of the usual width (380 px, labels of up to 480) keeps its 12
// px texts at 10 px or more.
inline constexpr int LEVEL_DIAGRAM_PIXELS = 400;
inline constexpr int TABLE_COLUMNS = 7;

// Writes the page into `write` a compound at a time, so that a run of any
// length is drawn in the memory of one compound's pictures. `views` has one
// entry a molecule of a pinet run (unused for piroot); `source` names where
// the results come from, for the page's title.
void writeHtmlPage(const Transcript& transcript, const std::vector<MoleculeView>& views, std::string_view source,
                   const TextSink& write);

// A page of compounds computed by pimol itself; `views[m - 1]` is molecule m's.
void writeHtmlPage(const std::vector<PictureCompound>& compounds, const std::vector<MoleculeView>& views,
                   std::string_view source, const TextSink& write);

}  // namespace pimol
