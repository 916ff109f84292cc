/*
 * calc's results: one molecule's computation as calc makes it, and the JSON
 * document of a run, written a molecule at a time (the head names the
 * program, the parameter set and the occupation rule; then every molecule in
 * the order given, a refused one with its reason). The page computes and
 * writes with these same two, so that its JSON is calc's, byte for byte.
 */
#pragma once

#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "pimol/common/json.h"
#include "pimol/engine/huckel.h"
#include "pimol/engine/indices.h"
#include "pimol/molecule/parameters.h"
#include "pimol/molecule/pi_system.h"

namespace pimol {

struct CalcMolecule {
    std::vector<PiSystem> systems;  // each computed on its own
    // One pi system a system above, each its one compound, with the indices when they were asked
    // for; numbered by CalcDocument::add.
    MoleculeResult result;
};

// Computes each of `systems`, and with `withIndices` its indices, with the coefficients asked for
// (the indices take every orbital's). Throws Refusal when a system is larger than calc takes.
CalcMolecule computeCalcMolecule(std::vector<PiSystem> systems, bool withIndices,
                                 Coefficients coefficients = Coefficients::all);
CalcMolecule computeCalcMolecule(PiSystem system, bool withIndices, Coefficients coefficients = Coefficients::all);

class CalcDocument {
public:
    // With `written` false the document only numbers the molecules: a run that writes no JSON
    // does not pay for it (a 4,000-atom molecule's coefficients alone are 16 million numbers).
    explicit CalcDocument(const ParameterTable& table, bool written = true);

    // Each adds the next molecule, and returns its number (from 1, the refused ones counted).
    int add(CalcMolecule& molecule);
    int addRefusal(std::string_view name, std::string_view reason);

    int count() const { return count_; }
    // The document, closed; nothing is added after. Empty when it is not written.
    std::string finish();

private:
    bool written_;
    std::ostringstream text_;
    JsonWriter json_;
    int count_ = 0;
};

}  // namespace pimol
