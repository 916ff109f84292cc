/*
 * The aromaticity's report block, from the same wording of each value as the
 * JSON's documentation.
 */
#include "pimol/engine/aromaticity_report.h"

#include <algorithm>

#include "pimol/engine/report_text.h"

namespace pimol {

namespace {

// A missing value becomes a dash, so the optional is never read empty. The result is text in both
// cases, which is why the tables below set their column widths with %s and a dash lines up under
// the numbers.
std::string value(const std::optional<double>& number) { return number ? line("%.4f", shown(*number)) : "-"; }

// "none (why)" for a value that is not given.
std::string absent(const Aromaticity& aromaticity, std::string_view name) {
    // The first entry under the name gives the reason. A value that is missing without an entry
    // still reads "none", so the callers need not check that a reason was recorded.
    for (const UndefinedIndex& undefined : aromaticity.undefined)
        if (undefined.index == name) return "none (" + undefined.reason + ")";
    return "none";
}

const char* const SIGNS =
    "(energies in |beta|, positive where the circuits stabilise (aromatic), negative where they destabilise\n"
    "(antiaromatic); currents in units of benzene's ring current and the susceptibility relative to benzene's,\n"
    "positive diatropic: clockwise on the drawing, as benzene's with the magnetic field pointing at the viewer)\n";

// Each quantity is tested on its own, because one can be missing while another is there; a missing
// one is worded by absent with its reason.
std::string energies(const CompoundResult& result, const Aromaticity& a) {
    std::string text;
    if (a.topologicalResonanceEnergy) {
        // The reference energy is not stored, so it is recovered from TRE = E_ref - E_pi. With TRE
        // 0.2726 and E_pi -8, E_ref is -7.7274, and 0.2726 is about 3.53 % of its absolute value.
        double reference = *a.topologicalResonanceEnergy + result.totalPiEnergy;
        text += line("  topological resonance energy TRE = E_ref - E_pi: %.4f |beta|", shown(*a.topologicalResonanceEnergy)) +
                (a.percentTopologicalResonanceEnergy
                     ? line(", %.4f %% of |E_ref|\n", shown(*a.percentTopologicalResonanceEnergy))
                     : ", %TRE " + absent(a, PERCENT_TOPOLOGICAL_RESONANCE_ENERGY_NAME) + "\n") +
                line("  (E_ref %.4f, the pi energy of the reference polynomial: the characteristic polynomial without\n"
                     "  its circuits' terms, the matching polynomial; E_pi %.4f)\n",
                     shown(reference), shown(result.totalPiEnergy));
    } else {
        // Without TRE no reference energy can be recovered, so the percentage and the line naming
        // E_ref are left out with it.
        text += "  topological resonance energy: " + absent(a, TOPOLOGICAL_RESONANCE_ENERGY_NAME) + "\n";
    }
    text += "  magnetic resonance energy MRE = sum of the circuits' A_r: " +
            (a.magneticResonanceEnergy ? value(a.magneticResonanceEnergy) + " |beta|"
                                       : absent(a, MAGNETIC_RESONANCE_ENERGY_NAME)) +
            "\n  London susceptibility, relative to benzene's (positive diamagnetic): " +
            (a.susceptibility ? value(a.susceptibility) : absent(a, SUSCEPTIBILITY_NAME)) + "\n";
    return text;
}

// An absent list and an empty one differ: absent gives one line with the reason, empty gives the
// table's heading with no rows under it.
std::string circuits(const Aromaticity& a) {
    if (!a.circuits) return "\ncircuits: " + absent(a, CIRCUITS_NAME) + "\n";
    std::string text =
        "\ncircuits: resonance energy A_r in |beta| (what the circuit's term in the characteristic polynomial adds\n"
        "to E_pi), ring current I_r = A_r S_r / (A_benzene S_benzene) and area S_r / S_benzene on the drawing;\n"
        "atoms in ring order, clockwise on the drawing\n"
        "  circuit   resonance A_r   current    area  atoms\n";
    // With 250 circuits the table stops after 100 rows and the closing line counts the other 150;
    // with 100 or fewer that line is not written.
    std::size_t shownCircuits = std::min(a.circuits->size(), MAX_REPORTED_CIRCUITS);
    for (std::size_t r = 0; r < shownCircuits; ++r) {
        const AromaticCircuit& circuit = (*a.circuits)[r];
        std::string atoms;
        for (int atom : circuit.atoms) atoms += (atoms.empty() ? "" : " ") + std::to_string(atom);
        // The strings made by value live until the whole statement ends, so the pointers from
        // c_str are still good while the row is formatted. Storing such a pointer in a variable
        // first would leave it dangling.
        text += line("  %7zu  %14.4f  %8s  %6s  ", r + 1, shown(circuit.resonanceEnergy), value(circuit.current).c_str(),
                     value(circuit.area).c_str()) +
                atoms + "\n";
    }
    if (a.circuits->size() > shownCircuits)
        text += line("  and %zu circuits more, all of them in the JSON\n", a.circuits->size() - shownCircuits);
    return text;
}

std::string bonds(const CompoundResult& result, const Aromaticity& a) {
    std::string text =
        "\nbonds: resonance energy in |beta|, topological (E_pi with the bond's resonance integral turned a quarter\n"
        "round in phase, which strikes out every circuit through it, less E_pi) and magnetic (the sum of A_r over\n"
        "the circuits through it); current from the bond's first atom to its second\n"
        "  bond       topological  magnetic   current\n";
    // The bonds of the result and of the aromaticity are matched by position alone. The
    // aromaticity must hold an entry for each bond, in the same order, since nothing here checks
    // the length.
    for (std::size_t b = 0; b < result.bonds.size(); ++b) {
        const BondAromaticity& bond = a.bonds[b];
        std::string atoms = std::to_string(result.bonds[b].first) + "-" + std::to_string(result.bonds[b].second);
        text += line("  %-9s  %11s  %8s  %8s\n", atoms.c_str(), value(bond.topological).c_str(),
                     value(bond.magnetic).c_str(), value(bond.current).c_str());
    }
    // A table cell has room only for a dash, so the reasons follow below the table. They come in
    // the order of these three names, whatever order they were recorded in.
    for (std::string_view name : {TOPOLOGICAL_BOND_RESONANCE_NAME, MAGNETIC_BOND_RESONANCE_NAME, CURRENT_NAME})
        for (const UndefinedIndex& undefined : a.undefined)
            if (undefined.index == name) text += "  " + std::string(name) + ": " + undefined.reason + "\n";
    return text;
}

}  // namespace

// A missing percentage is dropped with its brackets, while the other three show a dash. A full
// line reads "TRE 0.2726 |beta| (3.5276 %), MRE 0.2222 |beta|, susceptibility 1.0000 (benzene 1)".
std::string aromaticitySummary(const Aromaticity& a) {
    return "TRE " + (a.topologicalResonanceEnergy ? value(a.topologicalResonanceEnergy) + " |beta|" : "-") +
           (a.percentTopologicalResonanceEnergy ? " (" + value(a.percentTopologicalResonanceEnergy) + " %)" : "") +
           ", MRE " + (a.magneticResonanceEnergy ? value(a.magneticResonanceEnergy) + " |beta|" : "-") +
           ", susceptibility " + (a.susceptibility ? value(a.susceptibility) + " (benzene 1)" : "-");
}

// Both arguments must belong to the same compound: energies adds the result's pi energy to the
// resonance energy, and bonds walks the two bond lists side by side. The leading line feed leaves
// a blank line after the block before it.
std::string aromaticityReport(const CompoundResult& result, const Aromaticity& aromaticity) {
    return "\naromaticity: " + aromaticitySummary(aromaticity) + "\n" + SIGNS + energies(result, aromaticity) +
           circuits(aromaticity) + bonds(result, aromaticity);
}

}  // namespace pimol
