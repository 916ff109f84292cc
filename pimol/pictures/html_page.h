/*
 * One self-contained HTML page of results: every picture inline as SVG, the
 * tables in plain HTML, no script and nothing fetched from anywhere (its
 * content security policy forbids it).
 *
 * The page uses the window's width: each molecule is a <section
 * class="molecule">, its compounds a grid of <article class="compound"
 * data-molecule="m" data-compound="k"> (columns of at least COMPOUND_PIXELS;
 * a compound whose pictures are wider takes a whole row, class "wide"), parent
 * first, each holding its summary line, its molecule and level diagram, its
 * molecular diagram (and current map), a grid of its orbitals and its tables.
 * On screen a picture is never shown smaller than it is drawn, so that its
 * texts keep their sizes (10 px and more); one wider than its place scrolls in
 * its own box rather than the page. On paper the pictures shrink to the page.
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

// The least width of a column of the orbital pictures, however narrow they are drawn (a
// picture narrower is widened to it).
inline constexpr int ORBITAL_PICTURE_PIXELS = 240;
// The least width of a compound's column (36 em of the page's 16 px font), and what its
// padding and border take of it.
inline constexpr int COMPOUND_PIXELS = 576, COMPOUND_FRAME_PIXELS = 28;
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
