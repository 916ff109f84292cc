/*
 * Making the pictures of every compound. The levels carry the compound's
 * occupations; the orbitals of a degenerate level are drawn in the fixed
 * basis of that level, so that the same molecule always gives the same
 * pictures; the molecule drawing of a derivative marks the atoms it changes.
 */
#include "pimol/pictures/picture_set.h"

#include "pimol/pictures/current_map.h"
#include "pimol/pictures/level_diagram.h"
#include "pimol/pictures/molecular_diagram.h"
#include "pimol/pictures/orbital_pictures.h"
#include "pimol/results/orbital_basis.h"

namespace pimol {

namespace {

// The leading zero keeps file names in numerical order up to 99: 7 gives "07", 12 stays "12" and
// 100 takes three digits.
std::string twoDigits(int number) { return (number < 10 ? "0" : "") + std::to_string(number); }

// Levels are copied in the result's order with their occupations; both the level diagram and the
// orbital roles are worked out from them.
std::vector<Level> compoundLevels(const PictureCompound& compound) {
    std::vector<Level> levels;
    for (const PictureOrbital& orbital : compound.result.orbitals)
        levels.push_back({orbital.number, orbital.energy, orbital.occupation, orbital.unpaired});
    return levels;
}

}  // namespace

CompoundPictures compoundPictures(const PictureCompound& compound) {
    CompoundPictures pictures;
    pictures.molecule = compound.molecule;
    pictures.compound = compound.compound;
    const std::string stem = compound.stem + "-";
    pictures.structure = {stem + "structure", moleculeSvg(compound.depiction, compound.markedAtoms)};
    pictures.levels = {stem + "levels", levelDiagramSvg(compoundLevels(compound), "Orbital energies, " + compound.title, compound.result.decimals.levelTolerance)};
    pictures.diagram = {stem + "diagram", molecularDiagramSvg(compound, "Molecular diagram, " + compound.title)};
    // Without currents the optional stays empty, and allPictures then leaves the map out.
    if (!compound.currents.empty())
        pictures.currents = {stem + "currents", currentMapSvg(compound.depiction, compound.currents, "Bond currents, " + compound.title)};
    const std::vector<Level> levels = compoundLevels(compound);
    // The basis is chosen on a copy: the compound is const, and the diagrams above are drawn from
    // its result as it stands.
    std::vector<PictureOrbital> orbitals = compound.result.orbitals;
    chooseDegenerateBasis(orbitals, compound.result.decimals);
    // One role is stored for each orbital at the same index, as orbitalFrame and the drawing loop
    // both expect.
    std::vector<std::string> roles;
    for (const PictureOrbital& orbital : orbitals) roles.push_back(orbitalRole(levels, orbital.number, compound.result.decimals.levelTolerance));
    // The frame follows the choice of basis, because its margin depends on the largest coefficient
    // that will really be drawn. It also needs every role, since the longest title sets the width.
    const OrbitalFrame frame = orbitalFrame(orbitals, roles);
    for (size_t k = 0; k < orbitals.size(); ++k)
        pictures.orbitals.push_back({stem + "orbital-" + twoDigits(orbitals[k].number),
                                     orbitalSvg(compound.depiction, orbitals[k], roles[k], frame)});
    return pictures;
}

std::vector<CompoundPictures> compoundPictures(const std::vector<PictureCompound>& compounds) {
    std::vector<CompoundPictures> all;
    for (const PictureCompound& compound : compounds) all.push_back(compoundPictures(compound));
    return all;
}

Picture rootLevels(const PirootResults& run) {
    std::vector<Level> levels;
    // A root has no electrons to show, so its occupation is left unset, which differs from an
    // occupation of 0.
    for (const Root& root : run.roots) levels.push_back({root.number, root.value, std::nullopt, 0});
    return {"roots-levels", levelDiagramSvg(levels, "Roots")};
}

// The pointers lead into `compounds` itself and nothing is copied. The vector must outlive the
// list and must not be changed or resized while the list is in use; a temporary argument would
// leave the pointers dangling.
std::vector<const Picture*> allPictures(const std::vector<CompoundPictures>& compounds) {
    std::vector<const Picture*> pictures;
    for (const CompoundPictures& compound : compounds) {
        // Within each compound the order is structure, levels, diagram, then the current map if
        // there is one, then the orbitals.
        pictures.insert(pictures.end(), {&compound.structure, &compound.levels, &compound.diagram});
        if (compound.currents) pictures.push_back(&*compound.currents);
        for (const Picture& orbital : compound.orbitals) pictures.push_back(&orbital);
    }
    return pictures;
}

}  // namespace pimol
