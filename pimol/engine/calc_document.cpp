#include "pimol/engine/calc_document.h"

#include <utility>

#include "pimol/results/results_json.h"
#include "pimol/engine/occupation.h"

namespace pimol {

CalcMolecule computeCalcMolecule(PiSystem system, bool withIndices, Coefficients coefficients) {
    CompoundResult compound = computeHuckel(system, withIndices ? Coefficients::all : coefficients);
    if (withIndices) compound.indices = computeMoleculeIndices(system, compound);
    std::string name = system.name;
    return {std::move(system), singleCompoundMolecule(0, std::move(name), std::move(compound))};
}

CalcDocument::CalcDocument(const ParameterTable& table, bool written) : written_(written), json_(text_) {
    if (!written_) return;
    beginResultsDocument(json_, "pimol calc");
    json_.member("parameters", table.name)
        .member("occupation_rule", occupationRule());
    json_.key("molecules").beginArray();
}

int CalcDocument::add(CalcMolecule& molecule) {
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
