/*
 * Making the pictures of every compound. Levels and orbitals are those the
 * report printed; the molecule drawing of a derivative marks the atoms whose
 * elements it replaces.
 */
#include "pimol/pictures/picture_set.h"

#include <set>

#include "pimol/pictures/level_diagram.h"
#include "pimol/pictures/molecular_diagram.h"
#include "pimol/pictures/orbital_pictures.h"
#include "pimol/pictures/svg.h"

namespace pimol {

namespace {

std::string twoDigits(int number) { return (number < 10 ? "0" : "") + std::to_string(number); }

std::vector<int> replacedAtoms(const Compound& compound, int atoms) {
    std::set<int> replaced;
    for (const Replacement& r : compound.replacements)
        for (int index : {r.row, r.column})
            if (index >= 1 && index <= atoms) replaced.insert(index - 1);
    return {replaced.begin(), replaced.end()};
}

std::string frontierName(int number, std::optional<int> filled, int orbitals) {
    if (!filled) return "";
    if (number == homoNumber(*filled, orbitals)) return "HOMO";
    if (number == lumoNumber(*filled, orbitals)) return "LUMO";
    return "";
}

}  // namespace

std::string compoundCaption(const Compound& compound) {
    if (compound.replacements.empty()) return "parent compound";
    std::string caption;
    for (const Replacement& r : compound.replacements)
        caption += (caption.empty() ? "" : ", ") + std::string("(") + std::to_string(r.row) + "," + std::to_string(r.column) +
                   ") = " + printedValue(r.value, REPLACEMENT_DECIMALS);
    return caption;
}

std::vector<MoleculeView> transcriptViews(const PinetResults& run) {
    std::vector<MoleculeView> views;
    for (const MoleculeResults& molecule : run.molecules)
        views.push_back({"molecule-" + std::to_string(molecule.number), "molecule " + std::to_string(molecule.number),
                         depictConnectivity(molecule.connectivity), {}, {}, {}});
    return views;
}

std::vector<CompoundPictures> compoundPictures(const PinetResults& run, const std::vector<MoleculeView>& views) {
    std::vector<CompoundPictures> all;
    for (size_t m = 0; m < run.molecules.size(); ++m) {
        const MoleculeResults& molecule = run.molecules[m];
        const MoleculeView& view = views.at(m);
        for (const Compound& compound : molecule.compounds) {
            CompoundPictures pictures;
            pictures.molecule = molecule.number;
            pictures.pass = compound.pass;
            pictures.caption = compoundCaption(compound);
            const std::string stem = view.name + "-compound-" + std::to_string(compound.pass) + "-";
            const std::string title = view.heading + ", compound " + std::to_string(compound.pass);
            pictures.structure = {stem + "structure", view.structureSvg.empty()
                                                          ? moleculeSvg(view.depiction, replacedAtoms(compound, molecule.orbitalCount))
                                                          : view.structureSvg};
            // The parent of a derivative is all carbon: its pictures show no heteroatom.
            Depiction shown = view.depiction;
            if (compound.replacements.empty()) shown.labels.assign(shown.labels.size(), "");
            std::vector<Level> levels;
            for (const Orbital& orbital : compound.orbitals) levels.push_back({orbital.number, orbital.energy});
            pictures.levels = {stem + "levels", levelDiagramSvg(levels, molecule.filledOrbitals, "Orbital energies, " + title)};
            pictures.diagram = {stem + "diagram", molecularDiagramSvg(shown, compound, "Molecular diagram, " + title)};
            for (const Orbital& orbital : compound.orbitals)
                pictures.orbitals.push_back(
                    {stem + "orbital-" + twoDigits(orbital.number),
                     orbitalSvg(shown, orbital,
                                frontierName(orbital.number, molecule.filledOrbitals, molecule.orbitalCount))});
            all.push_back(std::move(pictures));
        }
    }
    return all;
}

Picture rootLevels(const PirootResults& run) {
    std::vector<Level> levels;
    for (const Root& root : run.roots) levels.push_back({root.number, root.value});
    return {"roots-levels", levelDiagramSvg(levels, std::nullopt, "Roots")};
}

std::vector<const Picture*> allPictures(const std::vector<CompoundPictures>& compounds) {
    std::vector<const Picture*> pictures;
    for (const CompoundPictures& compound : compounds) {
        pictures.insert(pictures.end(), {&compound.structure, &compound.levels, &compound.diagram});
        for (const Picture& orbital : compound.orbitals) pictures.push_back(&orbital);
    }
    return pictures;
}

}  // namespace pimol
