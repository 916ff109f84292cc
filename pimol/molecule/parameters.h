/*
 * The table of heteroatom parameters: for each type of pi atom its Coulomb
 * parameter h (alpha_X = alpha + h beta) and the k of its bond to carbon
 * (beta_CX = k beta), and the k of listed heteroatom-heteroatom pairs.
 * Carbon is the reference and is not in the table: h = 0, k(C-C) = 1.
 */
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pimol/common/text_file.h"

namespace pimol {

struct AtomType {
    std::string name;         // short name shown in the numbering, e.g. "N1"
    std::string element;      // element symbol, e.g. "N"
    int charge = 0;           // formal charge
    int electrons = 0;        // pi electrons the atom gives
    double h = 0.0;
    double k = 1.0;           // of the bond to carbon
    std::string description;  // e.g. "N, one electron (pyridine, imine)"
};

struct PairParameter {
    std::string first;   // element symbols
    std::string second;
    double k = 1.0;
};

struct ParameterTable {
    std::filesystem::path path;  // where it was read from, for messages
    std::vector<AtomType> types;
    std::vector<PairParameter> pairs;

    // The type of an atom of this element, charge and pi-electron count; nullptr when none.
    const AtomType* findType(std::string_view element, int charge, int electrons) const;
    // The k of a bond between two heteroatoms of these elements, in either order.
    std::optional<double> findPair(std::string_view first, std::string_view second) const;
};

// The built-in carbon type: h = 0, k = 1, one pi electron less its charge.
const AtomType& carbonType();

// The most a table may hold: far more than any table of elements needs.
inline constexpr TextBounds PARAMETER_TABLE_BOUNDS{.bytes = 1 << 20, .lineBytes = 1024};

// Reads a table in the tab-separated format of the shipped heteroatoms.tsv.
// Throws Refusal naming the file and line when it cannot be read, is not a
// file, or is larger than PARAMETER_TABLE_BOUNDS.
ParameterTable readParameterTable(const std::filesystem::path& path);

// The table in `text`, as read from `path` (which the messages name).
ParameterTable parseParameterTable(std::string_view text, const std::filesystem::path& path);

}  // namespace pimol
