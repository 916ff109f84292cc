// pimol's own Hueckel engine against values worked out independently: closed
// forms (allyl, cyclobutadiene, C5H5+), Hueckel's published totals (benzyl,
// coronene, C60) and the pyrrole charge, and the occupation and basis rules
// on their own.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "pimol/common/refusal.h"
#include "pimol/engine/huckel.h"
#include "pimol/engine/linear_algebra.h"
#include "pimol/engine/occupation.h"
#include "pimol/molecule/molecule_input.h"

namespace {

constexpr double PRINTED = 5e-5;  // the four decimals the values are known to
constexpr double EXACT = 1e-10;

constexpr const char* C60 =
    "c12c3c4c5c1c1c6c7c2c2c8c3c3c9c4c4c%10c5c5c1c1c6c6c%11c7c2c2c7c8c3c3c8c9c4c4c9c%10c5c5c1c1c6c6c%11c2c2c7c3c3c8c4c4"
    "c9c5c1c1c6c2c3c41";

pimol::PiSystem perceive(const char* smiles, const char* parameters = PARAMETER_TABLE) {
    pimol::ParameterTable table = pimol::readParameterTable(parameters);
    pimol::Molecule molecule = pimol::readSmiles(smiles);
    return pimol::perceivePiSystem(molecule.plain, molecule.name, table);
}

pimol::CompoundResult calc(const char* smiles, const char* parameters = PARAMETER_TABLE) {
    return pimol::computeHuckel(perceive(smiles, parameters));
}

double netChargeSum(const pimol::CompoundResult& result) {
    double sum = 0.0;
    for (const pimol::AtomResult& atom : result.atoms) sum += atom.netCharge;
    return sum;
}

double occupiedSum(const pimol::CompoundResult& result) {
    double sum = 0.0;
    for (const pimol::OrbitalResult& orbital : result.orbitals) sum += orbital.occupation;
    return sum;
}

TEST(PimolHuckel, BenzylRadicalHasItsSpinOnTheMethyleneOrthoAndPara) {
    pimol::CompoundResult benzyl = calc("[CH2]c1ccccc1");  // 1 CH2, 2 ipso, 3 ortho, 4 meta, 5 para, 6 meta, 7 ortho
    EXPECT_NEAR(benzyl.totalPiEnergy, -8.7206, PRINTED);
    EXPECT_EQ(benzyl.multiplicity, 2);
    EXPECT_TRUE(benzyl.partlyFilledLevels.empty());  // the singly filled orbital is not degenerate
    const double spin[] = {4.0 / 7, 0, 1.0 / 7, 0, 1.0 / 7, 0, 1.0 / 7};
    for (int r = 0; r < 7; ++r) {
        EXPECT_NEAR(benzyl.atoms[r].spinDensity, spin[r], EXACT) << "atom " << r + 1;
        EXPECT_NEAR(benzyl.atoms[r].netCharge, 0.0, EXACT) << "atom " << r + 1;  // alternant: q = 1 throughout
    }
}

TEST(PimolHuckel, AllylRadicalMatchesItsClosedForm) {
    // Roots -sqrt2, 0, sqrt2; the nonbonding orbital (1, 0, -1)/sqrt2 holds the odd electron.
    pimol::CompoundResult allyl = calc("C=C[CH2]");
    ASSERT_EQ(allyl.orbitals.size(), 3u);
    EXPECT_NEAR(allyl.orbitals[0].energy, -std::numbers::sqrt2, EXACT);
    EXPECT_NEAR(allyl.orbitals[1].energy, 0.0, EXACT);
    EXPECT_DOUBLE_EQ(allyl.orbitals[1].occupation, 1.0);
    EXPECT_NEAR(allyl.totalPiEnergy, -2 * std::numbers::sqrt2, EXACT);
    EXPECT_EQ(allyl.multiplicity, 2);
    const double spin[] = {0.5, 0.0, 0.5};
    for (int r = 0; r < 3; ++r) EXPECT_NEAR(allyl.atoms[r].spinDensity, spin[r], EXACT) << "atom " << r + 1;
    for (const pimol::BondResult& bond : allyl.bonds) EXPECT_NEAR(bond.order, 1 / std::numbers::sqrt2, EXACT);
    // F = sqrt3 - 1/sqrt2 at the ends, sqrt3 - sqrt2 in the middle.
    EXPECT_NEAR(*allyl.atoms[0].freeValence, std::numbers::sqrt3 - 1 / std::numbers::sqrt2, EXACT);
    EXPECT_NEAR(*allyl.atoms[1].freeValence, std::numbers::sqrt3 - std::numbers::sqrt2, EXACT);
}

TEST(PimolHuckel, TrimethylenemethanesCentreHasNoFreeValenceLeft) {
    // The bonding orbital (sqrt3 root) is (1/sqrt2 at the centre, 1/sqrt6 at each CH2); the two
    // nonbonding ones have no centre coefficient: each bond's order is 2/sqrt12 = 1/sqrt3, so the
    // centre's three sum to sqrt3 (F = 0, never below) and each CH2 keeps sqrt3 - 1/sqrt3.
    pimol::CompoundResult tmm = calc("C=C([CH2])[CH2]");
    ASSERT_EQ(tmm.atoms.size(), 4u);
    for (const pimol::BondResult& bond : tmm.bonds) EXPECT_NEAR(bond.order, 1 / std::numbers::sqrt3, EXACT);
    EXPECT_EQ(*tmm.atoms[1].freeValence, 0.0);
    for (int r : {0, 2, 3}) EXPECT_NEAR(*tmm.atoms[r].freeValence, 2 / std::numbers::sqrt3, EXACT) << "atom " << r + 1;
}

TEST(PimolHuckel, CyclobutadieneIsATripletWithEvenCharges) {
    // Roots -2, 0, 0, 2: the nonbonding pair shares two electrons, one each, unpaired (Hund).
    pimol::CompoundResult cyclobutadiene = calc("C1=CC=C1");
    EXPECT_EQ(cyclobutadiene.multiplicity, 3);
    EXPECT_NEAR(cyclobutadiene.totalPiEnergy, -4.0, EXACT);
    for (const pimol::AtomResult& atom : cyclobutadiene.atoms) {
        EXPECT_NEAR(atom.netCharge, 0.0, EXACT) << "atom " << atom.number;
        EXPECT_NEAR(atom.spinDensity, 0.5, EXACT) << "atom " << atom.number;
    }
    for (const pimol::BondResult& bond : cyclobutadiene.bonds) EXPECT_NEAR(bond.order, 0.5, EXACT);
    ASSERT_EQ(cyclobutadiene.partlyFilledLevels.size(), 1u);
    EXPECT_NEAR(cyclobutadiene.partlyFilledLevels[0].energy, 0.0, EXACT);
    EXPECT_EQ(cyclobutadiene.partlyFilledLevels[0].orbitals, 2);
    EXPECT_DOUBLE_EQ(cyclobutadiene.partlyFilledLevels[0].electrons, 2.0);
}

TEST(PimolHuckel, NetChargesSumToTheChargeOfIonsAndHeteroatoms) {
    struct ChargeCase {
        const char* smiles;
        int charge;
    };
    const ChargeCase cases[] = {
        {"[CH+]1C=CC=C1", 1},    // C5H5+
        {"[CH-]1C=CC=CC=C1", -1},  // C7H7-
        {"c1cc[nH+]cc1", 1},     // pyridinium: N+ gives one electron
        {"c1cc[o+]cc1", 1},      // pyrylium
        {"c1cc[nH]c1", 0},       // pyrrole
        {"Nc1ccccc1", 0},        // aniline
        {"O=Cc1ccccc1", 0},      // benzaldehyde
        {"C=C[CH2+]", 1},        // allyl cation
    };
    for (const ChargeCase& molecule : cases) {
        pimol::CompoundResult result = calc(molecule.smiles);
        EXPECT_EQ(result.charge, molecule.charge) << molecule.smiles;
        EXPECT_NEAR(netChargeSum(result), molecule.charge, EXACT) << molecule.smiles;
        EXPECT_NEAR(occupiedSum(result), result.electrons, EXACT) << molecule.smiles;
    }
}

TEST(PimolHuckel, CyclopentadienylCationSpreadsItsChargeEvenly) {
    // Roots -2, then a pair at -2 cos(2 pi/5) = -0.618 that holds the other two electrons.
    pimol::CompoundResult cation = calc("[CH+]1C=CC=C1");
    for (const pimol::AtomResult& atom : cation.atoms) EXPECT_NEAR(atom.netCharge, 0.2, EXACT) << atom.number;
    EXPECT_NEAR(cation.totalPiEnergy, -4 - 4 * std::cos(2 * std::numbers::pi / 5), EXACT);
    EXPECT_EQ(cation.multiplicity, 3);
}

TEST(PimolHuckel, PyrroleNitrogenGivesUpAQuarterOfItsPair) {
    pimol::CompoundResult pyrrole = calc("c1cc[nH]c1");
    EXPECT_EQ(pyrrole.atoms[3].element, "N");
    EXPECT_NEAR(pyrrole.atoms[3].netCharge, 0.2804, PRINTED);
    EXPECT_FALSE(pyrrole.atoms[3].freeValence.has_value());  // the sqrt(3) reference is carbon's
    EXPECT_TRUE(pyrrole.atoms[0].freeValence.has_value());
}

TEST(PimolHuckel, ThiopheneWithVanCatledgesSulfur) {
    pimol::CompoundResult thiophene = calc("c1ccsc1", VAN_CATLEDGE_TABLE);  // S2: h 1.11, C-S k 0.69
    EXPECT_NEAR(thiophene.totalPiEnergy, -7.3898, PRINTED);
    EXPECT_EQ(thiophene.atoms[3].type, "S2");
    EXPECT_NEAR(netChargeSum(thiophene), 0.0, EXACT);
}

TEST(PimolHuckel, ComputesSystemsPastPinetsTwentyAtoms) {
    pimol::CompoundResult coronene = calc("c1cc2ccc3ccc4ccc5ccc6ccc1c1c2c3c4c5c61");
    EXPECT_EQ(coronene.atoms.size(), 24u);
    EXPECT_NEAR(coronene.totalPiEnergy, -34.5718, PRINTED);

    pimol::CompoundResult c60 = calc(C60);
    ASSERT_EQ(c60.atoms.size(), 60u);
    EXPECT_NEAR(c60.totalPiEnergy, -93.1616, PRINTED);
    EXPECT_NEAR(c60.orbitals[29].energy, -0.6180, PRINTED);  // HOMO, the top of a fivefold level
    EXPECT_NEAR(c60.orbitals[30].energy, 0.1386, PRINTED);   // LUMO
    EXPECT_EQ(c60.multiplicity, 1);
}

// A value that is not finite, whichever way it came in, is refused before any solver sees it:
// it would make every energy NaN. Pyridine's N is atom 4, its bonds 3-4 and 4-5.
TEST(PimolHuckel, RefusesAMatrixWithAValueThatIsNotFinite) {
    struct Case {
        const char* name;
        void (*spoil)(pimol::PiSystem&);
        const char* reason;
    };
    const Case cases[] = {
        {"an h of NaN", [](pimol::PiSystem& s) { s.atoms[3].h = std::nan(""); }, "the h of pi atom 4 is not a finite"},
        {"an h of -inf", [](pimol::PiSystem& s) { s.atoms[3].h = -HUGE_VAL; }, "the h of pi atom 4 is not a finite"},
        {"a k of inf", [](pimol::PiSystem& s) { s.bonds[0].k = HUGE_VAL; }, "the k of the bond of pi atoms"},
    };
    for (const Case& c : cases) {
        pimol::PiSystem pyridine = perceive("c1ccncc1");
        c.spoil(pyridine);
        for (bool vectors : {true, false}) {
            try {
                if (vectors) pimol::computeHuckel(pyridine);
                else pimol::orbitalEnergies(pyridine);
                ADD_FAILURE() << c.name << ": computed";
            } catch (const pimol::Refusal& refusal) {
                EXPECT_NE(refusal.reason.find(c.reason), std::string::npos) << c.name << ": " << refusal.reason;
            }
        }
    }
}

TEST(PimolHuckelOccupation, FillsByAufbauAndSharesAPartlyFilledLevel) {
    const std::vector<double> energies = {-2.0, -1.0, -1.0 + 4e-7, -1.0 + 8e-7, 1.0};  // neighbours within 1e-6
    std::vector<pimol::EnergyLevel> levels = pimol::levelsOf(energies, pimol::DEGENERACY_TOLERANCE);
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[1].first, 1);
    EXPECT_EQ(levels[1].size, 3);

