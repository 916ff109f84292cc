/*
 * Writing the results of a transcript as JSON; the layout of the document is
 * in the header.
 */
#include "pimol/transcript/results_json.h"

#include "pimol/transcript/frontier_orbitals.h"

namespace pimol {

namespace {

// Writes the list as one JSON value, so the caller must have written a key just before or be
// inside an open array. An empty vector still gives an array, with nothing in it.
void numbers(JsonWriter& json, const std::vector<double>& values, int decimals) {
    json.beginArray();
    for (double value : values) json.fixed(value, decimals);
    json.endArray();
}

// The key is written whether or not there is a value, so a consumer finds the member present and
// null instead of missing.
void optionalNumber(JsonWriter& json, std::string_view name, std::optional<int> value) {
    json.key(name);
    if (value) json.integer(*value);
    else json.null();
}

// Adds two members to the object the caller has open. Both come from the same optional, so they
// cannot disagree: a full run gives true and null, a stopped one false and an object.
void stop(JsonWriter& json, const std::optional<Stop>& stop) {
    json.member("complete", !stop);
    json.key("stopped");
    if (!stop) {
        json.null();
        return;
    }
    json.beginObject()
        .member("line", stop->line)
        .member("prompt", stop->prompt)
        .member("where", stop->where)
        .member("message", stop->message)
        .endObject();
}

// Called only with a non-empty `atoms`; without atom facts the compound has neither of these
// members.
void netValues(JsonWriter& json, const Compound& compound, const std::vector<PiAtomFacts>& atoms) {
    json.key("net_charges");
    numbers(json, netCharges(compound.charges, atoms), LIST_DECIMALS);
    json.key("carbon_free_valences").beginArray();
    // A missing value is written as null, not skipped, so that the later values keep their
    // positions in the list.
    for (const std::optional<double>& value : carbonFreeValences(compound.freeValences, atoms)) {
        if (value) json.fixed(*value, LIST_DECIMALS);
        else json.null();
    }
    json.endArray();
}

void atomFacts(JsonWriter& json, const std::vector<PiAtomFacts>& atoms) {
    json.key("atoms").beginArray();
    for (const PiAtomFacts& atom : atoms)
        json.beginObject()
            .member("input_atom", atom.inputAtom)
            .member("element", atom.element)
            .member("type", atom.type)
            .member("electrons", atom.electrons)
            .member("formal_charge", atom.formalCharge)
            .endObject();
    json.endArray();
}

// `filled` and `atoms` belong to the molecule and are the same for each of its compounds. An empty
// `atoms` means that nothing is known of them.
void compound(JsonWriter& json, const Compound& compound, std::optional<int> filled,
              const std::vector<PiAtomFacts>& atoms) {
    json.beginObject().member("pass", compound.pass);
    json.key("replacements").beginArray();
    for (const Replacement& replacement : compound.replacements) {
        json.beginObject().member("row", replacement.row).member("column", replacement.column);
        json.key("value").fixed(replacement.value, REPLACEMENT_DECIMALS).endObject();
    }
    json.endArray();
    json.key("orbitals").beginArray();
    for (const Orbital& orbital : compound.orbitals) {
        json.beginObject().member("number", orbital.number);
        json.key("energy").fixed(orbital.energy, LIST_DECIMALS);
        json.key("coefficients");
        numbers(json, orbital.coefficients, COEFFICIENT_DECIMALS);
        json.endObject();
    }
    json.endArray();
    json.key("total_pi_energy").fixed(compound.totalPiEnergy, LIST_DECIMALS);
    json.key("charges");
    numbers(json, compound.charges, LIST_DECIMALS);
    json.key("free_valences");
    numbers(json, compound.freeValences, LIST_DECIMALS);
    json.key("bond_orders").beginArray();
    for (const std::vector<double>& row : compound.bondOrders) numbers(json, row, LIST_DECIMALS);
    json.endArray();
    // Counted from this compound's own orbitals, not taken from the molecule's `orbitalCount`.
    int orbitals = static_cast<int>(compound.orbitals.size());
    // The test is for presence, not for zero: a count of 0 still goes to `homoNumber`. Null
    // therefore means either that the count is unknown or that the helper gave no number.
    optionalNumber(json, "homo", filled ? homoNumber(*filled, orbitals) : std::nullopt);
    optionalNumber(json, "lumo", filled ? lumoNumber(*filled, orbitals) : std::nullopt);
    if (!atoms.empty()) netValues(json, compound, atoms);
    json.endObject();
}

// An empty name or an empty `atoms` leaves its members out altogether, while an unknown
// `filledOrbitals` is written as null.
void molecule(JsonWriter& json, const MoleculeResults& molecule, std::string_view name,
              const std::vector<PiAtomFacts>& atoms) {
    json.beginObject().member("number", molecule.number);
    if (!name.empty()) json.member("name", name);
    json.member("orbitals", molecule.orbitalCount);
    optionalNumber(json, "filled_orbitals", molecule.filledOrbitals);
    json.key("connectivity").beginArray();
    for (const std::vector<int>& row : molecule.connectivity) {
        json.beginArray();
        for (int digit : row) json.integer(digit);
        json.endArray();
    }
    json.endArray();
    json.key("compounds").beginArray();
    for (const Compound& each : molecule.compounds) compound(json, each, molecule.filledOrbitals, atoms);
    json.endArray();
    if (!atoms.empty()) atomFacts(json, atoms);
    json.endObject();
}

// Names and atom facts are matched to molecules by position, and either list may be the shorter.
// With three molecules and two names, the third gets an empty name and so no "name" member.
void pinetRun(JsonWriter& json, const PinetResults& run, const std::vector<std::string>& names,
              const std::vector<std::vector<PiAtomFacts>>& atoms) {
    // Static and const like the elements of `atoms`, so the choice below yields a reference and
    // copies no vector.
    static const std::vector<PiAtomFacts> unknown;
    json.beginObject().member("program", "pinet");
    stop(json, run.stop);
    json.key("molecules").beginArray();
    // The choice of name makes a temporary string, which lives until the call returns; the view
    // passed to `molecule` must not be kept longer.
    for (size_t m = 0; m < run.molecules.size(); ++m)
        molecule(json, run.molecules[m], m < names.size() ? names[m] : "", m < atoms.size() ? atoms[m] : unknown);
    json.endArray().endObject();
}

// Values go out with a number of significant digits instead of fixed decimals. A run stopped at a
// prompt has no roots yet and gives an empty array beside its "stopped" object.
void pirootRun(JsonWriter& json, const PirootResults& run) {
    json.beginObject().member("program", "piroot");
    stop(json, run.stop);
    json.key("roots").beginArray();
    for (const Root& root : run.roots) {
        json.beginObject().member("number", root.number);
        json.key("value").significant(root.value, ROOT_DIGITS);
        json.key("coefficients").beginArray();
        for (double coefficient : root.coefficients) json.significant(coefficient, ROOT_DIGITS);
        json.endArray().endObject();
    }
    json.endArray().endObject();
}

}  // namespace

// Writes one molecule's object where the caller's writer stands, and leaves finishing the document
// to the caller.
void writeMoleculeJson(JsonWriter& json, const MoleculeResults& results, std::string_view name,
                       const std::vector<PiAtomFacts>& atoms) {
    molecule(json, results, name, atoms);
}

// `names` and `atoms` serve only a pinet run; for a piroot run they are ignored.
void writeResultsJson(JsonWriter& json, const Transcript& transcript, const std::vector<std::string>& names,
                      const std::vector<std::vector<PiAtomFacts>>& atoms) {
    if (const PinetResults* run = std::get_if<PinetResults>(&transcript)) pinetRun(json, *run, names, atoms);
    else pirootRun(json, std::get<PirootResults>(transcript));
}

// `finish` comes last, once the run's outermost object is closed; the overload taking a writer
// does not call it.
void writeResultsJson(std::ostream& out, const Transcript& transcript, const std::vector<std::string>& names,
                      const std::vector<std::vector<PiAtomFacts>>& atoms) {
    JsonWriter json(out);
    writeResultsJson(json, transcript, names, atoms);
    json.finish();
}

}  // namespace pimol
