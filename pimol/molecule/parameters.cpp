/*
 * Reading the heteroatom table. Each line is a comment (#), blank, or a row of
 * tab-separated fields: "atom TYPE ELEMENT CHARGE ELECTRONS h k DESCRIPTION" or
 * "pair ELEMENT ELEMENT k".
 */
#include "pimol/molecule/parameters.h"

#include <charconv>

#include "pimol/common/refusal.h"
#include "pimol/common/text_file.h"

namespace pimol {

namespace {

std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (;;) {
        std::size_t tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) return fields;
        line.remove_prefix(tab + 1);
    }
}

struct LineReader {
    const std::filesystem::path& path;
    int lineNumber = 0;

    [[noreturn]] void fail(const std::string& what) const {
        throw Refusal("parameter table " + path.string() + " line " + std::to_string(lineNumber) + ": " + what);
    }

    template <typename Number>
    Number number(std::string_view field, const char* what) const {
        Number value{};
        if (!field.empty() && field.front() == '+') field.remove_prefix(1);
        auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
        if (error != std::errc() || end != field.data() + field.size())
            fail(std::string(what) + " '" + std::string(field) + "' is not a number");
        return value;
    }

    AtomType atomRow(const std::vector<std::string_view>& fields) const {
        if (fields.size() != 8) fail("an atom row has 8 tab-separated fields");
        AtomType type;
        type.name = fields[1];
        type.element = fields[2];
        type.charge = number<int>(fields[3], "the charge");
        type.electrons = number<int>(fields[4], "the electron count");
        type.h = number<double>(fields[5], "h");
        type.k = number<double>(fields[6], "k");
        type.description = fields[7];
        if (type.element == "C") fail("carbon is the reference (h = 0, k = 1) and takes no row");
        if (type.electrons < 0 || type.electrons > 2) fail("an atom gives 0, 1 or 2 pi electrons");
        return type;
    }

    PairParameter pairRow(const std::vector<std::string_view>& fields) const {
        if (fields.size() != 4) fail("a pair row has 4 tab-separated fields");
        PairParameter pair{std::string(fields[1]), std::string(fields[2]), number<double>(fields[3], "k")};
        // C-C is the reference (k = 1) and C-X takes the k of X's atom row: a pair with carbon would go unused.
        if (pair.first == "C" || pair.second == "C") fail("a pair row joins two heteroatoms, not carbon");
        return pair;
    }
};

}  // namespace

const AtomType* ParameterTable::findType(std::string_view element, int charge, int electrons) const {
    for (const AtomType& type : types)
        if (type.element == element && type.charge == charge && type.electrons == electrons) return &type;
    return nullptr;
}

std::optional<double> ParameterTable::findPair(std::string_view first, std::string_view second) const {
    for (const PairParameter& pair : pairs)
        if ((pair.first == first && pair.second == second) || (pair.first == second && pair.second == first))
            return pair.k;
    return std::nullopt;
}

const AtomType& carbonType() {
    static const AtomType carbon{"C", "C", 0, 1, 0.0, 1.0, "C, one electron less its charge"};
    return carbon;
}

ParameterTable parseParameterTable(std::string_view text, const std::filesystem::path& path) {
    ParameterTable table;
    table.path = path;
    LineReader reader{path};
    while (!text.empty()) {
        std::size_t feed = text.find('\n');
        std::string_view line = text.substr(0, feed);
        text.remove_prefix(feed == std::string_view::npos ? text.size() : feed + 1);
        ++reader.lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        std::vector<std::string_view> fields = splitFields(line);
        if (fields[0] == "atom") {
            AtomType type = reader.atomRow(fields);
            if (table.findType(type.element, type.charge, type.electrons))
                reader.fail("a second row for " + type.element + " with this charge and electron count");
            table.types.push_back(std::move(type));
        } else if (fields[0] == "pair") {
            PairParameter pair = reader.pairRow(fields);
            if (table.findPair(pair.first, pair.second))
                reader.fail("a second row for the pair " + pair.first + "-" + pair.second);
            table.pairs.push_back(std::move(pair));
        } else {
            reader.fail("a row starts with 'atom' or 'pair'");
        }
    }
    return table;
}

ParameterTable readParameterTable(const std::filesystem::path& path) {
    return parseParameterTable(readTextFile(path.string(), PARAMETER_TABLE_BOUNDS, "parameter table"), path);
}

}  // namespace pimol
