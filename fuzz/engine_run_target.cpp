/*
 * Fuzz target: a parameter table and a molecule through pimol's own engine
 * and its indices, as `calc --parameters FILE --indices MOLECULE` takes them.
 * The input is the table's text, a NUL byte, and a SMILES. Either the table
 * or the molecule is refused with Refusal, or the molecule is computed, and
 * then every energy, coefficient, occupation, density, charge, bond order and
 * index is a finite number, the total is sum_i n_i x_i, the densities add up
 * to the electrons, and neither the report nor the JSON prints "nan" or
 * "inf" (a table whose own words spell them is left out). Pi systems of more
 * than MAX_FUZZED_PI_ATOMS atoms are left out too, so that each input takes
 * milliseconds.
 */
#include <cmath>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_target.h"
#include "pimol/common/refusal.h"
#include "pimol/engine/calc_document.h"
#include "pimol/engine/calc_report.h"
#include "pimol/molecule/molecule_input.h"
#include "pimol/molecule/parameters.h"
#include "pimol/molecule/pi_system.h"

namespace {

constexpr std::size_t MAX_FUZZED_PI_ATOMS = 24;
// Sums over at most MAX_FUZZED_PI_ATOMS orbitals of values below 10 in size keep this far better.
constexpr double SUM_TOLERANCE = 1e-8;

bool finite(const std::optional<double>& value) { return !value || std::isfinite(*value); }

bool allFinite(const std::vector<double>& values) {
    for (double value : values)
        if (!std::isfinite(value)) return false;
    return true;
}

const char* brokenIndexRule(const pimol::HuckelIndices& indices) {
    if (!finite(indices.delocalizationEnergy) || !finite(indices.gap)) return "an index is not finite";
    if (!allFinite(indices.homoDensity) || !allFinite(indices.lumoDensity)) return "a frontier density is not finite";
    if (indices.polarizability)
        for (const std::vector<double>& row : *indices.polarizability)
            if (!allFinite(row)) return "a polarisability is not finite";
    for (const std::optional<pimol::Localization>& localization : indices.localization)
        if (localization && (!finite(localization->electrophilic) || !finite(localization->nucleophilic) ||
                             !finite(localization->radical)))
            return "a localisation energy is not finite";
    return nullptr;
}

const char* brokenRule(const pimol::CompoundResult& compound) {
    double total = 0.0;
    double electrons = 0.0;
    for (const pimol::OrbitalResult& orbital : compound.orbitals) {
        if (!std::isfinite(orbital.energy) || !std::isfinite(orbital.occupation) || !allFinite(orbital.coefficients))
            return "an orbital is not finite";
        total += orbital.occupation * orbital.energy;
    }
    if (!std::isfinite(compound.totalPiEnergy)) return "the total pi energy is not finite";
    if (std::abs(total - compound.totalPiEnergy) > SUM_TOLERANCE * std::max(1.0, std::abs(total)))
        return "the total pi energy is not sum_i n_i x_i";
    for (const pimol::AtomResult& atom : compound.atoms) {
        if (!std::isfinite(atom.density) || !std::isfinite(atom.netCharge) || !finite(atom.freeValence) ||
            !std::isfinite(atom.spinDensity))
            return "an atom's value is not finite";
        electrons += atom.density;
    }
    if (std::abs(electrons - compound.electrons) > SUM_TOLERANCE * std::max(1.0, electrons))
        return "the densities do not add up to the electrons";
    for (const pimol::BondResult& bond : compound.bonds)
        if (!std::isfinite(bond.order)) return "a bond order is not finite";
    if (compound.indices) return brokenIndexRule(*compound.indices);
    return nullptr;
}

// "nan" or "inf" in any case, as printf and the writers would spell them.
bool printsNonFinite(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text.find("nan") != std::string::npos || text.find("inf") != std::string::npos;
}

// Whether the table's own words (type names, elements, descriptions) spell "nan" or "inf": the
// report and the JSON quote them, so that they would pass for a number printed wrongly.
bool namesNonFinite(const pimol::ParameterTable& table) {
    for (const pimol::AtomType& type : table.types)
        if (printsNonFinite(type.name + type.element + type.description)) return true;
    for (const pimol::PairParameter& pair : table.pairs)
        if (printsNonFinite(pair.first + pair.second)) return true;
    return false;
}

const char* runMolecule(const pimol::ParameterTable& table, std::string_view smiles) {
    if (namesNonFinite(table)) return nullptr;
    pimol::Molecule molecule = pimol::readSmiles(smiles);
    pimol::PiSystem system = pimol::perceivePiSystem(molecule.plain, "fuzz", table);
    if (system.atoms.size() > MAX_FUZZED_PI_ATOMS) return nullptr;
    pimol::CalcMolecule computed = pimol::computeCalcMolecule(std::move(system), true);
    for (const pimol::PiSystemResult& piSystem : computed.result.piSystems)
        for (const pimol::CompoundResult& compound : piSystem.compounds)
            if (const char* broken = brokenRule(compound)) return broken;
    pimol::CalcDocument document(table);
    document.add(computed);
    if (printsNonFinite(pimol::calcReport(computed.result))) return "the report prints nan or inf";
    if (printsNonFinite(document.finish())) return "the JSON prints nan or inf";
    return nullptr;
}

}  // namespace

const char* const FUZZ_TARGET_NAME = "engine_run";

const char* runFuzzInput(std::span<const std::uint8_t> input) {
    std::string_view all(reinterpret_cast<const char*>(input.data()), input.size());
    std::size_t split = all.find('\0');
    if (split == std::string_view::npos) return nullptr;
    try {
        pimol::ParameterTable table = pimol::parseParameterTable(all.substr(0, split), "fuzz.tsv");
        return runMolecule(table, all.substr(split + 1));
    } catch (const pimol::Refusal&) {
        return nullptr;
    } catch (const std::exception&) {
        return "the engine threw something other than Refusal";
    }
}
