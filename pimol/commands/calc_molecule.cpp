/*
 * The steps of one calc molecule; calc_molecule.h says what they give.
 */
#include "pimol/commands/calc_molecule.h"

#include "pimol/aromaticity/aromaticity.h"
#include "pimol/aromaticity/laid_out_geometry.h"
#include "pimol/engine/calc_report.h"
#include "pimol/pictures/depiction.h"

namespace pimol {

MoleculeView calculatedView(const Molecule& molecule, const CalcMolecule& computed, int number) {
    return moleculeView(*molecule.graph, computed.system, number, molecule.shownName(), true);
}

CalculatedMolecule calculateMolecule(const Molecule& molecule, const ParameterTable& table, int number,
                                     const CalcChoices& choices) {
    CalculatedMolecule calculated;
    PiSystem system = perceivePiSystem(molecule.plain, molecule.name, table);
    calculated.perceptionWarnings = system.warnings;
    calculated.computed = computeCalcMolecule(std::move(system), choices.indices, choices.coefficients);
    calculated.computed.result.name = molecule.shownName();
    calculated.computed.result.smiles = molecule.smiles;
    if (choices.pictures) calculated.view = calculatedView(molecule, calculated.computed, number);
    CompoundResult& compound = calculated.computed.result.piSystems.front().compounds.front();
    if (choices.aromaticity)
        compound.aromaticity = computeAromaticity(calculated.computed.system, compound,
                                                  laidOutGeometry(*molecule.graph, calculated.computed.system));
    for (const PartlyFilledLevel& level : compound.partlyFilledLevels)
        calculated.levelWarnings.push_back(describePartlyFilledLevel(level));
    return calculated;
}

PictureCompound calculatedPictures(const CalcMolecule& computed, const MoleculeView& view, int number) {
    return calcCompound(computed.result.piSystems.front().compounds.front(), view, number);
}

}  // namespace pimol
