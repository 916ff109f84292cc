/*
 * Writing the HTML page. Every text that comes from outside (a molecule's
 * name, the file's name, a stop message) is escaped; the pictures are our own
 * SVG and RDKit's, put in as they are.
 */
#include "pimol/pictures/html_page.h"

#include "pimol/pictures/svg.h"

namespace pimol {

namespace {

constexpr std::string_view STYLE = R"(
body { font-family: "DejaVu Sans", Arial, sans-serif; margin: 1.5em; color: #1a1a1a; }
h1 { font-size: 1.5em; } h2 { font-size: 1.25em; border-bottom: 1px solid #ccc; }
h3 { font-size: 1.05em; margin: 0.3em 0; }
.note { color: #555; max-width: 60em; }
.stop { color: #8e1b1b; font-weight: bold; }
.compounds { display: flex; gap: 1.5em; align-items: flex-start; overflow-x: auto; }
.compound { flex: 0 0 auto; width: 520px; border: 1px solid #ddd; border-radius: 6px; padding: 0.8em; }
figure { margin: 0.4em 0; } figure svg { max-width: 100%; height: auto; }
.orbitals { display: flex; flex-wrap: wrap; gap: 0.4em; }
.orbitals figure { width: 160px; }
.tables { overflow-x: auto; }
table { border-collapse: collapse; font-size: 0.85em; margin: 0.5em 0; }
td, th { border: 1px solid #ddd; padding: 0.15em 0.45em; text-align: right; font-variant-numeric: tabular-nums; }
th { background: #f4f4f4; }
.legend { font-size: 0.85em; color: #555; }
.positive { color: #2b6cb0; font-weight: bold; } .negative { color: #e07b24; font-weight: bold; }
)";

std::string figure(std::string_view cls, const Picture& picture) {
    return "<figure class=\"" + std::string(cls) + "\">\n" + picture.svg + "</figure>\n";
}

std::string cell(double value, int decimals) { return "<td>" + printedValue(value, decimals) + "</td>"; }

std::string rootCell(double value) { return "<td>" + printedSignificant(value, ROOT_DIGITS) + "</td>"; }

std::string orbitalTable(const PictureCompound& compound) {
    std::string html = "<table class=\"orbitals-table\"><caption>Orbital energies and coefficients</caption>\n<tr><th>orbital</th>";
    for (const PictureOrbital& orbital : compound.orbitals) html += "<th>" + std::to_string(orbital.number) + "</th>";
    html += "</tr>\n<tr><th>energy</th>";
    for (const PictureOrbital& orbital : compound.orbitals) html += cell(orbital.energy, LIST_DECIMALS);
    html += "</tr>\n";
    for (size_t atom = 0; atom < compound.atoms.size(); ++atom) {
        html += "<tr><th>atom " + std::to_string(atom + 1) + "</th>";
        for (const PictureOrbital& orbital : compound.orbitals) html += cell(orbital.coefficients[atom], COEFFICIENT_DECIMALS);
        html += "</tr>\n";
    }
    return html + "</table>\n";
}

std::string atomTable(const PictureCompound& compound) {
    std::string html = "<table class=\"atoms-table\"><caption>Densities, net charges and free valences</caption>\n"
                       "<tr><th>atom</th><th>density</th><th>net charge</th><th>free valence</th></tr>\n";
    for (size_t atom = 0; atom < compound.atoms.size(); ++atom) {
        const PictureAtom& shown = compound.atoms[atom];
        html += "<tr><th>" + std::to_string(atom + 1) + "</th>" + cell(shown.density, LIST_DECIMALS) +
                cell(shown.netCharge, LIST_DECIMALS) +
                (shown.freeValence ? cell(*shown.freeValence, LIST_DECIMALS) : std::string("<td></td>")) + "</tr>\n";
    }
    return html + "</table>\n";
}

std::string bondOrderTable(const PictureCompound& compound) {
    const std::vector<std::vector<double>>& matrix = compound.bondOrderMatrix;
    std::string html = "<table class=\"bond-orders-table\"><caption>Bond orders (densities on the diagonal)</caption>\n<tr><th></th>";
    for (size_t j = 0; j < matrix.size(); ++j) html += "<th>" + std::to_string(j + 1) + "</th>";
    html += "</tr>\n";
    for (size_t i = 0; i < matrix.size(); ++i) {
        html += "<tr><th>" + std::to_string(i + 1) + "</th>";
        for (size_t j = 0; j <= i; ++j) html += cell(matrix[i][j], LIST_DECIMALS);
        html += "</tr>\n";
    }
    return html + "</table>\n";
}

std::string compoundArticle(const PictureCompound& compound, const CompoundPictures& pictures) {
    std::string html = "<article class=\"compound\" data-molecule=\"" + std::to_string(compound.molecule) + "\" data-compound=\"" +
                       std::to_string(compound.compound) + "\">\n<h3>Compound " + std::to_string(compound.compound) + ": " +
                       xmlEscaped(compound.heading) + "</h3>\n";
    html += "<p>Total pi-electron energy " + printedValue(compound.totalPiEnergy, LIST_DECIMALS) + " |&#946;| (relative to " +
            std::to_string(compound.electrons) + "&#945;)</p>\n";
    html += figure("structure", pictures.structure) + figure("levels", pictures.levels) + figure("diagram", pictures.diagram);
    html += "<p class=\"legend\">Orbitals: circle area follows the coefficient's square; <span class=\"positive\">blue</span> "
            "positive, <span class=\"negative\">orange</span> negative.</p>\n<div class=\"orbitals\">\n";
    for (const Picture& orbital : pictures.orbitals) html += figure("orbital", orbital);
    html += "</div>\n";
    html += "<div class=\"tables\">\n" + orbitalTable(compound) + atomTable(compound) + bondOrderTable(compound) + "</div>\n";
    return html + "</article>\n";
}

std::string stopNote(const std::optional<Stop>& stop) {
    if (!stop) return "";
    std::string note = "<p class=\"stop\">The run stopped on an error (" + xmlEscaped(stop->where) + ") after line " +
                       std::to_string(stop->line) + ", &#8220;" + xmlEscaped(stop->prompt) + "&#8221;";
    if (!stop->message.empty()) note += ": " + xmlEscaped(stop->message);
    return note + ". The compounds shown are those that were complete.</p>\n";
}

std::string pinetBody(const PinetResults& run, const std::vector<MoleculeView>& views) {
    const std::vector<PictureCompound> compounds = transcriptCompounds(run, views);
    const std::vector<CompoundPictures> pictures = compoundPictures(compounds);
    std::string html = stopNote(run.stop);
    size_t next = 0;
    for (size_t m = 0; m < run.molecules.size(); ++m) {
        const MoleculeResults& molecule = run.molecules[m];
        html += "<section class=\"molecule\" id=\"" + xmlEscaped(views[m].name) + "\">\n<h2>" + xmlEscaped(views[m].heading) + "</h2>\n";
        html += "<p>" + std::to_string(molecule.orbitalCount) + " pi atoms, " +
                (molecule.filledOrbitals ? std::to_string(*molecule.filledOrbitals) : std::string("unknown")) +
                " doubly filled orbitals; " + std::to_string(molecule.compounds.size()) + " compound(s).</p>\n";
        html += "<div class=\"compounds\">\n";
        for (size_t k = 0; k < molecule.compounds.size(); ++k, ++next) html += compoundArticle(compounds[next], pictures[next]);
        html += "</div>\n</section>\n";
    }
    return html;
}

std::string pirootBody(const PirootResults& run) {
    std::string html = stopNote(run.stop) + "<article class=\"roots\" data-compound=\"1\">\n<h2>Roots</h2>\n" +
                       figure("levels", rootLevels(run));
    html += "<table class=\"roots-table\"><caption>Roots and their vectors, in the printed order</caption>\n<tr><th>root</th>";
    for (const Root& root : run.roots) html += "<th>" + std::to_string(root.number) + "</th>";
    html += "</tr>\n<tr><th>value</th>";
    for (const Root& root : run.roots) html += rootCell(root.value);
    html += "</tr>\n";
    for (size_t k = 0; !run.roots.empty() && k < run.roots[0].coefficients.size(); ++k) {
        html += "<tr><th>" + std::to_string(k + 1) + "</th>";
        for (const Root& root : run.roots) html += rootCell(root.coefficients[k]);
        html += "</tr>\n";
    }
    return html + "</table>\n</article>\n";
}

}  // namespace

std::string htmlPage(const Transcript& transcript, const std::vector<MoleculeView>& views, std::string_view source) {
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'\">\n"
        "<title>H&#252;ckel results: " + xmlEscaped(source) + "</title>\n<style>" + std::string(STYLE) + "</style>\n</head>\n<body>\n";
    html += "<h1>H&#252;ckel results: " + xmlEscaped(source) + "</h1>\n";
    html += "<p class=\"note\">Energies are in units of |&#946;| relative to &#945; (&#946; &lt; 0), so a negative value is a "
            "bonding orbital. An atom's net charge is the pi electrons it gives plus its formal charge minus its "
            "pi-electron density, in units of e (from a bare transcript every atom counts as a carbon giving one electron). "
            "Every number carries the report's own decimals.</p>\n";
    if (const PinetResults* run = std::get_if<PinetResults>(&transcript)) html += pinetBody(*run, views);
    else html += pirootBody(std::get<PirootResults>(transcript));
    return html + "</body>\n</html>\n";
}

}  // namespace pimol
