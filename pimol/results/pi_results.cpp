#include "pimol/results/pi_results.h"

namespace pimol {

MoleculeResult singleCompoundMolecule(int number, std::string name, CompoundResult compound) {
    MoleculeResult molecule{.number = number, .name = std::move(name), .smiles = {}, .connectivity = {}, .piSystems = {}};
    molecule.piSystems.push_back({.label = {}, .compounds = {}});
    molecule.piSystems.back().compounds.push_back(std::move(compound));
    return molecule;
}

MoleculeTotals totalsOf(const MoleculeResult& molecule) {
    MoleculeTotals totals;
    for (const PiSystemResult& system : molecule.piSystems) {
        const CompoundResult& compound = system.compounds.back();
        totals.electrons += compound.electrons;
        totals.charge += compound.charge;
        totals.totalPiEnergy += compound.totalPiEnergy;
        totals.multiplicity += compound.multiplicity - 1;
    }
    return totals;
}

}  // namespace pimol
