/*
 * From pinet's printed compounds to the results model; the rules are in the
 * header.
 */
#include "pimol/transcript/transcript_results.h"

#include <optional>

#include "pimol/results/levels.h"

namespace pimol {

namespace {

// With one electron and no formal charge, the net charge computed in atomResult equals pinet's
// printed value.
const PiAtomFacts PINET_CARBON{"C", "C", 1, 0, 0, 0};

// The matrix element (row, column) of the compound, 1-based, in the matrix's own
// sign: the parent's connectivity digit negated off the diagonal, else the replacement.
std::optional<double> replaced(const PrintedCompound& compound, int row, int column) {
    // The matrix is symmetric, so a replacement entered as (2, 5) also answers for (5, 2). The
    // first match in the list wins.
    for (const Replacement& replacement : compound.replacements)
        if ((replacement.row == row && replacement.column == column) ||
            (replacement.row == column && replacement.column == row))
            return replacement.value;
    // No replacement here: the caller falls back on the parent's value, 0 on the diagonal and the
    // connectivity digit off it.
    return std::nullopt;
}

// The facts the compound's atoms stand for: the molecule's, or pinet's carbons for the
// parent and for a transcript that knows nothing of its atoms.
std::vector<PiAtomFacts> compoundFacts(const PrintedCompound& compound, const std::vector<PiAtomFacts>& facts,
                                       std::size_t atoms) {
    // The result has exactly `atoms` entries on both paths, which lets compoundResult index it by
    // atom. Facts of another length are treated as unknown.
    if (compound.replacements.empty() || facts.size() != atoms) {
        std::vector<PiAtomFacts> carbons(atoms, PINET_CARBON);
        for (std::size_t r = 0; r < atoms; ++r) {
            // A parent whose atoms are known keeps their input numbers, so its carbons can still
            // be traced to the input. Otherwise element and type are blanked, which marks the atom
            // as unknown while its one electron still counts.
            if (facts.size() == atoms) carbons[r].inputAtom = facts[r].inputAtom;
            else carbons[r].element = carbons[r].type = "";
        }
        return carbons;
    }
    return facts;
}

// `r` counts from 0 as the printed lists do, while atom numbers and replacements count from 1,
// hence the r + 1. The sign of a diagonal replacement is turned to give h: an element of -1.5 is h
// = 1.5. For the net charge, an atom giving one electron with formal charge +1 and printed value
// -0.30 comes to -0.30 + 1 + 1 - 1 = 0.70.
AtomResult atomResult(const PrintedCompound& compound, const PiAtomFacts& facts, int r) {
    double pinetCharge = compound.charges[r];
    double density = compound.bondOrders[r][r];
    // An empty element is an unknown atom, which counts as pinet's carbon and so keeps its free
    // valence.
    bool carbon = facts.element.empty() || facts.element == "C";
    std::optional<double> diagonal = replaced(compound, r + 1, r + 1);
    return {.number = r + 1,
            .inputAtom = facts.inputAtom,
            .element = facts.element,
            .type = facts.type,
            .electrons = facts.electrons,
            .formalCharge = facts.formalCharge,
            .h = diagonal ? -*diagonal : 0.0,
            .source = {},
            .density = density,
            .netCharge = pinetCharge + facts.electrons + facts.formalCharge - 1,
            .freeValence = carbon ? std::optional(compound.freeValences[r]) : std::nullopt,
            .spinDensity = 0,
            .pinetCharge = pinetCharge};
}

// The sigma-bonded pairs of the connectivity, row s of which holds the digits of atoms 1 to s + 1.
std::vector<BondResult> bondResults(const PrintedMolecule& molecule, const PrintedCompound& compound) {
    // Pairs come out ordered by their higher atom, then by the lower: (1, 2), (1, 3), (2, 3). The
    // limit r < s leaves out the diagonal digit that ends each row.
    std::vector<BondResult> bonds;
    for (int s = 0; s < static_cast<int>(molecule.connectivity.size()); ++s)
        for (int r = 0; r < s && r < static_cast<int>(molecule.connectivity[s].size()); ++r) {
            int digit = molecule.connectivity[s][r];
            // The parent's digit alone decides whether there is a bond: a replacement between
            // unbonded atoms adds none, and one that sets a bonded element to 0 removes none.
            if (digit == 0) continue;
            // A replacement holds the matrix's negative sign, so -0.8 gives k = 0.8, while an
            // unreplaced digit 1 is already k = 1.
            std::optional<double> element = replaced(compound, s + 1, r + 1);
            bonds.push_back({.first = r + 1,
                             .second = s + 1,
                             .k = element ? -*element : digit,
                             .order = compound.bondOrders[s][r],
                             .source = {}});
        }
    return bonds;
}

CompoundResult compoundResult(const PrintedMolecule& molecule, const PrintedCompound& compound,
                              const std::vector<PiAtomFacts>& facts) {
    // An unknown count is taken as 0, which leaves the electrons and every occupation at 0.
    const int filled = molecule.filledOrbitals.value_or(0);
    const std::size_t atoms = compound.charges.size();
    // Charge and atoms below both use these facts, not the molecule's own, so they agree on what
    // each atom is.
    std::vector<PiAtomFacts> standing = compoundFacts(compound, facts, atoms);
    CompoundResult result;
    result.pass = compound.pass;
    result.replacements = compound.replacements;
    result.decimals = PRINTED_DECIMALS;
    result.electrons = ELECTRONS_PER_ORBITAL * filled;
    // For a parent the sum adds nothing, even when the molecule's own atoms carry formal charges,
    // because its atoms stand as neutral carbons.
    for (const PiAtomFacts& atom : standing) result.charge += atom.formalCharge;
    result.totalPiEnergy = compound.totalPiEnergy;
    // Orbital 1 is the lowest, so comparing its number with the filled count is enough to set the
    // occupation: with 3 filled, orbitals 1 to 3 are full and the rest empty.
    for (const PrintedOrbital& orbital : compound.orbitals)
        result.orbitals.push_back({.number = orbital.number,
                                   .energy = orbital.energy,
                                   .occupation = orbital.number <= filled ? double(ELECTRONS_PER_ORBITAL) : 0.0,
                                   .unpaired = 0,
                                   .coefficients = orbital.coefficients});
    // Relies on free valences and bond orders covering as many atoms as the charges, whose length
    // sets the loop.
    for (std::size_t r = 0; r < atoms; ++r) result.atoms.push_back(atomResult(compound, standing[r], static_cast<int>(r)));
    result.bonds = bondResults(molecule, compound);
    result.bondOrderMatrix = compound.bondOrders;
    return result;
}

}  // namespace

std::vector<PiAtomFacts> piAtomFacts(const PiSystem& system) {
    std::vector<PiAtomFacts> facts;
    for (const PiAtom& atom : system.atoms)
        facts.push_back({atom.element, atom.type, atom.electrons, atom.formalCharge, atom.h, atom.inputAtom});
    return facts;
}

// Makes one result with a single pi system, numbered as pinet printed it. Merging pi systems and
// renumbering are left to joinedRunResults. A molecule without complete compounds still gives a
// result, with an empty compound list.
MoleculeResult printedMoleculeResult(const PrintedMolecule& molecule, const GivenMolecule& given,
                                     const std::vector<PiAtomFacts>& facts) {
    MoleculeResult result{.number = molecule.number, .name = given.name, .smiles = given.smiles, .piSystems = {}};
    PiSystemResult system{.label = given.label, .connectivity = molecule.connectivity, .compounds = {}};
    for (const PrintedCompound& compound : molecule.compounds) system.compounds.push_back(compoundResult(molecule, compound, facts));
    result.piSystems.push_back(std::move(system));
    return result;
}

std::vector<MoleculeResult> printedRunResults(const PinetResults& run, const std::vector<GivenMolecule>& given,
                                              const std::vector<std::vector<PiAtomFacts>>& facts) {
    // A named empty list lets the choice below bind by reference, so known facts are not copied
    // for each molecule.
    static const std::vector<PiAtomFacts> unknown;
    std::vector<MoleculeResult> molecules;
    for (std::size_t m = 0; m < run.molecules.size(); ++m)
        molecules.push_back(printedMoleculeResult(run.molecules[m], m < given.size() ? given[m] : GivenMolecule{},
                                                  m < facts.size() ? facts[m] : unknown));
    return molecules;
}

// Merges neighbours only: a place that comes back after a different one starts a new result. With
// places 1, 1, 2 the second entry's pi systems are moved into the first, whose name and SMILES
// stand, and the third becomes molecule 2. `printed` must still be in the run's order, one entry
// per pinet molecule, to match `given`.
std::vector<MoleculeResult> joinedRunResults(std::vector<MoleculeResult> printed, const std::vector<GivenMolecule>& given) {
    std::vector<MoleculeResult> molecules;
    int joinedInto = 0;  // the given molecule the last result is, 0 for none
    for (std::size_t m = 0; m < printed.size(); ++m) {
        int molecule = m < given.size() ? given[m].molecule : 0;
        // A nonzero joinedInto is set just before a result is pushed, so back() exists whenever
        // this test holds. Place 0 never joins, even with another 0 before it.
        if (molecule > 0 && molecule == joinedInto) {
            for (PiSystemResult& system : printed[m].piSystems) molecules.back().piSystems.push_back(std::move(system));
            continue;
        }
        // Entries with place 0 keep the number pinet printed.
        if (molecule > 0) printed[m].number = molecule;
        joinedInto = molecule;
        molecules.push_back(std::move(printed[m]));
    }
    return molecules;
}

}  // namespace pimol
