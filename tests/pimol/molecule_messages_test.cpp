// What a chemist reads when a molecule cannot be computed: RDKit's reasons told
// with the molecule's atom numbers from 1 and their elements, a SMILES's syntax
// fault named, metals kept out of the pi system, and a missing parameter with
// what the user can do about it.
#include <gtest/gtest.h>

#include "pimol/common/refusal.h"
#include "pimol/molecule/molecule_input.h"
#include "pimol/molecule/pi_system.h"

namespace {

// One molecule that must be refused. The SMILES serves twice, as the input and as the subject the
// refusal must carry.
struct MessageCase {
    const char* smiles;
    const char* reason;  // the refusal's reason, whole
};

// The reason `smiles` is refused, read or perceived with Streitwieser's set; empty when it is not.
std::string refusalOf(const char* smiles) {
    // Static, so that the table is read once for all the cases. The set is named here because the
    // messages about missing parameters quote it, both as the set searched and in the --parameters
    // advice.
    static const pimol::ParameterTable table = pimol::readParameterTable(PARAMETER_TABLE, "streitwieser");
    try {
        pimol::Molecule molecule = pimol::readSmiles(smiles);
        // The pi system itself is dropped: the call is here for its refusals. Syntax faults
        // already stop the reading above, while a missing parameter can only appear at this step,
        // where the table is consulted. Only a Refusal is caught; another kind of exception leaves
        // the function and fails the test.
        pimol::perceivePiSystem(molecule.plain, molecule.name, table);
    } catch (const pimol::Refusal& refusal) {
        // Whichever step refuses, the subject must be the SMILES as typed. The check does not stop
        // the function, so the reason is still returned and compared.
        EXPECT_EQ(refusal.subject, smiles);
        return refusal.reason;
    }
    // No case expects an empty reason, so a molecule accepted by mistake fails its comparison.
    return "";
}

// Each reason is compared whole, so rewording a message, even its punctuation or the guide's
// section number, means changing its case here too. The cases run from RDKit's chemistry faults
// through the syntax of the string to the pi system, where metals, missing parameters and
// impossible electron counts are refused.
TEST(PimolMoleculeMessages, TellWhatIsWrongInTheMoleculesOwnTerms) {
    // Positions count from 1, but of three kinds. Characters count along the string: in
    // "C1CC%(1)=C(" the %(1) closes ring 1, so the only fault left is the branch at character 11.
    // Atoms count along the molecule: Ti is atom 2. Pi atoms skip the saturated ones: in
    // "CC(=O)[O-]" the charged O is the fourth atom but pi atom 3, and in "CS(=O)c1ccccc1" the S
    // is the second atom but pi atom 1. That S has 6 outer electrons and three sigma bonds, which
    // leaves the 3 its message tells of.
    const MessageCase cases[] = {
        {"c1cccc1", "atoms 1-5 (C) cannot be given alternating single and double bonds: check the aromatic ring"},
        {"c1ccnc1", "atoms 1-5 (C, N) cannot be given alternating single and double bonds: check the aromatic ring "
                    "(an aromatic N that carries a hydrogen, as in pyrrole, is written [nH])"},
        {"CN(C)(C)(C)C", "atom 2 (N) has valence 5 from its bonds and hydrogens, more than N with charge 0 takes: "
                         "check its charge and its hydrogens"},
        {"Cc", "atom 2 (C) is written aromatic (in lower case) but is in no aromatic ring: write it in upper case"},
        {"C1=CC", "not a SMILES string that can be parsed: ring bond 1, opened at character 2, is never closed"},
        {"C%12=CC", "not a SMILES string that can be parsed: ring bond %12, opened at character 2, is never closed"},
        {"C(=C", "not a SMILES string that can be parsed: the branch opened at character 2 is never closed"},
        {"C=C)C", "not a SMILES string that can be parsed: character 4 closes a branch that was never opened"},
        {"C=[C", "not a SMILES string that can be parsed: the bracket atom opened at character 3 is never closed"},
        {"C[Xx]=C", "not a SMILES string that can be parsed: [Xx] at character 2: Xx is no element's symbol"},
        // The faults of a SMILES's tokens, one each: bonds, branches, dots, bare atoms, stray characters.
        {"C==C", "not a SMILES string that can be parsed: character 3: a bond (=) follows another bond"},
        {"C=C=", "not a SMILES string that can be parsed: the bond at character 4 has no atom after it"},
        {"C=C(=)C", "not a SMILES string that can be parsed: the bond at character 5 has no atom after it"},
        {"(C)C=C", "not a SMILES string that can be parsed: the branch opened at character 1 has no atom before it"},
        {"C=C()C", "not a SMILES string that can be parsed: the branch opened at character 4 is empty"},
        {"C=C..C", "not a SMILES string that can be parsed: the dot at character 5 parts no two molecules"},
        {"C=CSe", "not a SMILES string that can be parsed: character 4: Se is written in brackets in SMILES, [Se]"},
        {"C=CX", "not a SMILES string that can be parsed: character 4, X, is no atom SMILES writes outside brackets, "
                 "where B, C, N, O, P, S, F, Cl, Br, I and the aromatic b, c, n, o, p, s stand alone: write any other "
                 "element in brackets ([Si], [Se])"},
        {"CH2=CH2", "not a SMILES string that can be parsed: character 2, H, is a hydrogen outside brackets: write it "
                    "in the atom's brackets ([CH4]) or leave it implicit"},
        {"C%1=C", "not a SMILES string that can be parsed: character 2, %, opens no ring bond: % is followed by two "
                  "digits, %10 to %99"},
        {"C=C>C", "not a SMILES string that can be parsed: character 4, >, has no use in a SMILES"},
        // RDKit's ring bonds past 99, %(N), close the ring of the same number.
        {"C%(100)C=C", "not a SMILES string that can be parsed: ring bond %(100), opened at character 2, is never closed"},
        {"C1CC%(1)=C(", "not a SMILES string that can be parsed: the branch opened at character 11 is never closed"},
        {"c1ccc[sb]c1", "not a SMILES string that can be parsed: [sb] at character 6: SMILES writes Sb in capitals "
                        "only (the aromatic lower case is for b, c, n, o, p, s, se, as, te and si): write [Sb], its "
                        "ring in a Kekule form"},
        {"C=[Ti](Cl)Cl", "Ti (atom 2): a metal atom in a double bond, not part of a pi system pimol computes"},
        {"C=C[Se]C", "pi atom 3 (Se, charge 0, 2 pi electrons) has no parameters in streitwieser; no shipped "
                     "parameter set has them; give them in a table of your own, mine.tsv, with the tab-separated "
                     "row \"atom Se Se 0 2 H K DESCRIPTION\" (H and K your values, in |beta|), listed before the "
                     "sets: --parameters mine.tsv,streitwieser (guide, section 6.4)"},
        {"CC(=O)[O-]", "pi atom 3 (O, charge -1, 2 pi electrons) has no parameters in streitwieser; no published "
                       "set gives O- (a phenolate, a carboxylate, or the O of a nitro group or N-oxide, read "
                       "with separated charges however it is written); give them in a table of your own, mine.tsv, with the tab-separated "
                       "row \"atom O- O -1 2 H K DESCRIPTION\" (H and K your values, in |beta|), listed before the "
                       "sets: --parameters mine.tsv,streitwieser (guide, section 6.4)"},
        // A phenylselanyl radical's one electron, counted in the singular.
        {"[Se]c1ccccc1", "pi atom 1 (Se, charge 0, 1 pi electron) has no parameters in streitwieser; no shipped "
                         "parameter set has them; give them in a table of your own, mine.tsv, with the "
                         "tab-separated row \"atom Se Se 0 1 H K DESCRIPTION\" (H and K your values, in |beta|), "
                         "listed before the sets: --parameters mine.tsv,streitwieser (guide, section 6.4)"},
        // No count below zero or past two: what is too many or too few is said in words.
        {"C=C[Si]", "pi atom 3 (Si, charge 0): its bonds, charge and unpaired electrons take 1 electron more than "
                    "its valence shell has, none left for its p orbital: pimol cannot place this atom's electrons "
                    "(more than one unpaired electron, as in an atom written in brackets without its hydrogens, or "
                    "an empty orbital in the plane)"},
        {"CS(=O)c1ccccc1", "pi atom 1 (S, charge 0): its bonds, charge and unpaired electrons leave 3 electrons for "
                           "its p orbital, which holds at most 2: pimol cannot place this atom's electrons (a "
                           "hypervalent S, I or Xe, as in a sulfoxide or an iodonium ring)"},
    };
    // The SMILES is printed with a failure, since the reason alone may not tell which case it
    // belongs to. The comparison does not stop the loop, so one run shows every message that
    // changed.
    for (const MessageCase& c : cases) EXPECT_EQ(refusalOf(c.smiles), c.reason) << c.smiles;
}

// The counterpart of the Ti case above: a metal held by single bonds is no ground for refusal, so
// perception must return a system and put its remark in the warnings.
TEST(PimolMoleculeMessages, LeavesAMetalOutOfThePiSystemWithANote) {
    // Phenylmercury chloride: the ring alone, Hg as a saturated substituent would be.
    pimol::ParameterTable table = pimol::readParameterTable(PARAMETER_TABLE);
    // The six ring carbons come first in the string, which makes Hg atom 7 in the warning.
    pimol::Molecule molecule = pimol::readSmiles("c1ccccc1[Hg]Cl");
    pimol::PiSystem system = pimol::perceivePiSystem(molecule.plain, molecule.name, table);
    // Six atoms with six electrons, one from each carbon: neither Hg nor Cl has joined the ring's
    // system or given it electrons.
    EXPECT_EQ(system.atoms.size(), 6u);
    EXPECT_EQ(system.electrons, 6);
    // The whole list is compared, so this must be the only warning: a second one, about the
    // chlorine for instance, would fail the test as surely as a missing one.
    EXPECT_EQ(system.warnings, std::vector<std::string>{"Hg (atom 7): a metal atom, not part of a pi system pimol "
                                                        "computes: left out, as a saturated atom is"});
}

}  // namespace
