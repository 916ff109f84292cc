/*
 * Reading the parameter sets. Each line of a set's file is a comment (#),
 * blank, or a row of tab-separated fields: "atom TYPE ELEMENT CHARGE
 * ELECTRONS h k DESCRIPTION" or "pair TYPE TYPE k", where a pair's TYPE may
 * also be an element symbol that no type of the file is named, standing for
 * every atom of that element. Each pair row's fields are resolved against its
 * own file's types when the file is read, so that a choice of several sets
 * merges into one table of the first set's types and every set's pair rows,
 * in the list's order. Every h and k holds at most the decimals
 * of pinet's replacement field, so that the dialogue gives pinet the table's own values.
 */
#include "pimol/molecule/parameters.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "pimol/common/locations.h"
#include "pimol/common/refusal.h"
#include "pimol/common/text_file.h"
#include "pimol/molecule/molecule_graph.h"
#include "pinet/input_layouts.h"

namespace pimol {

namespace {

// The decimals of the real field pinet reads a replacement (-h, -k) with.
constexpr int PARAMETER_DECIMALS = console::fieldDecimals(pinet::REPLACEMENT_INPUT);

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
    const std::string& set;
    int lineNumber = 0;
    std::string_view line;  // the line being read, which every field lies in

    [[noreturn]] void fail(const std::string& what) const {
        throw Refusal("parameter table " + path.string() + " line " + std::to_string(lineNumber), what);
    }

