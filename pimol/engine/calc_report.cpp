/*
 * The calc report, block by block. Every number has four decimals, as pinet
 * prints its own.
 */
#include "pimol/engine/calc_report.h"

#include "pimol/engine/aromaticity_report.h"
#include "pimol/engine/indices_report.h"

#include <cmath>

#include "pimol/engine/occupation.h"
#include "pimol/engine/report_text.h"
#include "pimol/molecule/molecule_text.h"

namespace pimol {

namespace {

// `text` broken at blanks into lines of at most REPORT_WIDTH characters, each ended by a line feed.
std::string wrapped(const std::string& text) {
    // The loop takes a word at a time and keeps the unfinished line in `current`. An empty text
    // still gives one line feed.
    constexpr std::size_t REPORT_WIDTH = 100;
    std::string lines, current;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t blank = text.find(' ', start);
        std::string word = text.substr(start, blank == std::string::npos ? std::string::npos : blank - start);
        // The 1 is the blank that would join the word on: 95 characters and a word of 4 make
        // exactly 100 and stay together, a word of 5 starts a new line. The test for an empty line
        // lets a word longer than the width stand whole on its own line, with no blank line before
        // it.
        if (!current.empty() && current.size() + 1 + word.size() > REPORT_WIDTH) {
            lines += current + "\n";
            current.clear();
        }
        current += (current.empty() ? "" : " ") + word;
        // After the last word the start moves to the end of the text, which ends the loop; the
        // line in progress is then added by the return.
        start = blank == std::string::npos ? text.size() : blank + 1;
    }
    return lines + current + "\n";
}

// "pi system 2 (perpendicular): ", for a molecule of several.
std::string systemName(const MoleculeResult& molecule, std::size_t system) {
    // A molecule with one pi system gets no system name, so its heading goes straight from the
    // molecule to the counts.
    if (molecule.piSystems.size() < 2) return "";
    return piSystemTitle(system, molecule.piSystems[system].label) + ": ";
}

// A charge of 0 is worded apart because %+d would print it as "+0". The occupation rule is wrapped
// on its own, after the first line, which is left at whatever length it has.
std::string heading(const MoleculeResult& molecule, std::size_t system, const CompoundResult& result) {
    return "molecule " + std::to_string(molecule.number) + ", " + namedWithSmiles(molecule.name, molecule.smiles) +
           ": " + systemName(molecule, system) + "pi atoms " +
           std::to_string(result.atoms.size()) + ", pi electrons " + std::to_string(result.electrons) +
           (result.charge == 0 ? ", charge 0" : line(", charge %+d", result.charge)) + "\n" +
           wrapped("occupation: " + occupationRule());
}

// The column widths here repeat those of the heading line above the rows, so a change to one needs
// the same change in the other.
std::string levels(const CompoundResult& result) {
    std::string text =
        "\norbitals: energy x in E = alpha + x |beta| (negative x bonding), electrons held, of them unpaired\n"
        "  orbital  energy x  electrons  unpaired\n";
    for (const OrbitalResult& orbital : result.orbitals)
        text += line("  %7d  %8.4f  %9.4f  %8.4f\n", orbital.number, shown(orbital.energy), orbital.occupation,
                     orbital.unpaired);
    return text;
}

// Both forms are 12 characters wide, so an atom without a free valence keeps the columns after it
// in place.
std::string freeValenceText(const AtomResult& atom) {
    return atom.freeValence ? line("%12.4f", shown(*atom.freeValence)) : line("%12s", "-");
}

// A row is joined from several pieces because the free valence may be a number or a dash, which
// one number format cannot print. The source comes last, where its varying length moves no other
// column.
std::string atoms(const CompoundResult& result) {
    std::string text =
        "\natoms: density = pi electrons on the atom; net charge = electrons given + formal charge - density\n"
        "(units of e, positive where electrons left); free valence = sqrt(3) - the sum of the atom's bond orders,\n"
        "carbon only; spin density = unpaired electrons on the atom; h in alpha_X = alpha + h beta, from the\n"
        "parameter set and line named\n"
        "  atom  element  type  electrons       h   density  net charge  free valence  spin density  parameters\n";
    for (const AtomResult& atom : result.atoms)
        text += line("  %4d  %-7s  %-4s  %9d  %6.3f  %8.4f  %+10.4f  ", atom.number, atom.element.c_str(),
                     atom.type.c_str(), atom.electrons, atom.h, shown(atom.density), shown(atom.netCharge)) +
                freeValenceText(atom) + line("  %12.4f  ", shown(atom.spinDensity)) + describeSource(atom.source) + "\n";
    return text;
}

// The two atom numbers are joined before they are formatted, so that the pair is padded as one
// cell: "1-2" and "10-11" both fill nine characters.
std::string bonds(const CompoundResult& result) {
    std::string text = "\nbonds: k in beta_rs = k beta, from the parameter set and line named; pi bond order p_rs\n"
                       "  bond           k    order  parameters\n";
    for (const BondResult& bond : result.bonds) {
        std::string atoms = std::to_string(bond.first) + "-" + std::to_string(bond.second);
        text += line("  %-9s %6.3f  %7.4f  ", atoms.c_str(), bond.k, shown(bond.order)) + describeSource(bond.source) + "\n";
    }
    return text;
}

// The unpaired electrons are the multiplicity less one, so a triplet, 3, has 2. The sign of the
// energy is printed as the operator and the number without it: -8 with 6 electrons gives "E_pi = 6
// alpha - 8.0000 |beta|". The energy goes through shown once, so that the sign and both printed
// figures agree.
std::string energyAndMultiplicity(double energy, int electrons, int multiplicity) {
    int unpaired = multiplicity - 1;
    double total = shown(energy);
    return line("total pi-electron energy: %.4f (E_pi = %d alpha %c %.4f |beta|)\n", total, electrons,
                total < 0 ? '-' : '+', std::abs(total)) +
           line("multiplicity: %d (%d unpaired electron%s)\n", multiplicity, unpaired, unpaired == 1 ? "" : "s");
}

std::string totals(const CompoundResult& result) {
    return "\n" + energyAndMultiplicity(result.totalPiEnergy, result.electrons, result.multiplicity);
}

// The sums over a molecule's pi systems, after the last of them.
std::string moleculeTotals(const MoleculeResult& molecule) {
    // The sums go through the same wording as a single system's totals, so the two read alike and
    // differ only in the line above them.
    MoleculeTotals sums = totalsOf(molecule);
    return "\nmolecule " + std::to_string(molecule.number) + ", " + molecule.name + ", its " +
           std::to_string(molecule.piSystems.size()) + " pi systems together: pi electrons " +
           std::to_string(sums.electrons) + (sums.charge == 0 ? ", charge 0" : line(", charge %+d", sums.charge)) +
           "\n" + energyAndMultiplicity(sums.totalPiEnergy, sums.electrons, sums.multiplicity);
}

}  // namespace

