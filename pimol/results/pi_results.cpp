#include "pimol/results/pi_results.h"

namespace pimol {

MoleculeResult singleCompoundMolecule(int number, std::string name, CompoundResult compound) {
    MoleculeResult molecule{.number = number, .name = std::move(name), .smiles = {}, .connectivity = {}, .piSystems = {}};
    molecule.piSystems.push_back({.compounds = {}});
    molecule.piSystems.back().compounds.push_back(std::move(compound));
    return molecule;
}

}  // namespace pimol
