/*
 * One self-contained HTML page of a transcript's results: every picture
 * inline as SVG, the report's tables in plain HTML, no script and nothing
 * fetched from anywhere (its content security policy forbids it).
 *
 * Each compound is an <article class="compound" data-molecule="m"
 * data-compound="k"> holding its molecule, level diagram, molecular diagram
 * and one picture an orbital; the compounds of one molecule stand side by
 * side, parent first.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pimol/pictures/picture_set.h"
#include "pimol/transcript/transcript.h"

namespace pimol {

// `views` has one entry a molecule of a pinet run (unused for piroot);
// `source` names where the results come from, for the page's title.
std::string htmlPage(const Transcript& transcript, const std::vector<MoleculeView>& views, std::string_view source);

}  // namespace pimol
