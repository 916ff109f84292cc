/*
 * The parameters of the pi atoms: for each type of pi atom its Coulomb
 * parameter h (alpha_X = alpha + h beta) and the k of its bond to carbon
 * (beta_CX = k beta), and the k of listed pairs of heteroatom types. Carbon
 * is the reference and is in no set: h = 0, k(C-C) = 1.
 *
 * A parameter set is one table file. pimol ships two, named below; a choice
 * on the command line is a set's name, a file of the same format, or a comma
 * list of those, which reads as one table: each type comes from the first set
 * that has it, and a bond between two heteroatoms takes its k from the first
 * set that has a pair row for it, whatever sets gave the two atoms their
 * types (1, with a warning, when no set has one). A pair row's field names a
 * type of its own set, or an element, and serves every atom of that type, or
 * of that element, whichever set typed it. Every type and pair keeps the set
 * and line it came from.
 */
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pimol/common/text_file.h"

namespace pimol {

// Where a parameter came from: a set's name (or a file's path) and the line of its row;
// for carbon's reference values the set "carbon reference", and for the k of 1 taken
// when no set gives a pair's k the set "default"; both with line 0.
struct ParameterSource {
    std::string set;
    int line = 0;
};

// "streitwieser line 14", or the set alone when it has no line.
std::string describeSource(const ParameterSource& source);

struct AtomType {
    std::string name;         // short name shown in the numbering, e.g. "N1"
    std::string element;      // element symbol, e.g. "N"
    int charge = 0;           // formal charge
    int electrons = 0;        // pi electrons the atom gives
    double h = 0.0;
    double k = 1.0;           // of the bond to carbon
    std::string description;  // e.g. "N, one electron (pyridine, imine)"
    ParameterSource source;
};

// What one field of a pair row stands for: a type of the row's own set, by its element, charge and
// pi electrons, or (a field that names no type of the set) every atom of an element.
struct PairEnd {
    std::string element;
    bool wholeElement = true;
    int charge = 0;     // of the type, when not the whole element
    int electrons = 0;

    bool matches(const AtomType& type) const;
};

struct PairParameter {
    std::string first;  // the fields as written: type names, or element symbols
    std::string second;
    double k = 1.0;
    ParameterSource source;
    PairEnd firstEnd;  // what they stand for
    PairEnd secondEnd;
};

struct ParameterTable {
    std::string name;  // the set's name, the file's path, or the comma list, for messages
    std::vector<AtomType> types;
    std::vector<PairParameter> pairs;

    // The type of an atom of this element, charge and pi-electron count; nullptr when none.
    const AtomType* findType(std::string_view element, int charge, int electrons) const;
    // The k of a bond between atoms of these two types, in either order: the first pair row that
    // serves both, the rows of each set in order of the list and, within a set, a row naming
    // both types before one naming a type and an element, before one naming two elements;
    // nullptr when none.
    const PairParameter* findPair(const AtomType& first, const AtomType& second) const;
};

// A parameter set pimol ships, by the name --parameters takes.
struct ShippedSet {
    const char* name;
    const char* file;  // in pimol's data folder
};

inline constexpr ShippedSet SHIPPED_SETS[] = {
    {"streitwieser", "heteroatoms.tsv"},       // Streitwieser 1961, the default
    {"van-catledge", "van-catledge-1980.tsv"},  // Van-Catledge, J. Org. Chem. 1980, 45, 4801
};

// The built-in carbon type: h = 0, k = 1, one pi electron less its charge.
const AtomType& carbonType();

// What a table's h or k may be, in |beta|. Published sets stay within 3; a value far outside
// (1e30 for 1.30) is a slip that would swamp every energy of the molecule, and a k of 0 or less
// is no bond. A value outside is refused with its line and column, as one that is not finite is.
struct ParameterRange {
    double lowest;
    bool lowestIncluded;
    double highest;
    bool holds(double value) const { return (lowestIncluded ? value >= lowest : value > lowest) && value <= highest; }
    std::string describe() const;  // "-10 to 10", "above 0 and at most 10"
};
inline constexpr ParameterRange H_RANGE{-10.0, true, 10.0};
inline constexpr ParameterRange K_RANGE{0.0, false, 10.0};

// The most a table may hold: far more than any table of elements needs.
inline constexpr TextBounds PARAMETER_TABLE_BOUNDS{.bytes = 1 << 20, .lineBytes = 1024};

// Reads one table file in the tab-separated format of the shipped sets; `name`
// is the set's name in messages and sources, the path when empty. Throws
// Refusal naming the file and line when it cannot be read, is not a file, or
// is larger than PARAMETER_TABLE_BOUNDS.
ParameterTable readParameterTable(const std::filesystem::path& path, const std::string& name = "");

// The names in a comma list of sets, in order. A run of its names that, joined by their commas,
// is a shipped set or an existing file (a table whose path holds a comma) is one name, the
// longest such run first. An empty name stays, empty, for the caller to refuse.
std::vector<std::string> parameterChoiceItems(std::string_view choice);

// The parameters a command-line choice names (see the top of this file); an empty
// choice is the first shipped set. Throws Refusal when a set cannot be read.
ParameterTable readParameters(std::string_view choice);

// Whether a choice names shipped sets alone (the empty one among them), whose table is the same
// every time it is read.
bool isShippedChoice(std::string_view choice);

// The shipped sets that have a type for this atom, each as "NAME (type T)", for a
// refusal; a shipped set that cannot be read has none.
std::vector<std::string> shippedSetsHaving(std::string_view element, int charge, int electrons);

// The table in `text`, as read from `path` (which the messages name); `name` as for readParameterTable.
ParameterTable parseParameterTable(std::string_view text, const std::filesystem::path& path,
                                   const std::string& name = "");

}  // namespace pimol
