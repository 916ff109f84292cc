/*
 * The steps of one calc molecule; calc_molecule.h says what they give.
 */
#include "pimol/commands/calc_molecule.h"

#include "pimol/aromaticity/aromaticity.h"
#include "pimol/aromaticity/laid_out_geometry.h"
#include "pimol/engine/calc_report.h"
#include "pimol/pictures/depiction.h"

namespace pimol {

// An index past the last pi system throws std::out_of_range from at(). The label is added only
// when there are several systems, so a lone one keeps the molecule's plain name.
MoleculeView calculatedView(const Molecule& molecule, const CalcMolecule& computed, int number, std::size_t system) {
    const PiSystem& shown = computed.systems.at(system);
    MoleculeView view = moleculeView(*molecule.graph, shown, number, molecule.shownName(), true);
    if (computed.systems.size() > 1) showPiSystem(view, system, shown.label);
    view.givenSmiles = molecule.smiles;
    return view;
}

// The choices are taken as given: asking for aromaticity does not widen `coefficients`, so the
// caller must then ask for every orbital's, which is the default.
CalculatedMolecule calculateMolecule(const Molecule& molecule, const ParameterTable& table, int number,
                                     const CalcChoices& choices) {
    CalculatedMolecule calculated;
    PerceivedMolecule perceived = perceivePiSystems(molecule.plain, molecule.name, table);
    calculated.perceptionWarnings = perceived.notes;
    // The warnings are copied here because the systems are moved away below; from then on they are
    // read from calculated.computed.systems.
    for (const PiSystem& system : perceived.systems)
        for (const std::string& warning : system.warnings)
            calculated.perceptionWarnings.push_back(perceived.systems.size() > 1 ? system.label + ": " + warning : warning);
    calculated.computed = computeCalcMolecule(std::move(perceived.systems), choices.indices, choices.coefficients);
    calculated.computed.result.name = molecule.shownName();
    calculated.computed.result.smiles = molecule.smiles;
    const std::vector<PiSystem>& systems = calculated.computed.systems;
    for (std::size_t s = 0; s < systems.size(); ++s) {
        // One view is pushed for each system in order, so views[s] belongs to systems[s], as
        // CalcRun relies on when it draws them.
        if (choices.pictures) calculated.views.push_back(calculatedView(molecule, calculated.computed, number, s));
        // A reference, not a copy: the aromaticity assigned through it must land in the stored
        // result, which the report and the JSON read.
        CompoundResult& compound = calculated.computed.result.piSystems[s].compounds.front();
        if (choices.aromaticity)
            compound.aromaticity = computeAromaticity(systems[s], compound, laidOutGeometry(*molecule.graph, systems[s]));
        // With several systems the label tells whose level is meant, as in "label: warning"; with
        // one it would say nothing.
        for (const PartlyFilledLevel& level : compound.partlyFilledLevels)
            calculated.levelWarnings.push_back((systems.size() > 1 ? systems[s].label + ": " : "") +
                                               describePartlyFilledLevel(level));
    }
    return calculated;
}

// `view` and `system` must name the same pi system, as nothing here compares them.
PictureCompound calculatedPictures(const CalcMolecule& computed, const MoleculeView& view, int number, std::size_t system) {
    return calcCompound(computed.result.piSystems.at(system).compounds.front(), view, number);
}

}  // namespace pimol