// Each compound's blocks are put together in a fixed order, with the indices and the aromaticity
// only where they were computed. The blocks after the heading begin with their own line feed, but
// the heading does not, so a blank line is added before every compound except the first.
std::string calcReport(const MoleculeResult& molecule) {
    std::string report;
    for (std::size_t s = 0; s < molecule.piSystems.size(); ++s)
        for (const CompoundResult& result : molecule.piSystems[s].compounds) {
            report += (report.empty() ? "" : "\n") + heading(molecule, s, result) + levels(result) + atoms(result) +
                      bonds(result) + totals(result);
            if (result.indices) report += indicesReport(result, *result.indices);
            if (result.aromaticity) report += aromaticityReport(result, *result.aromaticity);
        }
    // For a single pi system the sums would repeat the totals just printed, so they are left out.
    if (molecule.piSystems.size() > 1) report += moleculeTotals(molecule);
    return report;
}

// The share is the electrons divided by the orbitals, so the level must have at least one orbital.
// One electron in two orbitals reads "1 electron shared equally, 0.5000 in each".
std::string describePartlyFilledLevel(const PartlyFilledLevel& level) {
    return line("the degenerate level at x = %.4f (%d orbitals) is partly filled: "
                              "%g electron%s shared equally, %.4f in each",
                              shown(level.energy), level.orbitals, level.electrons, level.electrons == 1 ? "" : "s",
                              level.electrons / level.orbitals);
}

// The two ways of filling give different occupations for the same level: with 2 electrons in 2
// orbitals, filling in pairs puts both into one orbital, while equal sharing puts 1 in each.
std::string describeSplitLevel(const PartlyFilledLevel& level) {
    return line("pinet fills its orbitals in pairs, which splits the degenerate level at x = %.4f "
                "(%d orbitals, %g electrons); pimol calc shares them equally",
                shown(level.energy), level.orbitals, level.electrons);
}

}  // namespace pimol
