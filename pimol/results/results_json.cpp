/*
 * Writing a result as JSON; the names and shapes are in the header.
 */
#include "pimol/results/results_json.h"

#include "pimol/results/aromaticity_json.h"
#include "pimol/results/indices_json.h"
#include "pimol/results/levels.h"

namespace pimol {

namespace {

// "parameters": {"set": NAME, "line": N}, the line null for carbon's reference values and a defaulted
// k; null itself where the value comes from no table (a transcript's).
void source(TreeWriter& json, const ParameterSource& source) {
    // The key goes out before the test, so the member is present in either case and only its value
    // turns null.
    json.key("parameters");
    if (source.set.empty()) {
        json.null();
        return;
    }
    json.beginObject().member("set", source.set).key("line");
    if (source.line == 0) json.null();
    else json.integer(source.line);
    json.endObject();
}

// Keeps the member in the object when there is no value, so a reader finds the same names in every
// compound and tests for null.
void optionalReal(TreeWriter& json, std::string_view name, const std::optional<double>& value, int decimals) {
    json.key(name);
    if (value) json.fixed(*value, decimals);
    else json.null();
}

// An empty string is the model's mark for not known, so it comes out as null and never as "".
void optionalText(TreeWriter& json, std::string_view name, std::string_view text) {
    json.key(name);
    if (text.empty()) json.null();
    else json.string(text);
}

// "key": [ {...}, ... ], one object a member of `items`, its members written by `write`.
template <typename Items, typename WriteMembers>
void objectArray(TreeWriter& json, std::string_view key, const Items& items, WriteMembers write) {
    // Opens and closes each item's object itself, so `write` must add members only. With no items
    // the member is still written, as an empty array.
    json.key(key).beginArray();
    for (const auto& item : items) {
        json.beginObject();
        write(item);
        json.endObject();
    }
    json.endArray();
}

void orbitals(TreeWriter& json, const CompoundResult& compound) {
    const Decimals& d = compound.decimals;
    objectArray(json, "orbitals", compound.orbitals, [&](const OrbitalResult& orbital) {
        json.member("number", orbital.number);
        json.key("energy").fixed(orbital.energy, d.energy);
        json.key("occupation").fixed(orbital.occupation, d.value);
        json.key("unpaired").fixed(orbital.unpaired, d.value);
        // An orbital that has no coefficients gets an empty array here, not null.
        json.key("coefficients").beginArray();
        for (double coefficient : orbital.coefficients) json.fixed(coefficient, d.coefficient);
        json.endArray();
    });
}

void atoms(TreeWriter& json, const CompoundResult& compound) {
    const Decimals& d = compound.decimals;
    json.key("atoms").beginArray();
    // Loops by index instead of going through objectArray because writeAtomIndices takes the
    // atom's position r, from 0; atom.number counts from 1 and would be one too far.
    for (std::size_t r = 0; r < compound.atoms.size(); ++r) {
        const AtomResult& atom = compound.atoms[r];
        json.beginObject().member("number", atom.number).key("input_atom");
        // Input atoms are numbered from 1, so 0 can stand for unknown and becomes null.
        if (atom.inputAtom > 0) json.integer(atom.inputAtom);
        else json.null();
        optionalText(json, "element", atom.element);
        optionalText(json, "type", atom.type);
        json.member("electrons", atom.electrons).member("formal_charge", atom.formalCharge);
        json.key("h").fixed(atom.h, d.parameter);
        source(json, atom.source);
        json.key("density").fixed(atom.density, d.value);
        json.key("net_charge").fixed(atom.netCharge, d.value);
        optionalReal(json, "free_valence", atom.freeValence, d.value);
        json.key("spin_density").fixed(atom.spinDensity, d.value);
        // Left out altogether when absent, unlike free_valence, which is written as null: only a
        // transcript has this value.
        if (atom.pinetCharge) json.key("pinet_charge").fixed(*atom.pinetCharge, d.value);
        if (compound.indices) writeAtomIndices(json, *compound.indices, r, d.value);
        json.endObject();
    }
    json.endArray();
}

void bonds(TreeWriter& json, const CompoundResult& compound) {
    const Decimals& d = compound.decimals;
    // objectArray hands over the bond but not its place, so b counts along. It is the bond's index
    // in compound.bonds, by which writeBondAromaticity finds the values, and so it advances for
    // each bond whether or not there is aromaticity.
    std::size_t b = 0;
    objectArray(json, "bonds", compound.bonds, [&](const BondResult& bond) {
        // These are pi-atom numbers, matching an atom's "number" and not its "input_atom".
        json.key("atoms").beginArray().integer(bond.first).integer(bond.second).endArray();
        json.key("k").fixed(bond.k, d.parameter);
        json.key("order").fixed(bond.order, d.value);
        source(json, bond.source);
        if (compound.aromaticity) writeBondAromaticity(json, *compound.aromaticity, b, d.value);
        ++b;
    });
}

// One "null_reasons" for the indices and the aromaticity, whichever were asked for.
void nullReasons(TreeWriter& json, const CompoundResult& compound) {
    // Gathers pointers to the lists, which stay in the compound, and writes them in one call,
    // since two calls would put the same key into the object twice. If neither set was asked for,
    // the member is left out.
    std::vector<const std::vector<UndefinedIndex>*> reasons;
    if (compound.indices) reasons.push_back(&compound.indices->undefined);
    if (compound.aromaticity) reasons.push_back(&compound.aromaticity->undefined);
    if (!reasons.empty()) writeNullReasons(json, reasons);
}

void replacements(TreeWriter& json, const CompoundResult& compound) {
    objectArray(json, "replacements", compound.replacements, [&](const Replacement& replacement) {
        json.member("row", replacement.row).member("column", replacement.column);
        json.key("value").fixed(replacement.value, compound.decimals.parameter);
    });
}

void partlyFilledLevels(TreeWriter& json, const CompoundResult& compound) {
    const Decimals& d = compound.decimals;
    objectArray(json, "partly_filled_levels", compound.partlyFilledLevels, [&](const PartlyFilledLevel& level) {
        json.key("energy").fixed(level.energy, d.energy);
        json.member("orbitals", level.orbitals);
        json.key("electrons").fixed(level.electrons, d.value);
    });
}

void bondOrderMatrix(TreeWriter& json, const CompoundResult& compound) {
    // The engine leaves the matrix empty, and the member is then omitted instead of written as an
    // empty array.
    if (compound.bondOrderMatrix.empty()) return;
    json.key("bond_order_matrix").beginArray();
    for (const std::vector<double>& row : compound.bondOrderMatrix) {
        json.beginArray();
        for (double value : row) json.fixed(value, compound.decimals.value);
        json.endArray();
    }
    json.endArray();
}

void connectivity(TreeWriter& json, const PiSystemResult& system) {
    // Tests whether the semimatrix was given at all, not whether it has rows.
    if (!system.connectivity) return;
    json.key("connectivity").beginArray();
    for (const std::vector<int>& row : *system.connectivity) {
        // Rows keep their own lengths and are not padded to a square: three atoms give rows of 1,
        // 2 and 3 digits.
        json.beginArray();
        for (int digit : row) json.integer(digit);
        json.endArray();
    }
    json.endArray();
}

void compoundJson(TreeWriter& json, const CompoundResult& compound) {
    const Decimals& d = compound.decimals;
    json.beginObject().member("pass", compound.pass);
    replacements(json, compound);
    json.member("electrons", compound.electrons).member("charge", compound.charge);
    json.key("total_pi_energy").fixed(compound.totalPiEnergy, d.energy);
    json.member("multiplicity", compound.multiplicity);
    // The frontier is not stored in the compound but worked out here from its orbitals and level
    // tolerance, so it can't disagree with the orbitals written next. The gap is an energy and
    // takes the energy decimals.
    writeFrontier(json, frontierOf(compound), d.energy, GapMember::written);
    orbitals(json, compound);
    atoms(json, compound);
    bonds(json, compound);
    partlyFilledLevels(json, compound);
    if (compound.indices) writeMoleculeIndices(json, *compound.indices, d.value);
    if (compound.aromaticity) writeMoleculeAromaticity(json, *compound.aromaticity, d.value);
    // Comes after both optional groups because it covers the two of them together.
    nullReasons(json, compound);
    bondOrderMatrix(json, compound);
    json.endObject();
}

}  // namespace

void beginResultsDocument(TreeWriter& json, std::string_view program) {
    // Leaves the object open: the caller adds its own members and must end the object.
    json.beginObject().member("format", RESULTS_FORMAT).member("program", program);
}

void writeMoleculeJson(TreeWriter& json, const MoleculeResult& molecule) {
    json.beginObject().member("number", molecule.number);
    optionalText(json, "name", molecule.name);
    optionalText(json, "smiles", molecule.smiles);
    // A molecule of one pi system has its connectivity at its own level, one of several in each system's.
    bool several = molecule.piSystems.size() > 1;
    // The emptiness test guards front(), as a molecule without pi systems also counts as not
    // several.
    if (!several && !molecule.piSystems.empty()) connectivity(json, molecule.piSystems.front());
    objectArray(json, "pi_systems", molecule.piSystems, [&](const PiSystemResult& system) {
        optionalText(json, "label", system.label);
        if (several) connectivity(json, system);
        // Written by hand because compoundJson opens its own object; objectArray would wrap a
        // second one around it.
        json.key("compounds").beginArray();
        for (const CompoundResult& compound : system.compounds) compoundJson(json, compound);
        json.endArray();
    });
    // With a single system the sums would only repeat its compound's values, so they are left out.
    if (molecule.piSystems.size() > 1) {
        MoleculeTotals sums = totalsOf(molecule);
        // The sum is printed with the decimals of the first system's first compound, which must
        // exist; this relies on the systems of one molecule sharing their decimals.
        int decimals = molecule.piSystems.front().compounds.front().decimals.energy;
        json.key("totals").beginObject().member("electrons", sums.electrons).member("charge", sums.charge);
        json.key("total_pi_energy").fixed(sums.totalPiEnergy, decimals);
        json.member("multiplicity", sums.multiplicity).endObject();
    }
    json.endObject();
}

void writeRefusedMoleculeJson(TreeWriter& json, int number, std::string_view name, std::string_view reason) {
    // A complete object, closed here. "refused" stands where a computed molecule has "pi_systems",
    // and that is how a reader tells the two apart.
    json.beginObject().member("number", number).member("name", name).member("refused", reason).endObject();
}

}  // namespace pimol
