/*
 * A pinet run read into the results model (results/pi_results.h): the one
 * place where pinet's printed values become the quantities every writer
 * reads, with the decimals the report printed them with.
 *
 * pinet prints 1 - q_r for every atom, q_r its pi-electron density: the net
 * pi charge of an atom that gives one electron and has no formal charge. The
 * net pi charge of any atom is its electrons + its formal charge - q_r, so it
 * is pinet's value + electrons + formal charge - 1: aniline's N, which gives
 * two electrons, reads -0.92 in pinet's report and is +0.08 net. pinet's own
 * value stays beside it as the atom's pinet_charge. The free valence's
 * reference 1.732 is carbon's, so it is kept for carbon alone.
 *
 * What a run knows of its molecules' pi atoms beyond the transcript (their
 * elements, types, electrons, charges) comes with them; a bare transcript
 * knows none of it, and each atom then counts as pinet's carbon, giving one
 * electron. A compound without replacements is the all-carbon parent, whose
 * atoms are all carbons. Its h and k are the compound's own: 0 and the
 * connectivity digit, or the replaced element.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pimol/molecule/pi_system.h"
#include "pimol/results/pi_results.h"
#include "pimol/transcript/transcript.h"

namespace pimol {

struct PiAtomFacts {
    std::string element;   // element symbol
    std::string type;      // parameter type ("C" for carbon)
    int electrons = 0;     // pi electrons the atom gives
    int formalCharge = 0;
    double h = 0;          // its Coulomb parameter: alpha_X = alpha + h beta
    int inputAtom = 0;     // its number in the input molecule (SMILES order, MOL atom block), from 1
};

// The facts of a perceived pi system's atoms, atom 1 first.
std::vector<PiAtomFacts> piAtomFacts(const PiSystem& system);

// What a run knows of a molecule it gave pinet: its name and its SMILES (molecule_input.h),
// and, where pinet took each of the molecule's pi systems as a molecule of its own, the pi
// system's label and the molecule's place; all empty for a bare transcript.
struct GivenMolecule {
    std::string name;
    std::string smiles;
    std::string label;  // the pi system's (pi_system.h), empty for the only one
    int molecule = 0;   // the molecule's place among the run's, from 1; 0: its own molecule
};

// One molecule of a pinet run; `given` as the run was given it, `facts` its pi atoms' when the
// run knows them, else empty.
MoleculeResult printedMoleculeResult(const PrintedMolecule& molecule, const GivenMolecule& given,
                                     const std::vector<PiAtomFacts>& facts);

// Every molecule of a pinet run: `given[m]` and `facts[m]`, where there are any, molecule m's.
std::vector<MoleculeResult> printedRunResults(const PinetResults& run, const std::vector<GivenMolecule>& given = {},
                                              const std::vector<std::vector<PiAtomFacts>>& facts = {});

// A run's results with the pinet molecules that are pi systems of one given molecule (`given`,
// in the run's order) joined into that molecule, numbered by its place.
std::vector<MoleculeResult> joinedRunResults(std::vector<MoleculeResult> printed, const std::vector<GivenMolecule>& given);

}  // namespace pimol
