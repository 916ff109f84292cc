#include "pimol/engine/calc_document.h"

#include <utility>

#include "pimol/engine/calc_json.h"
#include "pimol/engine/occupation.h"

namespace pimol {

CalcMolecule computeCalcMolecule(PiSystem system, const MoleculeGraph& graph, bool withIndices) {
    CalcMolecule molecule{std::move(system), {}, std::nullopt};
    molecule.result = computeHuckel(molecule.system);
    if (withIndices)
        molecule.indices = computeMoleculeIndices(graph, molecule.system, molecule.result);
    return molecule;
}

CalcDocument::CalcDocument(const ParameterTable& table) : json_(text_) {
    json_.beginObject()
        .member("program", "pimol calc")
        .member("parameters", table.name)
        .member("occupation_rule", occupationRule());
    json_.key("molecules").beginArray();
}

int CalcDocument::add(const CalcMolecule& molecule) {
    writeCalcJson(json_, molecule.result, ++count_, molecule.indices ? &*molecule.indices : nullptr);
    return count_;
}

int CalcDocument::addRefusal(std::string_view name, std::string_view reason) {
    writeCalcRefusalJson(json_, name, reason, ++count_);
    return count_;
}

std::string CalcDocument::finish() {
    json_.endArray().endObject();
    json_.finish();
    return text_.str();
}

}  // namespace pimol