    // A fault of one field, named by its line and the column it starts in, counted from 1.
    [[noreturn]] void failAt(std::string_view field, const std::string& what) const {
        throw Refusal("parameter table " + path.string() + " line " + std::to_string(lineNumber) + " column " +
                          std::to_string(field.data() - line.data() + 1),
                      what);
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

    // h and k go into pinet's replacement field, which holds so many decimals: a value with
    // more would be rounded there without a word. `range` is what the value may be.
    double parameter(std::string_view field, const char* what, const ParameterRange& range) const {
        double value = number<double>(field, what);
        std::string quoted = std::string(what) + " '" + std::string(field) + "'";
        if (!std::isfinite(value)) failAt(field, quoted + " is not a finite number");
        if (!range.holds(value)) failAt(field, quoted + " is outside the plausible range, " + range.describe());
        double scaled = value * std::pow(10.0, PARAMETER_DECIMALS);
        if (std::abs(scaled - std::round(scaled)) > 1e-9 * std::max(1.0, std::abs(scaled)))
            fail(quoted + " has more than the " + std::to_string(PARAMETER_DECIMALS) +
                 " decimals pinet's replacement field holds");
        return value;
    }

    AtomType atomRow(const std::vector<std::string_view>& fields) const {
        if (fields.size() != 8) fail("an atom row has 8 tab-separated fields");
        AtomType type;
        type.name = fields[1];
        type.element = fields[2];
        type.charge = number<int>(fields[3], "the charge");
        type.electrons = number<int>(fields[4], "the electron count");
        type.h = parameter(fields[5], "h", H_RANGE);
        type.k = parameter(fields[6], "k", K_RANGE);
        type.description = fields[7];
        type.source = {set, lineNumber};
        if (type.element == "C") fail("carbon is the reference (h = 0, k = 1) and takes no row");
        if (type.electrons < 0 || type.electrons > 2) fail("an atom gives 0, 1 or 2 pi electrons");
        return type;
    }

    PairParameter pairRow(const std::vector<std::string_view>& fields) const {
        if (fields.size() != 4) fail("a pair row has 4 tab-separated fields");
        PairParameter pair{std::string(fields[1]), std::string(fields[2]), parameter(fields[3], "k", K_RANGE),
                           {set, lineNumber}, {}, {}};
        // C-C is the reference (k = 1) and C-X takes the k of X's atom row: a pair with carbon would go unused.
        if (pair.first == "C" || pair.second == "C") fail("a pair row joins two heteroatoms, not carbon");
        return pair;
    }
};

// Whether the table has a row for the same two fields, in either order.
bool listsPair(const ParameterTable& table, const PairParameter& pair) {
    for (const PairParameter& other : table.pairs)
        if ((other.first == pair.first && other.second == pair.second) ||
            (other.first == pair.second && other.second == pair.first))
            return true;
    return false;
}

// Fewer fields standing for a whole element first: a set's row naming two types before one
// naming an element.
int breadth(const PairParameter& pair) { return int(pair.firstEnd.wholeElement) + int(pair.secondEnd.wholeElement); }

// Each type from the first set that has it; every set's pair rows, the first set's first.
ParameterTable merge(const std::vector<ParameterTable>& sets, std::string_view name) {
    ParameterTable merged;
    merged.name = name;
    for (const ParameterTable& set : sets) {
        for (const AtomType& type : set.types)
            if (!merged.findType(type.element, type.charge, type.electrons)) merged.types.push_back(type);
        merged.pairs.insert(merged.pairs.end(), set.pairs.begin(), set.pairs.end());
    }
    return merged;
}

// What a pair row's field stands for in its own table: the type of that name, else the element.
PairEnd resolveEnd(const ParameterTable& table, const std::string& field, LineReader& reader) {
    for (const AtomType& type : table.types)
        if (type.name == field) return {type.element, false, type.charge, type.electrons};
    if (atomicNumberOf(field) != 0) return {field, true, 0, 0};
    reader.fail("the pair's '" + field + "' names no type of this table and no element");
}

// Resolves every pair row's fields (a type's row may follow the pair's), and puts each set's rows
// naming types before those naming elements.
void resolvePairs(ParameterTable& table, LineReader& reader) {
    for (PairParameter& pair : table.pairs) {
        reader.lineNumber = pair.source.line;
        pair.firstEnd = resolveEnd(table, pair.first, reader);
        pair.secondEnd = resolveEnd(table, pair.second, reader);
    }
    std::stable_sort(table.pairs.begin(), table.pairs.end(),
                     [](const PairParameter& a, const PairParameter& b) { return breadth(a) < breadth(b); });
}

bool isShippedSet(std::string_view item) {
    for (const ShippedSet& set : SHIPPED_SETS)
        if (item == set.name) return true;
    return false;
}

// A shipped set's file, or a file the user named. A name that is neither (a set's name
// mistyped, or in capitals) is told the shipped sets' names.
ParameterTable readSet(std::string_view item) {
    for (const ShippedSet& set : SHIPPED_SETS)
        if (item == set.name) return readParameterTable(shippedDataFile(set.file), set.name);
    const std::filesystem::path path(item);
    std::error_code error;
    if (std::filesystem::exists(path, error) || path.has_parent_path()) return readParameterTable(path);
    try {
        return readParameterTable(path);
    } catch (const Refusal& refusal) {
        std::string sets;
        for (const ShippedSet& set : SHIPPED_SETS) sets += (sets.empty() ? "" : ", ") + std::string(set.name);
        throw Refusal(refusal.subject, refusal.reason + "; nor is it a shipped set (" + sets + ")");
    }
}

}  // namespace

const AtomType* ParameterTable::findType(std::string_view element, int charge, int electrons) const {
    for (const AtomType& type : types)
        if (type.element == element && type.charge == charge && type.electrons == electrons) return &type;
    return nullptr;
}

bool PairEnd::matches(const AtomType& type) const {
    return type.element == element && (wholeElement || (type.charge == charge && type.electrons == electrons));
}

const PairParameter* ParameterTable::findPair(const AtomType& first, const AtomType& second) const {
    for (const PairParameter& pair : pairs)
        if ((pair.firstEnd.matches(first) && pair.secondEnd.matches(second)) ||
            (pair.firstEnd.matches(second) && pair.secondEnd.matches(first)))
            return &pair;
    return nullptr;
}

std::string ParameterRange::describe() const {
    char text[64];
    std::snprintf(text, sizeof text, lowestIncluded ? "%g to %g" : "above %g and at most %g", lowest, highest);
    return text;
}

const AtomType& carbonType() {
    static const AtomType carbon{"C", "C", 0, 1, 0.0, 1.0, "C, one electron less its charge", {"carbon reference", 0}};
    return carbon;
}

ParameterTable parseParameterTable(std::string_view text, const std::filesystem::path& path,
                                   const std::string& name) {
    ParameterTable table;
    table.name = name.empty() ? path.string() : name;
    LineReader reader{path, table.name, 0, {}};
    while (!text.empty()) {
        std::size_t feed = text.find('\n');
        std::string_view line = text.substr(0, feed);
        text.remove_prefix(feed == std::string_view::npos ? text.size() : feed + 1);
        ++reader.lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        reader.line = line;
        if (line.empty() || line.front() == '#') continue;
        std::vector<std::string_view> fields = splitFields(line);
        if (fields[0] == "atom") {
            AtomType type = reader.atomRow(fields);
            if (table.findType(type.element, type.charge, type.electrons))
                reader.fail("a second row for " + type.element + " with this charge and electron count");
            table.types.push_back(std::move(type));
        } else if (fields[0] == "pair") {
            PairParameter pair = reader.pairRow(fields);
            if (listsPair(table, pair))
                reader.fail("a second row for the pair " + pair.first + "-" + pair.second);
            table.pairs.push_back(std::move(pair));
        } else {
            reader.fail("a row starts with 'atom' or 'pair'");
        }
    }
    resolvePairs(table, reader);
    return table;
}

ParameterTable readParameterTable(const std::filesystem::path& path, const std::string& name) {
    return parseParameterTable(readTextFile(path.string(), PARAMETER_TABLE_BOUNDS, "parameter table"), path, name);
}

std::string describeSource(const ParameterSource& source) {
    return source.line == 0 ? source.set : source.set + " line " + std::to_string(source.line);
}

std::vector<std::string> parameterChoiceItems(std::string_view choice) {
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;) {
        std::size_t comma = choice.find(',', start);
        pieces.push_back(choice.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    auto namesSet = [](std::string_view item) {
        std::error_code error;
        return isShippedSet(item) || std::filesystem::exists(std::filesystem::path(item), error);
    };
    std::vector<std::string> items;
    for (std::size_t first = 0; first < pieces.size();) {
        std::size_t last = pieces.size();  // one past the run taken
        while (last > first + 1) {
            std::string_view run(pieces[first].data(), pieces[last - 1].data() + pieces[last - 1].size() - pieces[first].data());
            if (namesSet(run)) break;
            --last;
        }
        items.emplace_back(pieces[first].data(), pieces[last - 1].data() + pieces[last - 1].size() - pieces[first].data());
        first = last;
    }
    return items;
}

ParameterTable readParameters(std::string_view choice) {
    if (choice.empty()) choice = SHIPPED_SETS[0].name;
    std::vector<ParameterTable> sets;
    for (const std::string& item : parameterChoiceItems(choice)) {
        if (item.empty()) throw Refusal("parameters '" + std::string(choice) + "'", "an empty name in the list");
        sets.push_back(readSet(item));
    }
    return merge(sets, choice);
}

bool isShippedChoice(std::string_view choice) {
    for (std::size_t start = 0; !choice.empty();) {
        std::size_t comma = choice.find(',', start);
        std::string_view item = choice.substr(start, comma == std::string_view::npos ? comma : comma - start);
        if (std::none_of(std::begin(SHIPPED_SETS), std::end(SHIPPED_SETS),
                         [&](const ShippedSet& set) { return item == set.name; }))
            return false;
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return true;
}

namespace {

// The shipped sets, read once: a screen refuses many molecules, on many threads.
const std::vector<ParameterTable>& shippedSets() {
    static const std::vector<ParameterTable> sets = [] {
        std::vector<ParameterTable> read;
        for (const ShippedSet& set : SHIPPED_SETS) {
            try {
                read.push_back(readParameterTable(shippedDataFile(set.file), set.name));
            } catch (const Refusal&) {  // a set that cannot be read has no type to offer
            }
        }
        return read;
    }();
    return sets;
}

}  // namespace

std::vector<std::string> shippedSetsHaving(std::string_view element, int charge, int electrons) {
    std::vector<std::string> having;
    for (const ParameterTable& table : shippedSets())
        if (const AtomType* type = table.findType(element, charge, electrons))
            having.push_back(table.name + " (type " + type->name + ")");
    return having;
}

}  // namespace pimol
