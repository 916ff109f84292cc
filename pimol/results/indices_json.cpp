/*
 * Writing the indices as JSON members; the layout is in the header.
 */
#include "pimol/results/indices_json.h"

namespace pimol {

namespace {

// Pairs the writer with the number of decimals so that both stay the same for one set of members.
// It keeps a reference, so the writer must outlive it. Each method expects an object to be open
// and leaves it open.
class IndicesJson {
public:
    IndicesJson(TreeWriter& json, int decimals) : json_(json), decimals_(decimals) {}

    void real(std::string_view name, const std::optional<double>& value) {
        json_.key(name);
        value ? json_.fixed(*value, decimals_) : json_.null();
    }

    // A level that does not exist becomes null as a whole, not an object with null members.
    void level(std::string_view name, const std::optional<FrontierLevel>& level) {
        json_.key(name);
        if (!level) {
            json_.null();
            return;
        }
        json_.beginObject().key("orbitals").beginArray();
        for (int number : level->orbitals) json_.integer(number);
        json_.endArray();
        real("energy", level->energy);
        json_.endObject();
    }

    void matrix(std::string_view name, const std::optional<std::vector<std::vector<double>>>& matrix) {
        json_.key(name);
        if (!matrix) {
            json_.null();
            return;
        }
        json_.beginArray();
        for (const std::vector<double>& row : *matrix) {
            json_.beginArray();
            for (double value : row) json_.fixed(value, decimals_);
            json_.endArray();
        }
        json_.endArray();
    }

    // There are two depths of null: the whole member when the atom has no energies, or one of the
    // three when only that residual is impossible.
    void localization(const std::optional<Localization>& energies) {
        json_.key(LOCALIZATION_NAME);
        if (!energies) {
            json_.null();
            return;
        }
        json_.beginObject();
        real("electrophilic", energies->electrophilic);
        real("nucleophilic", energies->nucleophilic);
        real("radical", energies->radical);
        json_.endObject();
    }

    // The value of atom r of a per-atom vector, null when the vector is empty.
    void atomValue(std::string_view name, const std::vector<double>& values, std::size_t r) {
        // Only an empty vector means absent; any other must reach index r, which is not checked.
        // The explicit optional gives both branches of the conditional a common type.
        real(name, values.empty() ? std::nullopt : std::optional<double>(values[r]));
    }

    // Unlike the densities, localization is indexed without a test for empty, so it needs an entry
    // for every atom, an empty optional where there are no energies.
    void atom(const HuckelIndices& indices, std::size_t r) {
        localization(indices.localization[r]);
        atomValue(HOMO_DENSITY_NAME, indices.homoDensity, r);
        atomValue(LUMO_DENSITY_NAME, indices.lumoDensity, r);
    }

private:
    TreeWriter& json_;
    int decimals_;
};

}  // namespace

// Omitting the gap leaves its key out, while a written gap that does not exist appears as null.
void writeFrontier(TreeWriter& json, const Frontier& frontier, int decimals, GapMember gap) {
    IndicesJson out(json, decimals);
    out.level(HOMO_NAME, frontier.homo);
    out.level(SOMO_NAME, frontier.somo);
    out.level(LUMO_NAME, frontier.lumo);
    if (gap == GapMember::written) out.real(GAP_NAME, frontier.gap);
}

void writeMoleculeIndices(TreeWriter& json, const HuckelIndices& indices, int decimals) {
    IndicesJson out(json, decimals);
    out.real(DELOCALIZATION_ENERGY_NAME, indices.delocalizationEnergy);
    out.matrix(POLARIZABILITY_NAME, indices.polarizability);
}

// The object is written even when all lists are empty. Every pointer is dereferenced, so none may
// be null, and a name found in two lists would be written twice.
void writeNullReasons(TreeWriter& json, const std::vector<const std::vector<UndefinedIndex>*>& reasons) {
    json.key("null_reasons").beginObject();
    for (const std::vector<UndefinedIndex>* list : reasons)
        for (const UndefinedIndex& undefined : *list) json.member(undefined.index, undefined.reason);
    json.endObject();
}

void writeAtomIndices(TreeWriter& json, const HuckelIndices& indices, std::size_t r, int decimals) {
    IndicesJson(json, decimals).atom(indices, r);
}

// The length of localization sets how many atoms are written. inputAtoms must be at least as long:
// at() throws otherwise, with the array and the atom's object still open in the writer. Numbers
// count from 1, so r = 0 is written as number 1.
void writeIndexAtoms(TreeWriter& json, const HuckelIndices& indices, const std::vector<int>& inputAtoms, int decimals) {
    json.key("atoms").beginArray();
    for (std::size_t r = 0; r < indices.localization.size(); ++r) {
        json.beginObject().member("number", static_cast<int>(r + 1)).member("input_atom", inputAtoms.at(r));
        writeAtomIndices(json, indices, r, decimals);
        json.endObject();
    }
    json.endArray();
}

}  // namespace pimol
