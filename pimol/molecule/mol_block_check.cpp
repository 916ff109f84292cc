/*
 * The V2000 layout, by columns: the counts line (the fourth) holds the atoms
 * in columns 1-3 and the bonds in 4-6; each bond line its two atoms in 1-3 and
 * 4-6; a counted property line "M  CHGnn8 aaa vvv ..." the count in 7-9 and
 * then 8 columns an entry, the atom first; "A  aaa" and "V  aaa" the atom in
 * 4-6; "M  ALS aaa" the atom in 8-10. A V3000 block is read by its words.
 * A bond line's type stands in 7-9 and its ring or chain topology in 16-18.
 */
#include "pimol/molecule/mol_block_check.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <iterator>
#include <limits>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace pimol {

namespace {

// Bond types 5 to 8 (single or double, single or aromatic, double or
// aromatic, any) and a ring or chain topology (columns 16-18) are queries.
constexpr long FIRST_QUERY_BOND_TYPE = 5;

constexpr std::string_view COUNTED_PROPERTIES[] = {"M  CHG", "M  RAD", "M  ISO", "M  RBC", "M  SUB", "M  UNS"};

// The whole number in columns [first, first + width) of `line`, blanks around it allowed.
std::optional<long> field(std::string_view line, std::size_t first, std::size_t width) {
    if (line.size() < first + width) return std::nullopt;
    std::string_view text = line.substr(first, width);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::vector<std::string_view> lines(std::string_view block) {
    std::vector<std::string_view> all;
    while (!block.empty()) {
        std::size_t feed = block.find('\n');
        std::string_view line = block.substr(0, feed);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        all.push_back(line);
        block.remove_prefix(feed == std::string_view::npos ? block.size() : feed + 1);
    }
    return all;
}

class ReferenceCheck {
public:
    explicit ReferenceCheck(long atoms) : atoms_(atoms) {}

    // The atom in those columns of line `number`, which must be one of the block's.
    std::string atom(std::string_view line, std::size_t number, std::size_t first, std::size_t width) const {
        std::optional<long> atom = field(line, first, width);
        if (!atom) return "line " + std::to_string(number) + " names no atom where it should";
        if (*atom < 1 || *atom > atoms_)
            return "line " + std::to_string(number) + " names atom " + std::to_string(*atom) + " of a block of " +
                   std::to_string(atoms_);
        return {};
    }

    std::string bond(std::string_view line, std::size_t number) {
        for (std::size_t first : {0u, 3u})
            if (std::string fault = atom(line, number, first, 3); !fault.empty()) return fault;
        long a = *field(line, 0, 3), b = *field(line, 3, 3);
        if (a == b) return "line " + std::to_string(number) + " bonds atom " + std::to_string(a) + " to itself";
        if (!bonds_.insert(std::minmax(a, b)).second)
            return "line " + std::to_string(number) + " bonds atoms " + std::to_string(a) + " and " +
                   std::to_string(b) + " a second time";
        std::optional<long> type = field(line, 6, 3);
        bool queryType = type && *type >= FIRST_QUERY_BOND_TYPE;
        bool topology = line.size() >= 18 && line.substr(15, 3) != "   " && field(line, 15, 3) != 0;
        if (queryType || topology) return "line " + std::to_string(number) + " is a query bond";
        return {};
    }

    std::string property(std::string_view line, std::size_t number) const {
        for (std::string_view tag : COUNTED_PROPERTIES) {
            if (!line.starts_with(tag)) continue;
            std::optional<long> count = field(line, 6, 3);
            if (!count || *count < 0) return {};  // RDKit reads the count itself and refuses it
            for (long entry = 0; entry < *count; ++entry)
                if (std::string fault = atom(line, number, 9 + 8 * static_cast<std::size_t>(entry), 4); !fault.empty())
                    return fault;
            return {};
        }
        if (line.starts_with("A  ") || line.starts_with("V  ")) return atom(line, number, 3, 3);
        if (line.starts_with("M  ALS")) return atom(line, number, 7, 3);
        return {};
    }

private:
    long atoms_;
    std::set<std::pair<long, long>> bonds_;
};

// The words of a V3000 line, split at blanks and the other white space RDKit splits at (a tab).
std::vector<std::string_view> words(std::string_view line) {
    constexpr std::string_view SPACE = " \t\v\f\r";
    std::vector<std::string_view> all;
    for (;;) {
        std::size_t start = line.find_first_not_of(SPACE);
        if (start == std::string_view::npos) return all;
        line.remove_prefix(start);
        std::size_t end = std::min(line.find_first_of(SPACE), line.size());
        all.push_back(line.substr(0, end));
        line.remove_prefix(end);
    }
}

bool equalNoCase(std::string_view text, std::string_view word) {
    return text.size() == word.size() && std::equal(text.begin(), text.end(), word.begin(), [](char a, char b) {
               return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
           });
}

// "line 4 declares 999 atoms and 5 bonds": what a counts line promises, its zero counts left out.
std::string declared(std::size_t line, const std::vector<std::pair<std::string_view, unsigned long long>>& counts) {
    std::vector<std::string> named;
    for (const auto& [name, count] : counts)
        if (count > 0) named.push_back(std::to_string(count) + " " + std::string(count == 1 ? name.substr(0, name.size() - 1) : name));
    std::string text = "line " + std::to_string(line) + " declares ";
    for (std::size_t k = 0; k < named.size(); ++k)
        text += (k == 0 ? "" : k + 1 == named.size() ? " and " : ", ") + named[k];
    return text;
}

// A V3000 counts line "M  V30 COUNTS na nb nsg n3d chiral": every atom, bond,
// group and 3D feature it counts takes a line of at least V3000_LINE_BYTES of
// the block ("M  V30 " and a field), and RDKit reserves room for the atoms and
// bonds it counts before it reads one, or another count. Each count is read
// as far as its digits go, as a parser that stops at the first other
// character reads it; the counts end at the first field without a digit.
std::string v3000CountsFault(const std::vector<std::string_view>& parts, std::size_t line, std::size_t blockBytes) {
    constexpr std::size_t V3000_LINE_BYTES = 8;
    constexpr unsigned long long MOST = std::numeric_limits<unsigned long long>::max() / V3000_LINE_BYTES;
    constexpr const char* NAMES[] = {"atoms", "bonds", "groups", "3D features"};
    std::vector<std::pair<std::string_view, unsigned long long>> counts;
    unsigned long long lines = 0;
    for (std::size_t k = 0; k < std::size(NAMES) && 3 + k < parts.size(); ++k) {
        unsigned long long count = 0;
        std::string_view text = parts[3 + k];
        if (!text.empty() && text.front() == '+') text.remove_prefix(1);
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
        if (end == text.data()) break;  // no digit: RDKit refuses the line, or reads no more counts
        if (error == std::errc::result_out_of_range) count = MOST;
        counts.push_back({NAMES[k], count});
        lines = std::min(lines + std::min(count, MOST), MOST);
    }
    if (lines * V3000_LINE_BYTES <= blockBytes) return {};
    return declared(line, counts) + ", more than a block of " + std::to_string(blockBytes) + " bytes can hold";
}

// A V3000 line as RDKit reads it: "M  V30 " lines that end in "-" go on in
// the next one, after its own "M  V30 ", so that a count may be cut in two.
struct V3000Line {
    std::size_t first;  // the index of its first line in the block
    std::string text;
};

std::vector<V3000Line> v3000Lines(const std::vector<std::string_view>& physical) {
    constexpr std::string_view PREFIX = "M  V30 ";
    std::vector<V3000Line> all;
    for (std::size_t i = 0; i < physical.size(); ++i) {
        V3000Line line{i, std::string(physical[i])};
        while (line.text.starts_with(PREFIX) && line.text.ends_with('-') && i + 1 < physical.size() &&
               physical[i + 1].starts_with(PREFIX)) {
            line.text.pop_back();
            line.text += physical[++i].substr(PREFIX.size());
        }
        all.push_back(std::move(line));
    }
    return all;
}

// V3000: "M  V30 id type atom atom ..." between BEGIN BOND and END BOND names
// atoms by the ids of "M  V30 id symbol ..." between BEGIN ATOM and END ATOM.
std::string v3000Fault(const std::vector<std::string_view>& physical, std::size_t blockBytes) {
    enum class Section { Other, Atoms, Bonds } section = Section::Other;
    std::vector<V3000Line> all = v3000Lines(physical);
    std::set<std::string_view> atoms;
    std::set<std::pair<std::string_view, std::string_view>> bonds;
    for (const V3000Line& logical : all) {
        std::size_t i = logical.first;
        std::vector<std::string_view> parts = words(logical.text);
        if (parts.size() < 2 || parts[0] != "M" || parts[1] != "V30") continue;
        if (parts.size() >= 3 && equalNoCase(parts[2], "COUNTS"))  // as RDKit reads the word
            if (std::string fault = v3000CountsFault(parts, i + 1, blockBytes); !fault.empty()) return fault;
        if (parts.size() == 4 && parts[3] == "ATOM") section = parts[2] == "BEGIN" ? Section::Atoms : Section::Other;
        else if (parts.size() == 4 && parts[3] == "BOND") section = parts[2] == "BEGIN" ? Section::Bonds : Section::Other;
        else if (section == Section::Atoms && parts.size() >= 3) atoms.insert(parts[2]);
        else if (section == Section::Bonds && parts.size() >= 6) {
            std::string line = "line " + std::to_string(i + 1);
            for (std::size_t end : {4u, 5u})
                if (!atoms.count(parts[end])) return line + " names atom " + std::string(parts[end]) + ", which the block lacks";
            if (parts[4] == parts[5]) return line + " bonds atom " + std::string(parts[4]) + " to itself";
            if (!bonds.insert(std::minmax(parts[4], parts[5])).second)
                return line + " bonds atoms " + std::string(parts[4]) + " and " + std::string(parts[5]) + " a second time";
        }
    }
    return {};
}

}  // namespace

std::string atomReferenceFault(std::string_view block) {
    constexpr std::size_t COUNTS_LINE = 3;
    std::vector<std::string_view> all = lines(block);
    if (all.size() <= COUNTS_LINE) return {};
    if (all[COUNTS_LINE].find("V3000") != std::string_view::npos) return v3000Fault(all, block.size());
    std::optional<long> atoms = field(all[COUNTS_LINE], 0, 3);
    std::optional<long> bonds = field(all[COUNTS_LINE], 3, 3);
    if (!atoms || !bonds || *atoms < 0 || *bonds < 0) return {};
    // Each atom and bond has its line after the counts line.
    std::size_t linesAfter = all.size() - COUNTS_LINE - 1;
    if (static_cast<std::size_t>(*atoms + *bonds) > linesAfter)
        return declared(COUNTS_LINE + 1, {{"atoms", static_cast<unsigned long long>(*atoms)},
                                          {"bonds", static_cast<unsigned long long>(*bonds)}}) +
               ", but the block has " + std::to_string(linesAfter) + (linesAfter == 1 ? " line" : " lines") +
               " after it";
    ReferenceCheck check(*atoms);
    std::size_t firstBond = COUNTS_LINE + 1 + static_cast<std::size_t>(*atoms);
    for (std::size_t i = firstBond; i < all.size(); ++i) {
        if (all[i].starts_with("M  END")) break;
        bool bondLine = i < firstBond + static_cast<std::size_t>(*bonds);
        if (bondLine && all[i].size() < 6) return {};  // a short bond line: RDKit refuses it cleanly
        std::string fault = bondLine ? check.bond(all[i], i + 1) : check.property(all[i], i + 1);
        if (!fault.empty()) return fault;
    }
    return {};
}

}  // namespace pimol
