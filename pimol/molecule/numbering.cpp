/*
 * Builds the plain-text numbering of a pi system: a summary line, a row per pi atom, then the
 * bonds whose k is not 1, with the source of each row's or bond's parameters.
 */
#include "pimol/molecule/numbering.h"

#include <cstdio>

namespace pimol {

std::string describeNumbering(const PiSystem& system, int moleculeNumber) {
    char line[160];
    std::string text = "molecule " + std::to_string(moleculeNumber) + ", " + system.name +
                       ": pi atoms " + std::to_string(system.atoms.size()) + ", pi electrons " +
                       std::to_string(system.electrons) + ", filled orbitals " +
                       std::to_string(system.filledOrbitals()) + "\n" +
                       "  atom  element  type  electrons       h  (RDKit atom index)  parameters\n";
    for (const PiAtom& atom : system.atoms) {
        // The source is appended outside this buffer, since its set may be a file path of any
        // length and snprintf would cut the row at 159 characters.
        std::snprintf(line, sizeof line, "  %4d  %-7s  %-4s  %9d  %6.3f  (%u)  ", atom.number, atom.element.c_str(),
                      atom.type.c_str(), atom.electrons, atom.h, atom.atomIndex);
        text += line + describeSource(atom.source) + "\n";
    }
    std::string bonds;
    for (const PiBond& bond : system.bonds) {
        // Exact comparison suffices, as 1.0 has an exact double.
        if (bond.k == 1.0) continue;
        // The separator depends on earlier bonds only, giving "1-2 0.800 (...), 3-4 0.900 (...)".
        std::snprintf(line, sizeof line, "%s%d-%d %.3f", bonds.empty() ? "" : ", ", bond.first, bond.second, bond.k);
        bonds += line + (" (" + describeSource(bond.source) + ")");
    }
    text += "  bonds with k other than 1: " + (bonds.empty() ? std::string("none") : bonds) + "\n";
    return text;
}

}  // namespace pimol
