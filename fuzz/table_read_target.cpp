/*
 * Fuzz target: the heteroatom table reader, on any bytes, as `--parameters
 * FILE` gives them. The reader must either give a table that keeps the
 * table's rules (no carbon row, 0 to 2 electrons an atom type, no type or pair
 * twice, no pair with carbon, every h and k finite and in its range) or
 * refuse the text with Refusal; anything else thrown is a broken rule.
 */
#include <exception>
#include <string_view>

#include "fuzz/fuzz_target.h"
#include "pimol/common/refusal.h"
#include "pimol/molecule/parameters.h"

namespace {

const char* brokenRule(const pimol::ParameterTable& table) {
    for (std::size_t i = 0; i < table.types.size(); ++i) {
        const pimol::AtomType& type = table.types[i];
        if (type.element == "C") return "a carbon row was taken";
        if (type.electrons < 0 || type.electrons > 2) return "an atom type gives other than 0, 1 or 2 electrons";
        if (!pimol::H_RANGE.holds(type.h) || !pimol::K_RANGE.holds(type.k))
            return "an h or k outside its range was taken";
        for (std::size_t j = 0; j < i; ++j)
            if (table.types[j].element == type.element && table.types[j].charge == type.charge &&
                table.types[j].electrons == type.electrons)
                return "an atom type was taken twice";
    }
    for (std::size_t i = 0; i < table.pairs.size(); ++i) {
        const pimol::PairParameter& pair = table.pairs[i];
        if (pair.first == "C" || pair.second == "C") return "a pair with carbon was taken";
        if (!pimol::K_RANGE.holds(pair.k)) return "a pair's k outside its range was taken";
        for (std::size_t j = 0; j < i; ++j) {
            const pimol::PairParameter& other = table.pairs[j];
            if ((other.first == pair.first && other.second == pair.second) ||
                (other.first == pair.second && other.second == pair.first))
                return "a pair was taken twice";
        }
    }
    return nullptr;
}

}  // namespace

const char* const FUZZ_TARGET_NAME = "table_read";

const char* runFuzzInput(std::span<const std::uint8_t> input) {
    std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
    try {
        return brokenRule(pimol::parseParameterTable(text, "fuzz.tsv"));
    } catch (const pimol::Refusal&) {
        return nullptr;
    } catch (const std::exception&) {
        return "the reader threw something other than Refusal";
    }
}
