/*
 * The numbering table of a pi system, as run writes it on standard error:
 * a line a pi atom, then the bonds whose k is not 1, then where the k of
 * every bond came from.
 */
#include "pimol/dialogue/numbering.h"

#include <cstdio>

namespace pimol {

namespace {

// "3-4 streitwieser line 17, 4-5 ...; C-C bonds the carbon reference", the reference said once.
std::string bondSources(const PiSystem& system) {
    const std::string& reference = carbonType().source.set;
    std::string listed;
    bool anyReference = false;
    for (const PiBond& bond : system.bonds) {
        if (bond.source.set == reference) {
            anyReference = true;
            continue;
        }
        listed += (listed.empty() ? "" : ", ") + std::to_string(bond.first) + "-" + std::to_string(bond.second) + " " +
                  describeSource(bond.source);
    }
    std::string referenced = anyReference ? "C-C bonds the " + reference : "";
    return "  bond parameters: " + listed + (listed.empty() || referenced.empty() ? "" : "; ") + referenced + "\n";
}

}  // namespace

std::string describeNumbering(const PiSystem& system, int moleculeNumber, const std::string& heading) {
    char line[160];
    std::string label = system.label.empty() ? "" : " (" + system.label + ")";
    std::string text = "molecule " + std::to_string(moleculeNumber) + ", " + heading + label +
                       ": pi atoms " + std::to_string(system.atoms.size()) + ", pi electrons " +
                       std::to_string(system.electrons) + ", filled orbitals " +
                       std::to_string(system.filledOrbitals()) + "\n" +
                       "  atom  element  type  electrons       h  (RDKit atom index)  parameters\n";
    for (const PiAtom& atom : system.atoms) {
        std::snprintf(line, sizeof line, "  %4d  %-7s  %-4s  %9d  %6.3f  (%u)  ", atom.number, atom.element.c_str(),
                      atom.type.c_str(), atom.electrons, atom.h, atom.atomIndex);
        text += line + describeSource(atom.source) + "\n";
    }
    std::string bonds;
    for (const PiBond& bond : system.bonds) {
        if (bond.k == 1.0) continue;
        std::snprintf(line, sizeof line, "%s%d-%d %.3f", bonds.empty() ? "" : ", ", bond.first, bond.second, bond.k);
        bonds += line + (" (" + describeSource(bond.source) + ")");
    }
    text += "  bonds with k other than 1: " + (bonds.empty() ? std::string("none") : bonds) + "\n";
    return text + bondSources(system);
}

}  // namespace pimol
