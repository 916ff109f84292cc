// The Kekule reference E_ref against values worked out by hand from the
// two-atom levels (x = -(h_r + h_s)/2 -+ sqrt(((h_r - h_s)/2)^2 + k^2), and
// -h for an atom left single), and against every localised structure
// enumerated on small random pi systems.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

#include "pimol/engine/huckel.h"
#include "pimol/engine/kekule_reference.h"
#include "pimol/molecule/molecule_input.h"

namespace {

constexpr double EXACT = 1e-9;
constexpr double PRINTED = 5e-5;

pimol::PiSystem perceive(const char* smiles, const char* parameters = PARAMETER_TABLE) {
    pimol::ParameterTable table = pimol::readParameterTable(parameters);
    pimol::Molecule molecule = pimol::readSmiles(smiles);
    return pimol::perceivePiSystem(molecule.plain, molecule.name, table);
}

double pairBonding(double hr, double hs, double k) { return -(hr + hs) / 2 - std::sqrt((hr - hs) * (hr - hs) / 4 + k * k); }

struct NamedCase {
    const char* smiles;
    const char* parameters;
    double reference;  // by hand
    std::size_t doubleBonds;
};

TEST(PimolKekuleReference, NamedMoleculesAgainstTheirHandWorkedValues) {
    const double pyridineCN = pairBonding(0.5, 0, 1);  // -0.25 - sqrt(1.0625)
    const NamedCase cases[] = {
        {"C=C", PARAMETER_TABLE, -2, 1},
        {"c1ccccc1", PARAMETER_TABLE, -6, 3},
        // Benzene's radical anion: three C=C, and the seventh electron in an antibonding level at +1.
        {"[CH-]1C=CC=C[CH]1", PARAMETER_TABLE, -5, 3},
        {"c1ccncc1", PARAMETER_TABLE, 2 * pyridineCN - 4, 3},
        // Pyridazine, N-N with k = 1: two C=N and a C=C is lower than N=N with two C=C (-7).
        {"c1ccnnc1", PARAMETER_TABLE, 4 * pyridineCN - 2, 3},
        // Pyrrole: N's lone pair stays at -1.5, below the C=N bond's pair (-0.75 - sqrt(1.2025)).
        {"c1cc[nH]c1", PARAMETER_TABLE, -7, 2},
        // The vinyloxy radical: C=O (2 (-0.5 - sqrt(1.25))) with the third electron on CH2 at 0
        // lies below C=C with O's electron at -1 (-3); here the matching's bound alone (-3.618)
        // does not decide it, and the structures are searched.
        {"C=C[O]", PARAMETER_TABLE, -1 - std::sqrt(5.0), 1},
        // The vinyl radical, a sigma radical: its pi system is ethylene's two electrons.
        {"C=[CH]", PARAMETER_TABLE, -2, 1},
        // Van-Catledge's silabutadiene, k(C-Si) 0.75 beside k(C-C) 1: C=C and Si=C, -2 - 1.5.
        {"C=C[SiH]=C", VAN_CATLEDGE_TABLE, -3.5, 2},
        // The phenylthiyl radical: three C=C (-6), S's own electron at -h = -0.46; S=C with two
        // C=C leaves a carbon's electron at 0 and is higher (-6.144).
        {"[S]c1ccccc1", VAN_CATLEDGE_TABLE, -6.46, 3},
    };
    for (const NamedCase& c : cases) {
        pimol::ReferenceEnergy reference = pimol::localizedReferenceEnergy(perceive(c.smiles, c.parameters));
        ASSERT_TRUE(reference.energy) << c.smiles << ": " << reference.reason;
        EXPECT_NEAR(*reference.energy, c.reference, EXACT) << c.smiles;
        EXPECT_EQ(reference.doubleBonds.size(), c.doubleBonds) << c.smiles;
    }
}

TEST(PimolKekuleReference, DelocalizationEnergiesTheIndicesGaveBeforeHoldUnderTheMatching) {
    // Silabutadiene's roots are those of x^4 - 2.125 x^2 + 0.5625 (a chain of k 1, 0.75, 0.75);
    // the phenylthiyl radical's E_pi is the engine's.
    double squares = std::sqrt(2.125 * 2.125 - 4 * 0.5625);
    double silabutadiene = -2 * (std::sqrt((2.125 + squares) / 2) + std::sqrt((2.125 - squares) / 2));
    EXPECT_NEAR(-3.5 - silabutadiene, 0.307887, 1e-6);
    pimol::PiSystem thiyl = perceive("[S]c1ccccc1", VAN_CATLEDGE_TABLE);
    EXPECT_NEAR(*pimol::localizedReferenceEnergy(thiyl).energy - pimol::computeHuckel(thiyl).totalPiEnergy, 2.53543,
                1e-5);
}

TEST(PimolKekuleReference, AnyKekuleFormOrAromaticSmilesGivesTheSame) {
    const char* naphthalenes[] = {"c1ccc2ccccc2c1", "C1=CC=C2C=CC=CC2=C1", "C1=CC2=CC=CC=C2C=C1",
                                  "C1=CC=CC2=C1C=CC=C2"};
    for (const char* smiles : naphthalenes) EXPECT_NEAR(*pimol::localizedReferenceEnergy(perceive(smiles)).energy, -10, EXACT) << smiles;
    for (const char* smiles : {"[CH-]1C=CC=C[CH]1", "C1=CC=C[CH-][CH]1", "[CH]1C=CC=C[CH-]1"})
        EXPECT_NEAR(*pimol::localizedReferenceEnergy(perceive(smiles)).energy, -5, EXACT) << smiles;
}

TEST(PimolKekuleReference, BuckminsterfullereneHasThirtyDoubleBonds) {
    pimol::PiSystem c60 = perceive(
        "c12c3c4c5c1c1c6c7c2c2c8c3c3c9c4c4c%10c5c5c1c1c6c6c%11c7c2c2c7c8c3c3c8c9c4c4c9c%10c5c5c1c1c6c6c%11"
        "c2c2c7c3c3c8c4c4c9c5c1c1c6c2c3c41");
    ASSERT_EQ(c60.atoms.size(), 60u);
    pimol::ReferenceEnergy reference = pimol::localizedReferenceEnergy(c60);
    EXPECT_EQ(reference.doubleBonds.size(), 30u);
    EXPECT_NEAR(*reference.energy, -60, EXACT);
    EXPECT_NEAR(*reference.energy - pimol::computeHuckel(c60).totalPiEnergy, 33.1616, PRINTED);
}

TEST(PimolKekuleReference, LongChainWithAHeteroatomIsDecidedByTheMatching) {
    // Twenty rings in a para chain, one a pyridine: 2^20 structures, the best one each ring's own.
    std::string chain = "n1ccc(cc1)";
    for (int ring = 1; ring < 20; ++ring) chain += "-c1ccc(cc1)";
    pimol::ReferenceEnergy reference = pimol::localizedReferenceEnergy(perceive(chain.c_str()));
    ASSERT_TRUE(reference.energy) << reference.reason;
    EXPECT_NEAR(*reference.energy, 19 * -6 + 2 * pairBonding(0.5, 0, 1) - 4, EXACT);
}

// === Against every structure, enumerated ===

// E_ref by its definition: every matching, its levels filled by the aufbau rule.
double enumeratedReference(const pimol::PiSystem& system) {
    double best = 0;
    bool found = false;
    std::vector<bool> paired(system.atoms.size(), false);
    std::vector<double> levels;
    std::function<void(std::size_t)> extend = [&](std::size_t next) {
        if (next == system.bonds.size()) {
            std::vector<double> all = levels;
            for (const pimol::PiAtom& atom : system.atoms)
                if (!paired[atom.number - 1]) all.push_back(-atom.h);
            std::sort(all.begin(), all.end());
            double energy = 0;
            int left = system.electrons;
            for (double level : all) {
                int held = std::min(left, 2);
                energy += held * level;
                left -= held;
            }
            if (!found || energy < best) best = energy;
            found = true;
            return;
        }
        extend(next + 1);
        const pimol::PiBond& bond = system.bonds[next];
        if (paired[bond.first - 1] || paired[bond.second - 1]) return;
        double hr = system.atoms[bond.first - 1].h, hs = system.atoms[bond.second - 1].h;
        double bonding = pairBonding(hr, hs, bond.k);
        paired[bond.first - 1] = paired[bond.second - 1] = true;
        levels.push_back(bonding);
        levels.push_back(-hr - hs - bonding);
        extend(next + 1);
        levels.resize(levels.size() - 2);
        paired[bond.first - 1] = paired[bond.second - 1] = false;
    };
    extend(0);
    return best;
}

TEST(PimolKekuleReference, SearchThatOutrunsItsBoundGivesNoReference) {
    // Vinyloxy radicals side by side: each closes its gap only when searched, and their
    // electrons may move between them, so the search's branches multiply.
    // Two on each carbon of a saturated chain, one pi system of separate parts.
    auto radicals = [](int pairs) {
        std::string smiles;
        for (int pair = 0; pair < pairs; ++pair) smiles += "C(C=C[O])(C=C[O])";
        return perceive(smiles.c_str());
    };
    pimol::PiSystem six = radicals(3);
    EXPECT_NEAR(*pimol::localizedReferenceEnergy(six).energy, enumeratedReference(six), EXACT);
    pimol::ReferenceEnergy stopped = pimol::localizedReferenceEnergy(radicals(7), 1e6);
    EXPECT_FALSE(stopped.energy);
    EXPECT_NE(stopped.reason.find("not decided within the search's bound"), std::string::npos) << stopped.reason;
}

// A random pi system: atoms with h from the tables' range, bonds with k from it, and any
// number of electrons the atoms can hold.
pimol::PiSystem randomSystem(std::mt19937& random) {
    const double hs[] = {-1.0, -0.45, 0.0, 0.0, 0.0, 0.5, 1.0, 1.5, 2.0, 2.09};
    const double ks[] = {0.4, 0.66, 0.7, 0.8, 1.0, 1.0, 1.02, 1.26};
    pimol::PiSystem system;
    int atoms = 2 + static_cast<int>(random() % 8);
    for (int r = 1; r <= atoms; ++r) {
        pimol::PiAtom& atom = system.atoms.emplace_back();
        atom.number = r;
        atom.h = hs[random() % std::size(hs)];
    }
    for (int s = 2; s <= atoms; ++s)
        for (int r = 1; r < s; ++r)
            if (r == s - 1 || random() % 4 == 0) {
                pimol::PiBond& bond = system.bonds.emplace_back();
                bond.first = r;
                bond.second = s;
                bond.k = ks[random() % std::size(ks)];
            }
    system.electrons = static_cast<int>(random() % (2 * atoms + 1));
    return system;
}

TEST(PimolKekuleReference, EqualsTheLowestOfEveryStructureOnRandomSystems) {
    std::mt19937 random(29);
    for (int trial = 0; trial < 3000; ++trial) {
        pimol::PiSystem system = randomSystem(random);
        pimol::ReferenceEnergy reference = pimol::localizedReferenceEnergy(system);
        ASSERT_TRUE(reference.energy) << "trial " << trial << ": " << reference.reason;
        ASSERT_NEAR(*reference.energy, enumeratedReference(system), EXACT)
            << "trial " << trial << ": " << system.atoms.size() << " atoms, " << system.electrons << " electrons";
        // The structure given is one of the graph's matchings.
        std::vector<int> seen(system.atoms.size() + 1, 0);
        for (auto [r, s] : reference.doubleBonds) {
            EXPECT_TRUE(std::any_of(system.bonds.begin(), system.bonds.end(),
                                    [&](const pimol::PiBond& bond) { return bond.first == r && bond.second == s; }));
            EXPECT_EQ(++seen[r] + ++seen[s], 2) << "trial " << trial << ": an atom in two double bonds";
        }
    }
}

}  // namespace