    struct FillCase {
        int electrons;
        double shared;    // in each orbital of the threefold level
        double unpaired;  // of those, per orbital
        int multiplicity;
    };
    const FillCase cases[] = {{2, 0, 0, 1}, {3, 1.0 / 3, 1.0 / 3, 2}, {4, 2.0 / 3, 2.0 / 3, 3},
                              {5, 1, 1, 4}, {6, 4.0 / 3, 2.0 / 3, 3}, {8, 2, 0, 1}};
    for (const FillCase& fill : cases) {
        pimol::Occupation occupation = pimol::occupy(levels, fill.electrons);
        EXPECT_DOUBLE_EQ(occupation.electrons[0], 2.0) << fill.electrons;
        for (int i = 1; i <= 3; ++i) {
            EXPECT_DOUBLE_EQ(occupation.electrons[i], fill.shared) << fill.electrons;
            EXPECT_DOUBLE_EQ(occupation.unpaired[i], fill.unpaired) << fill.electrons;
        }
        EXPECT_DOUBLE_EQ(occupation.electrons[4], 0.0) << fill.electrons;
        bool partly = fill.electrons > 2 && fill.electrons < 8;
        EXPECT_EQ(occupation.partlyFilled.size(), partly ? 1u : 0u) << fill.electrons;
    }

