/*
 * Wraps one computed compound as a molecule of one unlabelled pi system, builds the title of a pi
 * system, and adds several systems up into one molecule's totals.
 */
#include "pimol/results/pi_results.h"

namespace pimol {

MoleculeResult singleCompoundMolecule(int number, std::string name, CompoundResult compound) {
    MoleculeResult molecule{.number = number, .name = std::move(name), .smiles = {}, .piSystems = {}};
    molecule.piSystems.push_back({.label = {}, .connectivity = {}, .compounds = {}});
    molecule.piSystems.back().compounds.push_back(std::move(compound));
    return molecule;
}

std::string piSystemTitle(std::size_t index, const std::string& label) {
    return "pi system " + std::to_string(index + 1) + " (" + label + ")";
}

MoleculeTotals totalsOf(const MoleculeResult& molecule) {
    MoleculeTotals totals;
    for (const PiSystemResult& system : molecule.piSystems) {
        // Only the system's last compound counts, and each system must hold at least one.
        const CompoundResult& compound = system.compounds.back();
        totals.electrons += compound.electrons;
        totals.charge += compound.charge;
        totals.totalPiEnergy += compound.totalPiEnergy;
        // Unpaired electrons add up, multiplicities don't: two doublets give 1 + 1 + 1 = 3.
        totals.multiplicity += compound.multiplicity - 1;
    }
    return totals;
}

}  // namespace pimol
