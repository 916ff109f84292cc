/*
 * Computes a molecule one pi system at a time and collects a run's molecules in one JSON text. A
 * computed molecule carries the number 0 until CalcDocument::add numbers and writes it. The
 * constructor leaves the "molecules" array open for the adds, and finish closes it, so finish is
 * called once and last.
 */
#include "pimol/engine/calc_document.h"

#include <utility>

#include "pimol/results/results_json.h"
#include "pimol/engine/occupation.h"

namespace pimol {

// There must be at least one system, as the first gives the molecule its name.
CalcMolecule computeCalcMolecule(std::vector<PiSystem> systems, bool withIndices, Coefficients coefficients) {
    MoleculeResult result{.number = 0, .name = systems.front().name, .smiles = {}, .piSystems = {}};
    for (const PiSystem& system : systems) {
        // Asking for indices overrides the caller's choice of coefficients.
        CompoundResult compound = computeHuckel(system, withIndices ? Coefficients::all : coefficients);
        if (withIndices) compound.indices = computeMoleculeIndices(system, compound);
        result.piSystems.push_back({.label = system.label, .connectivity = {}, .compounds = {}});
        result.piSystems.back().compounds.push_back(std::move(compound));
    }
    return {std::move(systems), std::move(result)};
}

CalcMolecule computeCalcMolecule(PiSystem system, bool withIndices, Coefficients coefficients) {
    std::vector<PiSystem> one;
    one.push_back(std::move(system));
    return computeCalcMolecule(std::move(one), withIndices, coefficients);
}

CalcDocument::CalcDocument(const ParameterTable& table, bool written) : written_(written), json_(text_) {
    if (!written_) return;
    beginResultsDocument(json_, "pimol calc");
    json_.member("parameters", table.name)
        .member("occupation_rule", occupationRule());
    json_.key("molecules").beginArray();
}

int CalcDocument::add(CalcMolecule& molecule) {
    // Counting goes on when nothing is written, so a molecule's number is the same with and
    // without JSON.
    molecule.result.number = ++count_;
    if (written_) writeMoleculeJson(json_, molecule.result);
    return count_;
}

int CalcDocument::addRefusal(std::string_view name, std::string_view reason) {
    ++count_;
    if (written_) writeRefusedMoleculeJson(json_, count_, name, reason);
    return count_;
}

std::string CalcDocument::finish() {
    if (!written_) return {};
    json_.endArray().endObject();
    json_.finish();
    return text_.str();
}

}  // namespace pimol