    // C60's LUMO, orbitals 31 to 33 at x = 0.1386, is such a threefold level: its anions C60^n-
    // fill it as the cases fill theirs, and the calculation gives their multiplicities.
    pimol::PiSystem fullerene = perceive(C60);
    for (const FillCase& fill : cases) {
        fullerene.electrons = 60 + fill.electrons - 2;
        pimol::CompoundResult anion = pimol::computeHuckel(fullerene);
        for (int i = 30; i <= 32; ++i) {
            EXPECT_NEAR(anion.orbitals[i].occupation, fill.shared, EXACT) << fullerene.electrons;
            EXPECT_NEAR(anion.orbitals[i].unpaired, fill.unpaired, EXACT) << fullerene.electrons;
        }
        EXPECT_EQ(anion.multiplicity, fill.multiplicity) << fullerene.electrons;
    }
}

// The report needs the occupied orbitals' coefficients alone; asked for those, the engine
// gives the same results as with every orbital's, on either solver (C60 and its anions take
// LAPACK's, the smaller ones Eigen's), a partly filled level among the occupied.
TEST(PimolHuckel, TheOccupiedOrbitalsAloneGiveTheSameResults) {
    struct OccupiedCase {
        const char* smiles;
        int extraElectrons;  // beyond the neutral molecule's
    };
    const OccupiedCase cases[] = {{"c1ccccc1", 0}, {"[CH2]c1ccccc1", 0}, {"C1=CC=C1", 0}, {"c1ccncc1", 0},
                                  {C60, 0},        {C60, 1},             {C60, 3}};
    for (const OccupiedCase& molecule : cases) {
        pimol::PiSystem system = perceive(molecule.smiles);
        system.electrons += molecule.extraElectrons;
        std::string name = std::string(molecule.smiles).substr(0, 12) + " +" + std::to_string(molecule.extraElectrons);
        pimol::CompoundResult all = pimol::computeHuckel(system);
        pimol::CompoundResult occupied = pimol::computeHuckel(system, pimol::Coefficients::occupied);
        ASSERT_EQ(occupied.orbitals.size(), all.orbitals.size()) << name;
        for (std::size_t i = 0; i < all.orbitals.size(); ++i) {
            const pimol::OrbitalResult& orbital = occupied.orbitals[i];
            EXPECT_EQ(orbital.energy, all.orbitals[i].energy) << name << ", orbital " << i + 1;
            EXPECT_EQ(orbital.occupation, all.orbitals[i].occupation) << name << ", orbital " << i + 1;
            if (orbital.occupation == 0.0) {
                EXPECT_TRUE(orbital.coefficients.empty()) << name << ", orbital " << i + 1;
                continue;
            }
            ASSERT_EQ(orbital.coefficients.size(), system.atoms.size()) << name << ", orbital " << i + 1;
            for (std::size_t r = 0; r < system.atoms.size(); ++r)
                EXPECT_NEAR(orbital.coefficients[r], all.orbitals[i].coefficients[r], EXACT) << name << ", orbital " << i + 1;
        }
        EXPECT_EQ(occupied.totalPiEnergy, all.totalPiEnergy) << name;
        EXPECT_EQ(occupied.multiplicity, all.multiplicity) << name;
        EXPECT_EQ(occupied.partlyFilledLevels.size(), all.partlyFilledLevels.size()) << name;
        for (std::size_t r = 0; r < all.atoms.size(); ++r) {
            EXPECT_NEAR(occupied.atoms[r].density, all.atoms[r].density, EXACT) << name << ", atom " << r + 1;
            EXPECT_NEAR(occupied.atoms[r].spinDensity, all.atoms[r].spinDensity, EXACT) << name << ", atom " << r + 1;
            EXPECT_EQ(occupied.atoms[r].freeValence.has_value(), all.atoms[r].freeValence.has_value()) << name;
            if (all.atoms[r].freeValence) {
                EXPECT_NEAR(*occupied.atoms[r].freeValence, *all.atoms[r].freeValence, EXACT) << name << ", atom " << r + 1;
            }
        }
        for (std::size_t b = 0; b < all.bonds.size(); ++b)
            EXPECT_NEAR(occupied.bonds[b].order, all.bonds[b].order, EXACT) << name << ", bond " << b + 1;
    }
}

