#include "pimol/molecule/molecule_text.h"

#include <cstdio>

#include "pimol/common/messages.h"
#include "pimol/common/refusal.h"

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

}  // namespace

void refuseForeignSmilesText(std::string_view smiles) {
    if (std::size_t at = foreignCharacter(smiles); at != std::string_view::npos)
        throw Refusal(visibleText(smiles), "not a SMILES: character " + std::to_string(at + 1) + " is " +
                                               describeByte(smiles[at]) + "; a SMILES is one word of printable ASCII");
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
