/*
 * Writing the HTML page. Every text that comes from outside (a molecule's
 * name, the file's name, a stop message) is escaped; the pictures are our own
 * SVG and RDKit's, put in as they are.
 */
#include "pimol/pictures/html_page.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "pimol/pictures/level_diagram.h"
#include "pimol/pictures/molecular_diagram.h"
#include "pimol/pictures/svg.h"
#include "pimol/results/levels.h"

namespace pimol {

namespace {

// Builds one HTML page of Hückel results and hands it in pieces to a caller's text sink. Both
// entry points write the head, then a body, then the closing tags, and that order is what makes
// the document whole. Compound results become one section per molecule view, with an article per
// compound holding its summary, SVG figures and tables; a piroot transcript becomes a single
// article of roots. The small helpers return HTML strings that their callers join, so a text from
// outside has to be escaped where it is put in, while markup passes through untouched.
constexpr std::string_view STYLE = R"(
body { font-family: "DejaVu Sans", Arial, sans-serif; margin: 1.2em; color: #1a1a1a; }
h1 { font-size: 1.5em; } h2 { font-size: 1.25em; border-bottom: 1px solid #ccc; }
h3 { font-size: 1.05em; margin: 0.3em 0; }
.note { color: #555; max-width: 60em; }
.stop { color: #8e1b1b; font-weight: bold; }
.summary { margin: 0.3em 0 0.6em; }
.compounds { display: grid; grid-template-columns: repeat(auto-fit, minmax(COMPOUND_PIXELSpx, 1fr)); gap: 1.2em; align-items: start; }
.compound { min-width: 0; border: 1px solid #ddd; border-radius: 6px; padding: 0.8em; }
.compounds .wide { grid-column: 1 / -1; }
figure { margin: 0; max-width: 100%; overflow-x: auto; } figure svg { display: block; }
.figures { display: flex; flex-wrap: wrap; gap: 0.6em 1.2em; align-items: flex-start; }
.figures > figure.diagram, .figures .pair { flex: 1 1 100%; min-width: 0; }
.figures .pair { display: flex; flex-wrap: wrap; gap: 0.6em 1.2em; align-items: flex-start; }
.orbitals { display: grid; grid-template-columns: repeat(auto-fill, var(--orbital-width, ORBITAL_PIXELSpx)); justify-content: space-between; gap: 0.5em; overflow-x: auto; }
.orbitals svg { width: 100%; height: auto; }
.tables { display: flex; flex-wrap: wrap; gap: 0 1.2em; align-items: flex-start; }
table { border-collapse: collapse; font-size: 0.85em; margin: 0.5em 0; }
caption { text-align: left; font-weight: bold; padding-bottom: 0.2em; }
td, th { border: 1px solid #ddd; padding: 0.15em 0.45em; text-align: right; font-variant-numeric: tabular-nums; white-space: nowrap; }
th { background: #f4f4f4; }
td.zero { color: #b8b8b8; }
table.molecule-names { font-size: 0.9em; max-width: 100%; }
table.molecule-names th { text-align: left; } table.molecule-names td { text-align: left; white-space: normal; overflow-wrap: anywhere; }
.legend { font-size: 0.85em; color: #555; }
.positive { color: #2b6cb0; font-weight: bold; } .negative { color: #e07b24; font-weight: bold; }
@media print {
  body { margin: 0; font-size: 10pt; }
  .compounds { display: block; }
  .compound { border: none; padding: 0; margin-bottom: 1.5em; }
  figure { overflow: visible; } figure svg { max-width: 100%; height: auto; }
  .orbitals { grid-template-columns: repeat(3, 1fr); overflow: visible; }
  figure, table { break-inside: avoid; }
}
)";

// The style, with the compounds' and the orbital pictures' least widths put in.
std::string style() {
    std::string css(STYLE);
    // Each mark stands once in STYLE, and only its first occurrence is replaced. A mark renamed in
    // the style but not here makes find return npos, on which replace throws std::out_of_range, so
    // the two have to change together.
    for (const auto& [mark, pixels] : {std::pair<std::string, int>{"ORBITAL_PIXELS", ORBITAL_PICTURE_PIXELS}, {"COMPOUND_PIXELS", COMPOUND_PIXELS}})
        css.replace(css.find(mark), mark.size(), std::to_string(pixels));
    return css;
}

// The width a picture says it has (its root's width attribute, ours or RDKit's "738px"), in pixels.
double pictureWidth(const Picture& picture) {
    const size_t root = picture.svg.find("<svg");
    // Takes the first "width=" after the root tag opens, so the root's own width has to come
    // before that of any element inside it.
    const size_t at = picture.svg.find("width=", root);
    // A picture without a root or a width counts as 0 wide, which can never make a compound wide
    // by itself.
    if (root == std::string::npos || at == std::string::npos) return 0;
    // The 7 skips "width=" and the quote after it, single or double. strtod stops at the first
    // character that is not part of a number, so width='738px' and width="738" both give 738.
    return std::strtod(picture.svg.c_str() + at + 7, nullptr);
}

// Whether a compound's pictures need more than a column of the compounds' grid at its narrowest:
// such a compound takes a whole row, for its pictures are never shown smaller than they are.
bool needsWholeRow(const CompoundPictures& pictures) {
    double widest = 0;
    // The list holds pointers so that the pictures, whose SVG text can be long, are not copied
    // just to be measured.
    for (const Picture* picture : {&pictures.structure, &pictures.levels, &pictures.diagram}) widest = std::max(widest, pictureWidth(*picture));
    if (pictures.currents) widest = std::max(widest, pictureWidth(*pictures.currents));
    // The first orbital picture speaks for the rest, since all of them share one width.
    if (!pictures.orbitals.empty()) widest = std::max(widest, pictureWidth(pictures.orbitals.front()));
    // The frame's pixels are taken off because a column's width includes the article's border and
    // padding. A picture exactly as wide as the room left still fits, and only a wider one claims
    // the row.
    return widest > COMPOUND_PIXELS - COMPOUND_FRAME_PIXELS;
}

// The SVG goes in as it is, so it must be markup without an XML declaration, which may not stand
// in the middle of a page.
std::string figure(std::string_view cls, const Picture& picture) {
    return "<figure class=\"" + std::string(cls) + "\">\n" + picture.svg + "</figure>\n";
}

std::string cell(double value, int decimals) { return "<td>" + printedValue(value, decimals) + "</td>"; }

// Roots are printed to a number of significant digits, unlike the other tables' values, which have
// a fixed number of decimals.
std::string rootCell(double value) { return "<td>" + printedSignificant(value, ROOT_DIGITS) + "</td>"; }

// A net charge that prints as zero is written lightly, as a plain 0.
std::string chargeCell(double value) {
    // The test is on the printed form, not on the value itself: a tiny charge left by rounding
    // also becomes a plain 0, without a sign.
    return printsAsZero(value) ? "<td class=\"zero\">0</td>" : "<td>" + signedValue(value) + "</td>";
}

// The first column of each block of at most TABLE_COLUMNS of `count` columns.
std::vector<size_t> blockStarts(size_t count) {
    std::vector<size_t> starts;
    // With 23 columns and blocks of 10, for example, the starts would be 0, 10 and 20, the last
    // block holding 3. A count of 0 gives no starts, so the tables built from them are left out
    // altogether.
    for (size_t first = 0; first < count; first += TABLE_COLUMNS) starts.push_back(first);
    return starts;
}

// The caption is taken as HTML, entities included, and is not escaped here; callers pass fixed
// texts of their own.
std::string blockCaption(std::string_view caption, size_t first, size_t count, size_t total) {
    std::string text(caption);
    // The range is added only when the table is split. It is counted from 1 with both ends
    // included: first 10 and count 10 of 23 reads 11–20. The three escaped bytes are an en dash in
    // UTF-8, the charset the page declares.
    if (count < total) text += " (" + std::to_string(first + 1) + "\xe2\x80\x93" + std::to_string(first + count) + ")";
    return "<caption>" + text + "</caption>\n";
}

// Orbitals run across and atoms down, and each block repeats the headings so that it can be read
// by itself.
std::string orbitalTable(const PictureCompound& compound) {
    const size_t orbitals = compound.result.orbitals.size();
    std::string html;
    for (size_t first : blockStarts(orbitals)) {
        // The last block is cut to the orbitals that remain; without the min it would index past
        // the end.
        const size_t last = std::min(orbitals, first + TABLE_COLUMNS);
        html += "<table class=\"orbitals-table\">" +
                blockCaption("Orbitals: energy x (E = &#945; + x|&#946;|), electrons, coefficients", first, last - first, orbitals) +
                "<tr><th>orbital</th>";
        for (size_t k = first; k < last; ++k) html += "<th>" + std::to_string(compound.result.orbitals[k].number) + "</th>";
        html += "</tr>\n<tr><th>x</th>";
        for (size_t k = first; k < last; ++k) html += cell(compound.result.orbitals[k].energy, LIST_DECIMALS);
        html += "</tr>\n<tr><th>electrons</th>";
        for (size_t k = first; k < last; ++k) html += cell(compound.result.orbitals[k].occupation, LIST_DECIMALS);
        html += "</tr>\n";
        for (size_t atom = 0; atom < compound.result.atoms.size(); ++atom) {
            html += "<tr><th>atom " + std::to_string(atom + 1) + "</th>";
            // Read without a bounds check, so every orbital must carry at least one coefficient
            // for each atom in the result.
            for (size_t k = first; k < last; ++k) html += cell(compound.result.orbitals[k].coefficients[atom], COEFFICIENT_DECIMALS);
            html += "</tr>\n";
        }
        html += "</table>\n";
    }
    return html;
}

std::string atomTable(const PictureCompound& compound) {
    // One flag decides both the spin density heading and its cell in each row; were they decided
    // apart, the columns could fall out of step.
    const bool openShell = compound.result.multiplicity > 1;
    std::string html = "<table class=\"atoms-table\"><caption>Atoms: density q, net charge (e), free valence</caption>\n"
                       "<tr><th>atom</th><th></th><th>q</th><th>net charge</th><th>free valence</th>" +
                       std::string(openShell ? "<th>spin density</th>" : "") + "</tr>\n";
    for (size_t atom = 0; atom < compound.result.atoms.size(); ++atom) {
        const PictureAtom& shown = compound.result.atoms[atom];
        // An atom without a free valence still gets an empty cell, which keeps the spin density
        // after it under its own heading.
        html += "<tr><th>" + std::to_string(atom + 1) + "</th><td>" + xmlEscaped(shownElement(shown)) + "</td>" +
                cell(shown.density, LIST_DECIMALS) + chargeCell(shown.netCharge) +
                (shown.freeValence ? cell(*shown.freeValence, LIST_DECIMALS) : std::string("<td></td>")) +
                (openShell ? cell(shown.spinDensity, LIST_DECIMALS) : std::string()) + "</tr>\n";
    }
    return html + "</table>\n";
}

// pinet's whole matrix when there is one, in blocks of columns; else the bonds.
std::string bondOrderTable(const PictureCompound& compound) {
    const std::vector<std::vector<double>>& matrix = compound.result.bondOrderMatrix;
    if (matrix.empty()) {
        std::string html = "<table class=\"bond-orders-table\"><caption>Bond orders p</caption>\n<tr><th>bond</th><th>p</th></tr>\n";
        // Bonds hold 0-based atoms, so the pair (0, 1) is shown as 1–2, in step with the atom
        // numbers of the other tables.
        for (const PictureBond& bond : compound.bonds)
            html += "<tr><th>" + std::to_string(bond.first + 1) + "&#8211;" + std::to_string(bond.second + 1) + "</th>" +
                    cell(bond.order, LIST_DECIMALS) + "</tr>\n";
        return html + "</table>\n";
    }
    std::string html;
    for (size_t first : blockStarts(matrix.size())) {
        const size_t last = std::min(matrix.size(), first + TABLE_COLUMNS);
        html += "<table class=\"bond-orders-table\">" +
                blockCaption("Bond orders (densities on the diagonal)", first, last - first, matrix.size()) + "<tr><th></th>";
        for (size_t j = first; j < last; ++j) html += "<th>" + std::to_string(j + 1) + "</th>";
        html += "</tr>\n";
        // Rows begin at the block's first column, since the rows above it would have nothing but
        // blanks on or below the diagonal. In a block that starts at column index 10, the first
        // row is atom 11.
        for (size_t i = first; i < matrix.size(); ++i) {
            html += "<tr><th>" + std::to_string(i + 1) + "</th>";
            // Only the lower triangle with its diagonal is read, so row i needs no more than i + 1
            // values. The cells to the right of the diagonal are written empty to keep the grid
            // complete.
            for (size_t j = first; j < last; ++j) html += j <= i ? cell(matrix[i][j], LIST_DECIMALS) : "<td></td>";
            html += "</tr>\n";
        }
        html += "</table>\n";
    }
    return html;
}

std::string multiplicityName(int multiplicity) {
    static const char* const NAMES[] = {"singlet", "doublet", "triplet", "quartet", "quintet"};
    // The table starts at multiplicity 1, hence the shift: 3 picks index 2, "triplet". A value
    // outside 1 to 5 is spelled out as a number instead of reaching past the table.
    return multiplicity >= 1 && multiplicity <= 5 ? NAMES[multiplicity - 1] : "multiplicity " + std::to_string(multiplicity);
}

// "E_pi = 6α − 8.5493|β|; HOMO–LUMO gap 1.8410|β|; singlet", and the delocalisation energy when known;
// the gap is the frontier's (results/levels.h), as the JSON gives it.
std::string summaryLine(const PictureCompound& compound) {
    const double total = compound.result.totalPiEnergy;
    // The alpha term's coefficient is the electron count. No operator is written between the two
    // terms, so signedTerm has to bring the sign.
    std::string line = "E<sub>&#960;</sub> = " + std::to_string(compound.result.electrons) + "&#945; " +
                       signedTerm(total, LIST_DECIMALS) + "|&#946;|";
    // With no gap to report, the phrase is left out and the line goes straight on to the
    // multiplicity. Above a singlet the upper occupied level is named SOMO, as it is then singly
    // occupied.
    if (const std::optional<double> gap = frontierOf(compound.result).gap)
        line += std::string(compound.result.multiplicity > 1 ? "; SOMO" : "; HOMO") + "&#8211;LUMO gap " +
                printedValue(*gap, LIST_DECIMALS) + "|&#946;|";
    line += "; " + multiplicityName(compound.result.multiplicity) + " (2S + 1 = " + std::to_string(compound.result.multiplicity) + ")";
    const std::optional<HuckelIndices>& indices = compound.result.indices;
    // Two conditions are needed: the indices may be absent as a whole, or present without this
    // energy. The aromaticity values below are guarded in the same way.
    if (indices && indices->delocalizationEnergy)
        line += "; delocalisation energy " + printedValue(*indices->delocalizationEnergy, LIST_DECIMALS) + "|&#946;|";
    const std::optional<Aromaticity>& aromaticity = compound.result.aromaticity;
    if (aromaticity && aromaticity->topologicalResonanceEnergy)
        line += "; TRE " + printedValue(*aromaticity->topologicalResonanceEnergy, LIST_DECIMALS) + "|&#946;| (positive aromatic)";
    if (aromaticity && aromaticity->susceptibility)
        line += "; susceptibility " + printedValue(*aromaticity->susceptibility, LIST_DECIMALS) + " of benzene's";
    return "<p class=\"summary\">" + line + "</p>\n";
}

// The orbital pictures' own width, the grid's columns': all share one, and at least ORBITAL_PICTURE_PIXELS.
std::string orbitalWidthStyle(const CompoundPictures& pictures) {
    if (pictures.orbitals.empty()) return "";
    // Sets the custom property that the .orbitals grid reads for its column width; without it the
    // style falls back to ORBITAL_PICTURE_PIXELS. The leading space lets the result be joined
    // directly to the tag's last attribute, and an empty result leaves the tag as it was.
    return " style=\"--orbital-width: " + svgNumber(std::max(double(ORBITAL_PICTURE_PIXELS), pictureWidth(pictures.orbitals.front()))) + "px\"";
}

std::string compoundArticle(const PictureCompound& compound, const CompoundPictures& pictures) {
    // The class "wide" makes the article span the whole grid row. The data attributes carry the
    // molecule's and the compound's numbers as the results count them, from 1 for the molecule.
    std::string html = "<article class=\"compound" + std::string(needsWholeRow(pictures) ? " wide" : "") + "\" data-molecule=\"" + std::to_string(compound.molecule) + "\" data-compound=\"" +
                       std::to_string(compound.compound) + "\">\n<h3>Compound " + std::to_string(compound.compound) + ": " +
                       xmlEscaped(compound.heading) + "</h3>\n" + summaryLine(compound);
    // The current map stands beside the molecular diagram, the two sharing its row.
    std::string diagram = pictures.currents ? "<div class=\"pair\">\n" + figure("diagram paired", pictures.diagram) +
                                                  figure("currents", *pictures.currents) + "</div>\n"
                                            : figure("diagram", pictures.diagram);
    html += "<div class=\"figures\">\n" + figure("structure", pictures.structure) + figure("levels", pictures.levels) +
            diagram + "</div>\n";
    html += "<p class=\"legend\">Orbitals: circle area follows the coefficient's square; <span class=\"positive\">blue</span> "
            "positive, <span class=\"negative\">orange</span> negative; a degenerate level's orbitals in a basis fixed by the "
            "level.</p>\n<div class=\"orbitals\"" + orbitalWidthStyle(pictures) + ">\n";
    // The figures go into the grid in the order of the vector, which is therefore the order a
    // reader sees.
    for (const Picture& orbital : pictures.orbitals) html += figure("orbital", orbital);
    html += "</div>\n";
    html += "<div class=\"tables\">\n" + orbitalTable(compound) + atomTable(compound) + bondOrderTable(compound) + "</div>\n";
    return html + "</article>\n";
}

// The molecule's name whole where its heading and the pictures' titles shorten it, and its
// SMILES where that is not its name; none for a transcript's molecule, which has neither.
std::string namesTable(const MoleculeView& view) {
    std::string rows;
    // The heading is shortened only to compare it: a name that fits within TITLE_CHARACTERS comes
    // back unchanged and gets no row, since the section's heading already shows it whole.
    if (shortened(view.heading, TITLE_CHARACTERS) != view.heading) rows += "<tr><th>name</th><td>" + xmlEscaped(view.heading) + "</td></tr>\n";
    // A molecule whose heading is its SMILES would otherwise show the same text twice.
    if (!view.givenSmiles.empty() && view.givenSmiles != view.heading)
        rows += "<tr><th>SMILES</th><td>" + xmlEscaped(view.givenSmiles) + "</td></tr>\n";
    return rows.empty() ? "" : "<table class=\"molecule-names\">\n" + rows + "</table>\n";
}

// Every molecule's section, its compounds in the order given; each compound's pictures are drawn
// just before its article is written and let go after it.
void writeMoleculeSections(const std::vector<PictureCompound>& compounds, const std::vector<MoleculeView>& views,
                           const std::vector<std::string>& notes, const TextSink& write) {
    for (size_t m = 0; m < views.size(); ++m) {
        // The notes are ready HTML and go in unescaped, matched to the views by index. There may
        // be fewer notes than views, even none, and a molecule beyond their end simply goes
        // without.
        write("<section class=\"molecule\" id=\"" + xmlEscaped(views[m].name) + "\">\n<h2>" + xmlEscaped(titleName(views[m])) +
              "</h2>\n" + namesTable(views[m]) + (m < notes.size() ? notes[m] : "") + "<div class=\"compounds\">\n");
        // The compounds are searched anew for each molecule, so they need not be grouped. Their
        // molecule numbers count from 1 while m counts from 0, so views[0] collects those with
        // molecule 1; a number with no view to match is not written. The pictures are a temporary
        // that lives until write returns, which keeps one compound's SVG in memory at a time.
        for (const PictureCompound& compound : compounds)
            if (compound.molecule == static_cast<int>(m + 1)) write(compoundArticle(compound, compoundPictures(compound)));
        write("</div>\n</section>\n");
    }
}

// Gives nothing for a run that reached its end, so callers can put the result in unconditionally.
std::string stopNote(const std::optional<Stop>& stop) {
    if (!stop) return "";
    std::string note = "<p class=\"stop\">The run stopped on an error (" + xmlEscaped(stop->where) + ") after line " +
                       std::to_string(stop->line) + ", &#8220;" + xmlEscaped(stop->prompt) + "&#8221;";
    // The message is optional, and the closing full stop is added afterwards so that the sentence
    // ends properly either way.
    if (!stop->message.empty()) note += ": " + xmlEscaped(stop->message);
    return note + ". The compounds shown are those that were complete.</p>\n";
}

void writePinetBody(const PinetResults& run, const std::vector<MoleculeView>& views, const TextSink& write) {
    std::vector<std::string> notes;
    // One note is made for each printed molecule, in order, and is later paired with a view by
    // position. The views must therefore follow the order of run.molecules, or a count would
    // appear under the wrong molecule.
    for (const PrintedMolecule& molecule : run.molecules)
        notes.push_back("<p>" + std::to_string(molecule.orbitalCount) + " pi atoms, " +
                        (molecule.filledOrbitals ? std::to_string(*molecule.filledOrbitals) : std::string("unknown")) +
                        " doubly filled orbitals; " + std::to_string(molecule.compounds.size()) + " compound(s).</p>\n");
    // Written before the sections so that a reader learns that the run is incomplete before
    // meeting its results.
    write(stopNote(run.stop));
    writeMoleculeSections(transcriptCompounds(run, views), views, notes, write);
}

std::string pirootBody(const PirootResults& run) {
    std::string html = stopNote(run.stop) + "<article class=\"roots\" data-compound=\"1\">\n<h2>Roots</h2>\n" +
                       figure("levels", rootLevels(run));
    // A run that stopped before printing a root gives no blocks: the article then has its heading
    // and level figure but no table, and run.roots[first] below is not reached.
    for (size_t first : blockStarts(run.roots.size())) {
        const size_t last = std::min(run.roots.size(), first + TABLE_COLUMNS);
        html += "<table class=\"roots-table\">" +
                blockCaption("Roots and their vectors, in the printed order", first, last - first, run.roots.size()) +
                "<tr><th>root</th>";
        for (size_t k = first; k < last; ++k) html += "<th>" + std::to_string(run.roots[k].number) + "</th>";
        html += "</tr>\n<tr><th>value</th>";
        for (size_t k = first; k < last; ++k) html += rootCell(run.roots[k].value);
        html += "</tr>\n";
        // The block's first root sets the number of rows, so the other roots of the block must
        // have at least as many coefficients.
        for (size_t c = 0; c < run.roots[first].coefficients.size(); ++c) {
            html += "<tr><th>" + std::to_string(c + 1) + "</th>";
            for (size_t k = first; k < last; ++k) html += rootCell(run.roots[k].coefficients[c]);
            html += "</tr>\n";
        }
        html += "</table>\n";
    }
    return html + "</article>\n";
}

// The page's head and its opening note, before the body.
std::string pageStart(std::string_view source) {
    // The policy forbids loading anything, scripts included, so the page has to carry all it
    // shows. Inline styles must stay allowed, because the style sheet, the orbital grid's width
    // and the styles inside the SVG pictures are all inline.
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'\">\n"
        "<title>H&#252;ckel results: " + xmlEscaped(source) + "</title>\n<style>" + style() + "</style>\n</head>\n<body>\n";
    html += "<h1>H&#252;ckel results: " + xmlEscaped(source) + "</h1>\n";
    // This note fixes the sign convention for the whole page: x counts in units of |β|, and as β
    // is negative, a negative x lies below α and is bonding.
    html += "<p class=\"note\">Energies are in units of |&#946;| relative to &#945; (&#946; &lt; 0), so a negative value is a "
            "bonding orbital. An atom's net charge is the pi electrons it gives plus its formal charge minus its "
            "pi-electron density, in units of e (from a bare transcript every atom counts as a carbon giving one electron). "
            "Every number carries the report's own decimals.</p>\n";
    return html;
}

// Closes the body and html elements that pageStart leaves open, so it has to be the last thing
// written.
constexpr std::string_view PAGE_END = "</body>\n</html>\n";

}  // namespace

// Writes a transcript's page, choosing the body by the kind of run the variant holds. What is not
// pinet is taken as piroot, and std::get would throw for a further alternative. The views are used
// for pinet only. Output reaches the sink as it is made, so an exception while a picture is drawn
// leaves a page begun but not closed.
void writeHtmlPage(const Transcript& transcript, const std::vector<MoleculeView>& views, std::string_view source,
                   const TextSink& write) {
    write(pageStart(source));
    if (const PinetResults* run = std::get_if<PinetResults>(&transcript)) writePinetBody(*run, views, write);
    else write(pirootBody(std::get<PirootResults>(transcript)));
    write(PAGE_END);
}

// Writes the page for compounds already assembled, with no transcript behind them. There is thus
// no stop message, and the empty list of notes leaves out the line of orbital counts under each
// molecule's heading.
void writeHtmlPage(const std::vector<PictureCompound>& compounds, const std::vector<MoleculeView>& views,
                   std::string_view source, const TextSink& write) {
    write(pageStart(source));
    writeMoleculeSections(compounds, views, {}, write);
    write(PAGE_END);
}

}  // namespace pimol
