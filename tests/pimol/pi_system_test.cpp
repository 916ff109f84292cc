// Which atoms make the pi system, how many electrons each gives and which type of
// the shipped table it takes, for the kinds of atom the perception has to tell apart.
#include <gtest/gtest.h>

#include <tuple>

#include "pimol/common/refusal.h"
#include "pimol/dialogue/dialogue.h"
#include "pimol/engine/huckel.h"
#include "pimol/molecule/molecule_input.h"
#include "pimol/molecule/pi_system.h"

namespace {

struct PerceptionCase {
    const char* smiles;
    const char* atoms;  // each pi atom's type, in pinet's numbering
    int electrons;
};

std::string typesOf(const pimol::PiSystem& system) {
    std::string types;
    for (const pimol::PiAtom& atom : system.atoms) types += (types.empty() ? "" : " ") + atom.type;
    return types;
}

TEST(PimolPiSystem, TakesTheAtomsThatBringAnOrbital) {
    const PerceptionCase cases[] = {
        {"CC=CC", "C C", 2},                  // an isolated double bond, methyls left out
        {"CC(=O)N", "C O1 N2", 4},            // amide: carbonyl O and the lone pair of N
        {"N#Cc1ccccc1", "N1 C C C C C C C", 8},  // a triple bond is one pi bond
        {"[NH3+]c1ccccc1", "C C C C C C", 6},  // anilinium N has no lone pair left
        {"COC=C", "O2 C C", 4},               // ether O beside a double bond
        {"C=C[CH2+]", "C C C", 2},            // allyl cation: the empty orbital of C+
        {"C=C[CH2-]", "C C C", 4},            // allyl anion: the lone pair of C-
        {"CB(C)c1ccccc1", "B C C C C C C", 6},  // boron's empty orbital
        {"B1NBNBN1", "B N2 B N2 B N2", 6},      // borazine: B's empty orbitals beside N's lone pairs
        {"CB(OC)OC", "B O2 O2", 4},             // a borate's B-O pi bonds
        {"c1cc[o+]cc1", "C C C O+ C C", 6},   // pyrylium
        {"Brc1ccccc1", "Br C C C C C C", 8},  // a halogen on a ring
        // Multiple bonds side by side that are not cumulated: one planar pi system each.
        {"C=CC=C", "C C C C", 4},               // conjugated, not cumulated
        {"C#CC=C", "C C C C", 4},               // a triple bond beside a double bond
        {"N#CC#N", "N1 C C N1", 4},             // two triple bonds
        {"O=c1ccc(=O)cc1", "O1 C C C C O1 C C", 8},  // a double bond on an aromatic atom
    };
    pimol::ParameterTable table = pimol::readParameterTable(PARAMETER_TABLE);
    for (const PerceptionCase& molecule : cases) {
        pimol::Molecule read = pimol::readSmiles(molecule.smiles);
        pimol::PiSystem system = pimol::perceivePiSystem(read.plain, read.name, table);
        EXPECT_EQ(typesOf(system), molecule.atoms) << molecule.smiles;
        EXPECT_EQ(system.electrons, molecule.electrons) << molecule.smiles;
    }
}

// The shipped table's one heteroatom pair, "pair N O 0.7", is found whichever of
// the two atoms comes first in the molecule (and so in pinet's numbering).
TEST(PimolPiSystem, FindsTheHeteroatomPairInEitherAtomOrder) {
    constexpr double NITROGEN_OXYGEN_K = 0.7;
    pimol::ParameterTable table = pimol::readParameterTable(PARAMETER_TABLE);
    for (const char* smiles : {"c1cnoc1", "o1nccc1", "c1ccccc1N=O", "O=Nc1ccccc1"}) {
        pimol::Molecule read = pimol::readSmiles(smiles);
        pimol::PiSystem system = pimol::perceivePiSystem(read.plain, read.name, table);
        const pimol::PiBond* nitrogenOxygen = nullptr;
        for (const pimol::PiBond& bond : system.bonds) {
            std::string pair = system.atoms[bond.first - 1].element + system.atoms[bond.second - 1].element;
            if (pair == "NO" || pair == "ON") nitrogenOxygen = &bond;
        }
        ASSERT_NE(nitrogenOxygen, nullptr) << smiles;
        EXPECT_DOUBLE_EQ(nitrogenOxygen->k, NITROGEN_OXYGEN_K) << smiles;
    }
}

}  // namespace

namespace {

// The dialogue keeps pinet's limits (20 atoms, closed shells); calc takes open shells
// and any size up to its own bound. Perception itself takes them all. Each bound is met
// at its size and one atom past it, the odd atom a closed shell's CH2+.
TEST(PimolPiSystem, EachCalculationTakesWhatItCan) {
    auto polyene = [](int atoms) {
        std::string text;
        for (int i = 0; i < atoms / 2; ++i) text += "C=C";
        return atoms % 2 == 0 ? text : text + "[CH2+]";
    };
    const int pinetBound = pimol::MAX_PI_ATOMS, calcBound = pimol::MAX_CALC_PI_ATOMS;
    const struct {
        std::string smiles;
        bool dialogue;
        bool calc;
    } cases[] = {
        {"C=C[CH2]", false, true},   // the allyl radical: 3 electrons
        {"c1ccccc1", true, true},
        {polyene(pinetBound), true, true},
        {polyene(pinetBound + 1), false, true},
        {polyene(calcBound), false, true},
        {polyene(calcBound + 1), false, false},
    };
    pimol::ParameterTable table = pimol::readParameterTable(PARAMETER_TABLE);
    for (const auto& c : cases) {
        pimol::Molecule read = pimol::readSmiles(c.smiles);
        pimol::PiSystem system = pimol::perceivePiSystem(read.plain, read.name, table);
        for (auto [admit, taken, calculation] : {std::tuple{&pimol::refuseBeyondPinet, c.dialogue, "dialogue"},
                                                 std::tuple{&pimol::refuseBeyondCalc, c.calc, "calc"}}) {
            bool admitted = true;
            try {
                admit(system);
            } catch (const pimol::Refusal&) {
                admitted = false;
            }
            EXPECT_EQ(admitted, taken) << c.smiles.substr(0, 20) << " (" << system.atoms.size() << " pi atoms) "
                                       << calculation;
        }
    }
}

}  // namespace
