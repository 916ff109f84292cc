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

// The character at `at`, where `smiles` stops being one word: a blank says whether text follows it
// (a name after the SMILES) or only blanks (a SMILES pasted with a blank after it).
std::string describeByte(std::string_view smiles, std::size_t at) {
    const char byte = smiles[at];
    if (byte == ' ' || byte == '\t')
        return smiles.find_first_not_of(" \t", at) == std::string_view::npos ? "a blank, with nothing after it"
                                                                            : "a blank, with text after it";
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned char>(byte));
    return std::string("the byte ") + hex;
}

std::string characterAt(std::size_t at) { return "character " + std::to_string(at + 1); }

// A ring-bond number after an atom or a bond: one digit, % and two digits, or RDKit's %(N).
// `label` is as written, `number` its digits without leading zeros (%(1) closes ring bond 1).
struct RingBond {
    std::string label;
    std::string number;
    std::size_t length = 0;
};

RingBond ringBond(std::string_view label, std::string_view digits) {
    std::size_t first = std::min(digits.find_first_not_of('0'), digits.size() - 1);
    return {std::string(label), std::string(digits.substr(first)), label.size()};
}

RingBond ringBondAt(std::string_view smiles, std::size_t at) {
    auto digit = [&](std::size_t i) { return i < smiles.size() && std::isdigit(static_cast<unsigned char>(smiles[i])); };
    if (digit(at)) return ringBond(smiles.substr(at, 1), smiles.substr(at, 1));
    if (smiles[at] == '%' && digit(at + 1) && digit(at + 2)) return ringBond(smiles.substr(at, 3), smiles.substr(at + 1, 2));
    if (smiles.substr(at, 2) == "%(") {
        std::size_t end = at + 2;
        while (digit(end)) ++end;
        if (end > at + 2 && end < smiles.size() && smiles[end] == ')')
            return ringBond(smiles.substr(at, end - at + 1), smiles.substr(at + 2, end - at - 2));
    }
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

namespace {

// The atoms SMILES writes without brackets: the organic subset, its aromatic forms and the wildcard.
constexpr std::string_view BARE_ATOMS[] = {"Cl", "Br", "B", "C", "N", "O", "P", "S", "F", "I",
                                           "b", "c", "n", "o", "p", "s", "*"};
constexpr std::string_view BOND_SYMBOLS = "-=#$:/\\";

// The bond symbol at `at`, its length (RDKit's dative bonds -> and <- are two characters); 0
// when none starts there.
std::size_t bondAt(std::string_view smiles, std::size_t at) {
    if (smiles.substr(at, 2) == "->" || smiles.substr(at, 2) == "<-") return 2;
    return BOND_SYMBOLS.find(smiles[at]) != std::string_view::npos ? 1 : 0;
}

// The bare atom at `at`, its length; 0 when none starts there.
std::size_t bareAtomAt(std::string_view smiles, std::size_t at) {
    for (std::string_view atom : BARE_ATOMS)
        if (smiles.substr(at, atom.size()) == atom) return atom.size();
    return 0;
}

// Why the character at `at` starts no token: a letter of no bare atom (an element written
// outside brackets, a hydrogen), a lone %, or a character SMILES has no use for.
std::string strayCharacterFault(std::string_view smiles, std::size_t at) {
    char c = smiles[at];
    std::string quoted = characterAt(at) + ", " + std::string(1, c) + ",";
    if (c == 'H') return quoted + " is a hydrogen outside brackets: write it in the atom's brackets ([CH4]) or leave it implicit";
    if (std::isalpha(static_cast<unsigned char>(c))) {
        if (at > 0 && std::islower(static_cast<unsigned char>(c)) && std::isupper(static_cast<unsigned char>(smiles[at - 1])) &&
            atomicNumberOf(smiles.substr(at - 1, 2)) > 0)
            return characterAt(at - 1) + ": " + std::string(smiles.substr(at - 1, 2)) +
                   " is written in brackets in SMILES, [" + std::string(smiles.substr(at - 1, 2)) + "]";
        return quoted + " is no atom SMILES writes outside brackets, where B, C, N, O, P, S, F, Cl, Br, I and the "
                        "aromatic b, c, n, o, p, s stand alone: write any other element in brackets ([Si], [Se])";
    }
    if (c == '%') return quoted + " opens no ring bond: % is followed by two digits, %10 to %99";
    return quoted + " has no use in a SMILES";
}

}  // namespace

std::string smilesSyntaxFault(std::string_view smiles) {
    // What came last: no token yet (or a dot), an atom (or a ring bond or a closed branch after
    // it), a bond, or an opened branch.
    enum class Last { nothing, atom, bond, branch } last = Last::nothing;
    std::map<std::string, std::pair<std::size_t, std::string>> openRings;  // number -> where it opened, its label
    std::vector<std::size_t> openBranches;
    std::size_t lastBond = 0;
    for (std::size_t at = 0; at < smiles.size();) {
        char c = smiles[at];
        if (c == '[') {
            std::size_t close = smiles.find(']', at);
            if (close == std::string_view::npos)
                return "the bracket atom opened at " + characterAt(at) + " is never closed";
            if (std::string fault = bracketElementFault(smiles.substr(at + 1, close - at - 1), at); !fault.empty())
                return fault;
            at = close + 1;
            last = Last::atom;
        } else if (std::size_t length = bareAtomAt(smiles, at); length > 0) {
            at += length;
            last = Last::atom;
        } else if (std::size_t bond = bondAt(smiles, at); bond > 0) {
            std::string symbol(smiles.substr(at, bond));
            if (last == Last::bond) return characterAt(at) + ": a bond (" + symbol + ") follows another bond";
            if (last == Last::nothing) return "the bond at " + characterAt(at) + " has no atom before it";
            lastBond = at;
            at += bond;
            last = Last::bond;
        } else if (c == '(') {
            if (last != Last::atom) return "the branch opened at " + characterAt(at) + " has no atom before it";
            openBranches.push_back(at++);
            last = Last::branch;
        } else if (c == ')') {
            if (openBranches.empty()) return characterAt(at) + " closes a branch that was never opened";
            if (last == Last::bond) return "the bond at " + characterAt(lastBond) + " has no atom after it";
            if (last == Last::branch) return "the branch opened at " + characterAt(openBranches.back()) + " is empty";
            openBranches.pop_back();
            ++at;
            last = Last::atom;
        } else if (c == '.') {
            if (last == Last::bond) return "the bond at " + characterAt(lastBond) + " has no atom after it";
            if (last != Last::atom) return "the dot at " + characterAt(at) + " parts no two molecules";
            ++at;
            last = Last::nothing;
        } else if (RingBond ring = ringBondAt(smiles, at); ring.length > 0) {
            if (last == Last::nothing || last == Last::branch)
                return "the ring bond " + ring.label + " at " + characterAt(at) + " has no atom before it";
            if (!openRings.erase(ring.number)) openRings[ring.number] = {at, ring.label};
            at += ring.length;
            last = Last::atom;
        } else {
            return strayCharacterFault(smiles, at);
        }
    }
    if (last == Last::bond) return "the bond at " + characterAt(lastBond) + " has no atom after it";
    if (!openRings.empty()) {
        auto first = std::min_element(openRings.begin(), openRings.end(),
                                      [](const auto& a, const auto& b) { return a.second.first < b.second.first; });
        return "ring bond " + first->second.second + ", opened at " + characterAt(first->second.first) +
               ", is never closed";
    }
    if (!openBranches.empty()) return "the branch opened at " + characterAt(openBranches.back()) + " is never closed";
    if (last == Last::nothing && !smiles.empty()) return "the dot at " + characterAt(smiles.size() - 1) + " parts no two molecules";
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
                                               describeByte(smiles, at) + "; a SMILES is one word of printable ASCII");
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
