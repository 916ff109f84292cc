/*
 * Writing a calc result as JSON; the names are in the header.
 */
#include "pimol/engine/calc_json.h"

#include "pimol/engine/aromaticity_json.h"
#include "pimol/engine/indices_json.h"

namespace pimol {

namespace {

// Real numbers written in this file go through here, so that one constant sets their decimals. The
// argument is usually json.key(...), which writes the name first and hands the writer on for the
// value.
JsonWriter& real(JsonWriter& json, double value) { return json.fixed(value, CALC_JSON_DECIMALS); }

// {"set": NAME, "line": N}, the line null for carbon's reference values and a defaulted k.
void source(JsonWriter& json, const ParameterSource& source) {
    json.key("parameters").beginObject().member("set", source.set).key("line");
    if (source.line == 0) json.null();
    else json.integer(source.line);
    json.endObject();
}

void orbitals(JsonWriter& json, const CompoundResult& result) {
    json.key("orbitals").beginArray();
    for (const OrbitalResult& orbital : result.orbitals) {
        json.beginObject().member("number", orbital.number);
        real(json.key("energy"), orbital.energy);
        real(json.key("occupation"), orbital.occupation);
        real(json.key("unpaired"), orbital.unpaired);
        // The array is written even for an orbital that holds no coefficients; it is then empty.
        json.key("coefficients").beginArray();
        for (double coefficient : orbital.coefficients) real(json, coefficient);
        json.endArray().endObject();
    }
    json.endArray();
}

// The indices are looked up by the atom's position r, from 0, and not by the atom number that is
// written. The order of the result's atoms must therefore match the order in which the indices
// were computed.
void atoms(JsonWriter& json, const CompoundResult& result, const HuckelIndices* indices) {
    json.key("atoms").beginArray();
    for (std::size_t r = 0; r < result.atoms.size(); ++r) {
        const AtomResult& atom = result.atoms[r];
        json.beginObject()
            .member("number", atom.number)
            .member("input_atom", atom.inputAtom)
            .member("element", atom.element)
            .member("type", atom.type)
            .member("electrons", atom.electrons)
            .member("formal_charge", atom.formalCharge);
        real(json.key("h"), atom.h);
        real(json.key("density"), atom.density);
        real(json.key("net_charge"), atom.netCharge);
        // The key is written before the test, so the member is there for every atom, as a number
        // or as null.
        json.key("free_valence");
        if (atom.freeValence) real(json, *atom.freeValence);
        else json.null();
        real(json.key("spin_density"), atom.spinDensity);
        source(json, atom.source);
        if (indices) writeAtomIndices(json, *indices, r, CALC_JSON_DECIMALS);
        json.endObject();
    }
    json.endArray();
}

// "key": [ {...}, ... ], one object a member of `items`, its members written by `write`.
template <typename Items, typename WriteMembers>
void objectArray(JsonWriter& json, std::string_view key, const Items& items, WriteMembers write) {
    // The braces are written here, so the callback must write only members, and must close
    // whatever it opens inside the object.
    json.key(key).beginArray();
    for (const auto& item : items) {
        json.beginObject();
        write(item);
        json.endObject();
    }
    json.endArray();
}

void bonds(JsonWriter& json, const CompoundResult& result) {
    // The callback receives only the bond, so the position that the aromaticity needs is counted
    // here. It must go up once for each bond, after its use, or the bonds would get their
    // neighbours' values.
    std::size_t b = 0;
    objectArray(json, "bonds", result.bonds, [&](const BondResult& bond) {
        json.key("atoms").beginArray().integer(bond.first).integer(bond.second).endArray();
        real(json.key("k"), bond.k);
        real(json.key("order"), bond.order);
        source(json, bond.source);
        if (result.aromaticity) writeBondAromaticity(json, *result.aromaticity, b, CALC_JSON_DECIMALS);
        ++b;
    });
}

// One "null_reasons" for the indices and the aromaticity, whichever were asked for.
void nullReasons(JsonWriter& json, const CompoundResult& result) {
    // The list holds pointers into the result, which outlives the call, so no reasons are copied.
    // When neither indices nor aromaticity were computed, the member is left out altogether.
    std::vector<const std::vector<UndefinedIndex>*> reasons;
    if (result.indices) reasons.push_back(&result.indices->undefined);
    if (result.aromaticity) reasons.push_back(&result.aromaticity->undefined);
    if (!reasons.empty()) writeNullReasons(json, reasons);
}

void partlyFilledLevels(JsonWriter& json, const CompoundResult& result) {
    objectArray(json, "partly_filled_levels", result.partlyFilledLevels, [&](const PartlyFilledLevel& level) {
        real(json.key("energy"), level.energy);
        json.member("orbitals", level.orbitals);
        real(json.key("electrons"), level.electrons);
    });
}

}  // namespace

// Reads the first compound of the first pi system and no other, so the molecule must have both.
void writeCalcJson(JsonWriter& json, const MoleculeResult& molecule) {
    const CompoundResult& result = molecule.piSystems.front().compounds.front();
    // The pointer leads into the result's own optional and is null when no indices were computed.
    // The atoms and the molecule's members both go by it.
    const HuckelIndices* indices = result.indices ? &*result.indices : nullptr;
    json.beginObject()
        .member("number", molecule.number)
        .member("name", molecule.name)
        .member("electrons", result.electrons)
        .member("charge", result.charge);
    real(json.key("total_pi_energy"), result.totalPiEnergy);
    json.member("multiplicity", result.multiplicity);
    orbitals(json, result);
    atoms(json, result, indices);
    bonds(json, result);
    partlyFilledLevels(json, result);
    if (indices) writeMoleculeIndices(json, *indices, CALC_JSON_DECIMALS, GapMember::written);
    if (result.aromaticity) writeMoleculeAromaticity(json, *result.aromaticity, CALC_JSON_DECIMALS);
    // The reasons come after both sets of members and in a single call, because the indices and
    // the aromaticity share one "null_reasons"; a call for each would repeat the key in the
    // object.
    nullReasons(json, result);
    json.endObject();
}

// The number and name stand under the same keys as in a computed molecule, and "refused" takes the
// place of the results, so a reader can tell the two kinds apart by that key.
void writeCalcRefusalJson(JsonWriter& json, std::string_view name, std::string_view reason, int number) {
    json.beginObject().member("number", number).member("name", name).member("refused", reason).endObject();
}

}  // namespace pimol
