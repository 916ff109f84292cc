#include "pimol/molecule/molecule_text.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <vector>

#include "pimol/common/messages.h"
#include "pimol/common/refusal.h"
#include "pimol/molecule/molecule_graph.h"

namespace pimol {

namespace {

// Where `smiles` stops being one word of printable ASCII.
std::size_t foreignCharacter(std::string_view smiles) {
    for (std::size_t at = 0; at < smiles.size(); ++at)
        if (smiles[at] <= ' ' || smiles[at] > '~') return at;
    return std::string_view::npos;
}

std::string describeByte(char byte) {
    if (byte == ' ' || byte == '\t') return "a blank, with text after it";
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned char>(byte));
    return std::string("the byte ") + hex;
}

std::string characterAt(std::size_t at) { return "character " + std::to_string(at + 1); }

// A ring-bond number after an atom or a bond: one digit, or % and two digits.
struct RingBond {
    std::string label;
    std::size_t length = 0;
};

RingBond ringBondAt(std::string_view smiles, std::size_t at) {
    if (smiles[at] >= '0' && smiles[at] <= '9') return {std::string(1, smiles[at]), 1};
    if (smiles[at] == '%' && at + 2 < smiles.size() && std::isdigit(static_cast<unsigned char>(smiles[at + 1])) &&
        std::isdigit(static_cast<unsigned char>(smiles[at + 2])))
        return {std::string(smiles.substr(at, 3)), 3};
    return {};
}

// The element symbols SMILES writes in lower case, for an aromatic atom.
constexpr std::string_view AROMATIC_SYMBOLS[] = {"b", "c", "n", "o", "p", "s", "se", "as", "te", "si"};

bool isAromaticSymbol(std::string_view symbol) {
    return std::find(std::begin(AROMATIC_SYMBOLS), std::end(AROMATIC_SYMBOLS), symbol) != std::end(AROMATIC_SYMBOLS);
}

// What is wrong with the element of the bracket atom `atom` (its text between the brackets)
// opened at `at`: a symbol of no element ([Xx]), or one SMILES does not write in lower case
// ([sb]); empty when its element is sound. The symbol follows the isotope's digits: a letter and
// the small letter after it, if any (no small letter may follow a symbol in brackets). A third
// small letter (the old placeholders, [Uuo]) is left to the toolkit.
std::string bracketElementFault(std::string_view atom, std::size_t at) {
    std::size_t start = 0;
    while (start < atom.size() && std::isdigit(static_cast<unsigned char>(atom[start]))) ++start;
    std::string_view rest = atom.substr(start);
    auto small = [&](std::size_t i) { return i < rest.size() && std::islower(static_cast<unsigned char>(rest[i])); };
    if (rest.empty() || !std::isalpha(static_cast<unsigned char>(rest.front())) || small(2)) return "";
    std::string symbol(rest.substr(0, small(1) ? 2 : 1));
    std::string element = symbol;
    element.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(element.front())));
    bool aromatic = symbol != element;
    if (aromatic ? isAromaticSymbol(symbol) : atomicNumberOf(symbol) > 0) return "";
    std::string quoted = "[" + std::string(atom) + "] at " + characterAt(at);
    if (atomicNumberOf(element) == 0) return quoted + ": " + symbol + " is no element's symbol";
    return quoted + ": SMILES writes " + element + " in capitals only (the aromatic lower case is for b, c, n, o, "
           "p, s, se, as, te and si): write [" + element + "], its ring in a Kekule form";
}

}  // namespace

