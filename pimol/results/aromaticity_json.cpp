/*
 * Writing the aromaticity as JSON members; the layout is in the header.
 */
#include "pimol/results/aromaticity_json.h"

#include <optional>
#include <string_view>

namespace pimol {

namespace {

// An absent value still gets its key, with an explicit null, so a reader can tell it from a member
// that was left out on purpose.
void real(TreeWriter& json, std::string_view name, const std::optional<double>& value, int decimals) {
    json.key(name);
    value ? json.fixed(*value, decimals) : json.null();
}

// An absent list is written as null, but a list that is present with no circuits in it as an empty
// array.
void circuits(TreeWriter& json, const Aromaticity& aromaticity, int decimals) {
    json.key(CIRCUITS_NAME);
    if (!aromaticity.circuits) {
        json.null();
        return;
    }
    json.beginArray();
    for (const AromaticCircuit& circuit : *aromaticity.circuits) {
        json.beginObject().key("atoms").beginArray();
        for (int atom : circuit.atoms) json.integer(atom);
        json.endArray();
        // The energy is a plain double that converts to a filled optional, so it is never null
        // here; the current and the area can be.
        real(json, "resonance_energy", circuit.resonanceEnergy, decimals);
        real(json, CURRENT_NAME, circuit.current, decimals);
        real(json, AREA_NAME, circuit.area, decimals);
        json.endObject();
    }
    json.endArray();
}

}  // namespace

void writeMoleculeAromaticity(TreeWriter& json, const Aromaticity& aromaticity, int decimals,
                              AromaticityMembers members) {
    real(json, TOPOLOGICAL_RESONANCE_ENERGY_NAME, aromaticity.topologicalResonanceEnergy, decimals);
    real(json, PERCENT_TOPOLOGICAL_RESONANCE_ENERGY_NAME, aromaticity.percentTopologicalResonanceEnergy, decimals);
    real(json, MAGNETIC_RESONANCE_ENERGY_NAME, aromaticity.magneticResonanceEnergy, decimals);
    real(json, SUSCEPTIBILITY_NAME, aromaticity.susceptibility, decimals);
    // Without circuits the key itself is missing, not null.
    if (members == AromaticityMembers::withCircuits) circuits(json, aromaticity, decimals);
}

// Copies the matching reasons in their stored order, dropping those for any other name. The four
// names have to stay the ones writeMoleculeAromaticity writes unconditionally, or a null there
// would lose its reason.
std::vector<UndefinedIndex> moleculeReasons(const Aromaticity& aromaticity) {
    std::vector<UndefinedIndex> reasons;
    for (const UndefinedIndex& undefined : aromaticity.undefined)
        for (std::string_view name : {TOPOLOGICAL_RESONANCE_ENERGY_NAME, PERCENT_TOPOLOGICAL_RESONANCE_ENERGY_NAME,
                                      MAGNETIC_RESONANCE_ENERGY_NAME, SUSCEPTIBILITY_NAME})
            if (undefined.index == name) reasons.push_back(undefined);
    return reasons;
}

// The index b is not checked, so it must be below bonds.size(). Here "resonance_energy" is an
// object of two values, whereas in a circuit it is a single number.
void writeBondAromaticity(TreeWriter& json, const Aromaticity& aromaticity, std::size_t b, int decimals) {
    const BondAromaticity& bond = aromaticity.bonds[b];
    json.key("resonance_energy").beginObject();
    real(json, "topological", bond.topological, decimals);
    real(json, "magnetic", bond.magnetic, decimals);
    json.endObject();
    real(json, CURRENT_NAME, bond.current, decimals);
}

}  // namespace pimol