TEST(PimolHuckelBasis, RotatesADegeneratePairIntoItsEchelonForm) {
    // Benzene's bonding pair at x = -1: cos and sin of 2 pi r/6 over the ring, normalised.
    // Its echelon basis: the first orbital alone on atom 1, positive; the second positive on atom 2.
    Eigen::MatrixXd expected(6, 2);
    for (int r = 0; r < 6; ++r) {
        expected(r, 0) = std::cos(2 * std::numbers::pi * r / 6) / std::sqrt(3.0);
        expected(r, 1) = std::sin(2 * std::numbers::pi * r / 6) / std::sqrt(3.0);
    }
    for (double angle : {0.0, 0.3, 2.0, -1.1, std::numbers::pi}) {
        for (bool reflected : {false, true}) {
            Eigen::Matrix2d rotation;
            rotation << std::cos(angle), -std::sin(angle), std::sin(angle), std::cos(angle);
            if (reflected) rotation.col(1) *= -1.0;
            Eigen::MatrixXd coefficients = expected * rotation;
            pimol::chooseEchelonBasis(coefficients, {{0, 2}});
            EXPECT_LT((coefficients - expected).cwiseAbs().maxCoeff(), EXACT) << angle << " " << reflected;
        }
    }
}

TEST(PimolHuckelBasis, PutsEveryDegenerateLevelOfC60InEchelonForm) {
    // Every level of C60 in echelon form: each orbital zero at the pivots of the level's earlier ones.
    pimol::CompoundResult c60 = calc(C60);
    std::vector<double> energies;
    for (const pimol::OrbitalResult& orbital : c60.orbitals) energies.push_back(orbital.energy);
    for (const pimol::EnergyLevel& level : pimol::levelsOf(energies, pimol::DEGENERACY_TOLERANCE)) {
        std::vector<int> pivots;
        for (int i = level.first; i < level.first + level.size; ++i) {
            const std::vector<double>& c = c60.orbitals[i].coefficients;
            for (int pivot : pivots) EXPECT_NEAR(c[pivot], 0.0, 1e-9) << "orbital " << i + 1;
            int r = 0;
            while (std::abs(c[r]) <= pimol::COMPUTED_DECIMALS.clearCoefficient) ++r;
            EXPECT_GT(c[r], 0.0) << "orbital " << i + 1;
            pivots.push_back(r);
        }
    }
}

}  // namespace