std::string smilesSyntaxFault(std::string_view smiles) {
    std::map<std::string, std::size_t> openRings;  // label -> where it opened
    std::vector<std::size_t> openBranches;
    for (std::size_t at = 0; at < smiles.size();) {
        char c = smiles[at];
        if (c == '[') {
            std::size_t close = smiles.find(']', at);
            if (close == std::string_view::npos)
                return "the bracket atom opened at " + characterAt(at) + " is never closed";
            if (std::string fault = bracketElementFault(smiles.substr(at + 1, close - at - 1), at); !fault.empty())
                return fault;
            at = close + 1;
        } else if (c == '(') {
            openBranches.push_back(at++);
        } else if (c == ')') {
            if (openBranches.empty()) return characterAt(at) + " closes a branch that was never opened";
            openBranches.pop_back();
            ++at;
        } else if (RingBond ring = ringBondAt(smiles, at); ring.length > 0) {
            if (!openRings.erase(ring.label)) openRings[ring.label] = at;
            at += ring.length;
        } else {
            ++at;
        }
    }
    if (!openRings.empty()) {
        auto first = std::min_element(openRings.begin(), openRings.end(),
                                      [](const auto& a, const auto& b) { return a.second < b.second; });
        return "ring bond " + first->first + ", opened at " + characterAt(first->second) + ", is never closed";
    }
    if (!openBranches.empty()) return "the branch opened at " + characterAt(openBranches.back()) + " is never closed";
    return "";
}

namespace {

constexpr std::string_view BLANKS = " \t\r\v\f";

std::string_view trimmed(std::string_view text) {
    std::size_t first = text.find_first_not_of(BLANKS);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(BLANKS) - first + 1);
}

bool endsWithNoCase(std::string_view text, std::string_view ending) {
    if (text.size() < ending.size()) return false;
    return std::equal(ending.begin(), ending.end(), text.end() - ending.size(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

}  // namespace

SmilesLine splitSmilesLine(std::string_view line) {
    std::string_view content = trimmed(line);
    std::size_t blank = content.find_first_of(BLANKS);
    if (blank == std::string_view::npos) return {content, {}};
    return {content.substr(0, blank), trimmed(content.substr(blank))};
}

std::optional<SmilesLine> readSmilesLine(std::string_view line) {
    std::string_view content = trimmed(line);
    if (content.empty() || content.front() == '#') return std::nullopt;
    return splitSmilesLine(content);
}

bool namesSmilesFile(std::string_view path) { return endsWithNoCase(path, ".smi") || endsWithNoCase(path, ".smiles"); }

std::string unparsableSmilesReason(std::string_view smiles) {
    std::string fault = smilesSyntaxFault(smiles);
    return std::string(UNPARSABLE_SMILES) + (fault.empty() ? "" : ": " + fault);
}

void refuseForeignSmilesText(std::string_view smiles) {
    if (std::size_t at = foreignCharacter(smiles); at != std::string_view::npos)
        throw Refusal(visibleText(smiles), "not a SMILES: character " + std::to_string(at + 1) + " is " +
                                               describeByte(smiles[at]) + "; a SMILES is one word of printable ASCII");
}

std::string namedWithSmiles(const std::string& name, const std::string& smiles) {
    return smiles.empty() || smiles == name ? name : name + " (" + smiles + ")";
}

std::string titledPlace(std::string place, std::string_view title) {
    if (title.find_first_not_of(" \t") != std::string_view::npos) place += " (" + std::string(title) + ")";
    return place;
}

std::string wildcardAtomReason(unsigned number, std::string_view symbol) {
    return "atom " + std::to_string(number) + " (" + std::string(symbol) +
           ") is a wildcard or query atom, not an element; pimol computes real molecules only";
}

// A wildcard (`*`, an R group, a MOL file's A, Q or L) or any other query atom
// or bond stands for a set of atoms or bonds, not one: no parameters fit it.
// A dative, zero-order or quadruple bond has no place in the plain graph's
// Kekule orders (molecule_graph.h), which count each bond for both its atoms.
std::string unreadBondReason(unsigned first, unsigned second, bool query) {
    return "the bond of atoms " + std::to_string(first) + " and " + std::to_string(second) +
           (query ? " is a query bond" : " is a dative, zero-order or quadruple bond") +
           ", not a single, double, triple or aromatic one";
}

}  // namespace pimol
