/*
 * pimol._engine: pimol's reading, perception, engine and pictures, in the
 * Python process. The package's Python code (python/pimol) is its only
 * caller: it turns what it is given into the kinds below, and this module's
 * exceptions into the package's.
 *
 * Every computation runs with the GIL released, so that other Python threads
 * go on meanwhile and several calculations run at once; the GIL is held
 * again only to build the Python objects of a result.
 */
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <RDGeneral/versions.h>

#include <map>
#include <mutex>

#include "pimol/common/refusal.h"
#include "pimol/results/results_json.h"
#include "python/module/calculation.h"
#include "python/module/python_tree.h"
#include "python/module/screen_run.h"

namespace py = pybind11;

namespace pimol {

namespace {

// The parameter tables by the choice that names them: a shipped set is read
// once; a table of the caller's own is read again every time, in case it changed.
// A table refused is refused with its whole line as the reason, which names the table.
std::shared_ptr<const ParameterTable> parameterTable(const std::string& choice) {
    static std::mutex lock;
    static std::map<std::string, std::shared_ptr<const ParameterTable>> shipped;
    std::lock_guard guard(lock);
    if (auto found = shipped.find(choice); found != shipped.end()) return found->second;
    std::shared_ptr<const ParameterTable> table;
    try {
        table = std::make_shared<const ParameterTable>(readParameters(choice));
    } catch (const Refusal& refusal) {
        throw Refusal("", refusal.what());
    }
    if (isShippedChoice(choice)) shipped.emplace(choice, table);
    return table;
}

MoleculeKind kindNamed(const std::string& kind) {
    if (kind == "argument") return MoleculeKind::Argument;
    if (kind == "pickle") return MoleculeKind::Pickle;
    if (kind == "molblock") return MoleculeKind::MolBlock;
    throw py::value_error("no molecule kind " + kind);
}

py::object moleculeFields(const Calculation& calculation) {
    PythonTree tree;
    writeMoleculeJson(tree, calculation.calculated.computed.result);
    return tree.result();
}

std::vector<std::string> warningsOf(const Calculation& calculation) {
    std::vector<std::string> warnings = calculation.calculated.perceptionWarnings;
    warnings.insert(warnings.end(), calculation.calculated.levelWarnings.begin(), calculation.calculated.levelWarnings.end());
    return warnings;
}

}  // namespace

}  // namespace pimol

PYBIND11_MODULE(_engine, module) {
    using namespace pimol;
    module.doc() = "pimol's engine, perception and pictures, in-process (the package pimol calls it)";
    module.attr("rdkit_version") = std::string(RDKit::rdkitVersion);

    // A refusal, its one argument the reason (the molecule's refusals name no molecule: the
    // caller knows which it gave).
    static py::exception<Refusal> refused(module, "Refused");
    py::register_exception_translator([](std::exception_ptr failure) {
        try {
            if (failure) std::rethrow_exception(failure);
        } catch (const Refusal& refusal) {
            PyErr_SetString(refused.ptr(), refusal.reason.c_str());
        }
    });

    py::class_<Calculation>(module, "Calculation")
        .def("fields", &moleculeFields, "The molecule's members, as calc's JSON names them, with numpy arrays")
        .def("document", &calcDocument, py::call_guard<py::gil_scoped_release>(),
             "calc's JSON document of the molecule, as text")
        .def_property_readonly("warnings", &warningsOf)
        .def_property_readonly("name", [](const Calculation& calculation) { return calculation.molecule.name; })
        .def("draw", [](const Calculation& calculation) {
            DrawnCalculation drawn;
            {
                py::gil_scoped_release released;
                drawn = drawCalculation(calculation);
            }
            return py::make_tuple(drawn.pictures, drawn.page);
        }, "The pictures as (kind, SVG) pairs, and the page");

    module.def(
        "calc",
        [](const std::string& kind, py::bytes input, const std::string& parameters, bool indices, bool aromaticity) {
            MoleculeKind moleculeKind = kindNamed(kind);
            std::string text = input;
            py::gil_scoped_release released;
            return calculate(moleculeKind, text, parameterTable(parameters),
                             {.indices = indices, .aromaticity = aromaticity, .pictures = false});
        },
        py::arg("kind"), py::arg("input"), py::arg("parameters"), py::arg("indices"), py::arg("aromaticity"),
        "Every molecule of the input computed, as calc computes it");

    defineScreenRun(module, [](const std::string& parameters) { return parameterTable(parameters); });
}
