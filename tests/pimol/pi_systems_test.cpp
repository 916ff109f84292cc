// A molecule of several pi systems, each computed on its own: the two
// perpendicular ones about a cumulated atom, against their closed forms
// (allene two ethylenes, butatriene a butadiene and an ethylene, CO2 two O-C-O systems of four
// electrons), azide's refusal, and the fragments of a salt or mixture.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "pimol/common/refusal.h"
#include "pimol/engine/calc_document.h"
#include "pimol/engine/calc_report.h"
#include "pimol/molecule/molecule_input.h"
#include "pimol/molecule/pi_system.h"

namespace {

constexpr double EXACT = 1e-9;

pimol::PerceivedMolecule perceive(const char* smiles) {
    static const pimol::ParameterTable table = pimol::readParameterTable(PARAMETER_TABLE, "streitwieser");
    pimol::Molecule molecule = pimol::readSmiles(smiles);
    return pimol::perceivePiSystems(molecule.plain, molecule.name, table);
}

std::string typesOf(const pimol::PiSystem& system) {
    std::string types;
    for (const pimol::PiAtom& atom : system.atoms)
        types += (types.empty() ? "" : " ") + atom.type + "/" + std::to_string(atom.electrons);
    return types;
}

// The eigenvalues of a symmetric 3 x 3 matrix, ascending, by the trigonometric solution of its
// characteristic cubic: independent of the engine's solver.
std::array<double, 3> symmetricRoots(const double a[3][3]) {
    double q = (a[0][0] + a[1][1] + a[2][2]) / 3;
    double p1 = a[0][1] * a[0][1] + a[0][2] * a[0][2] + a[1][2] * a[1][2];
    double p2 = (a[0][0] - q) * (a[0][0] - q) + (a[1][1] - q) * (a[1][1] - q) + (a[2][2] - q) * (a[2][2] - q) + 2 * p1;
    double p = std::sqrt(p2 / 6);
    double b[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) b[i][j] = (a[i][j] - (i == j ? q : 0)) / p;
    double determinant = b[0][0] * (b[1][1] * b[2][2] - b[1][2] * b[2][1]) - b[0][1] * (b[1][0] * b[2][2] - b[1][2] * b[2][0]) +
                         b[0][2] * (b[1][0] * b[2][1] - b[1][1] * b[2][0]);
    double phi = std::acos(std::clamp(determinant / 2, -1.0, 1.0)) / 3;
    double largest = q + 2 * p * std::cos(phi);
    double smallest = q + 2 * p * std::cos(phi + 2 * std::numbers::pi / 3);
    return {smallest, 3 * q - largest - smallest, largest};
}

struct PlanesCase {
    const char* smiles;
    const char* inPlane;        // each atom's type and electrons
    const char* perpendicular;
    double totalPiEnergy;       // by hand, the sum of the two
};

// CO2 as the textbooks give it: in each plane O-C-O, both O carbonyl oxygens (Streitwieser's O1,
// h 1, k 1: the terminal O is linear, its two p orbitals alike), 4 electrons. With E = alpha + x
// beta the matrix in x is [[1, 1, 0], [1, 0, 1], [0, 1, 1]]. By symmetry (1, 0, -1)/sqrt2 has
// x = 1 and no part on C; the symmetric pair u = (1, 0, 1)/sqrt2 and v = (0, 1, 0) gives
// [[1, sqrt2], [sqrt2, 0]], x^2 - x - 2 = 0, x = 2 and -1. So the levels are alpha + 2 beta
// (1, 1, 1)/sqrt3, alpha + beta (1, 0, -1)/sqrt2 and alpha - beta; the two lower filled:
// E_pi = 4 alpha + 6 beta a plane, 8 alpha + 12 beta for the molecule; each O's density
// 2/3 + 1 = 5/3, C's 2/3, and each C-O bond order 2 (1/sqrt3)^2 = 2/3 a plane.
TEST(PimolPiSystems, CumulatedDoubleBondsMakeTwoPerpendicularSystems) {
    // Ketene's C=C plane: C, C and O's second lone pair typed O1, the matrix in x [[0, 1, 0],
    // [1, 0, 1], [0, 1, 1]], 4 electrons.
    const double carbonCarbonOxygen[3][3] = {{0, 1, 0}, {1, 0, 1}, {0, 1, 1}};
    std::array<double, 3> roots = symmetricRoots(carbonCarbonOxygen);
    double keteneInPlane = -2 * (roots[2] + roots[1]);
    const PlanesCase cases[] = {
        {"C=C=C", "C/1 C/1", "C/1 C/1", -4},  // allene: two ethylenes, 4 alpha + 4 beta
        // Butatriene: the outer double bonds in one plane, with C2's and C3's parallel orbitals a
        // butadiene (x = -+1.618, -+0.618: E_pi 4 alpha + 2 sqrt5 beta), the middle one at right
        // angles an ethylene. Pentatetraene: a butadiene in each plane.
        {"C=C=C=C", "C/1 C/1 C/1 C/1", "C/1 C/1", -2 * std::sqrt(5.0) - 2},
        {"C=C=C=C=C", "C/1 C/1 C/1 C/1", "C/1 C/1 C/1 C/1", -4 * std::sqrt(5.0)},
        {"O=C=O", "O1/1 C/1 O1/2", "O1/2 C/1 O1/1", -12},
        // Ketene: C=C with O's second lone pair in its plane; C=O at right angles (-1 - sqrt5).
        {"C=C=O", "C/1 C/1 O1/2", "C/1 O1/1", keteneInPlane - 1 - std::sqrt(5.0)},
        // Methyl isocyanate: N=C with O's lone pair (N1 h 0.5), C=O at right angles.
        {"CN=C=O", "N1/1 C/1 O1/2", "C/1 O1/1", std::nan("")},
    };
    for (const PlanesCase& c : cases) {
        pimol::PerceivedMolecule perceived = perceive(c.smiles);
        ASSERT_EQ(perceived.systems.size(), 2u) << c.smiles;
        EXPECT_EQ(perceived.systems[0].label, "in plane");
        EXPECT_EQ(perceived.systems[1].label, "perpendicular");
        EXPECT_EQ(typesOf(perceived.systems[0]), c.inPlane) << c.smiles;
        EXPECT_EQ(typesOf(perceived.systems[1]), c.perpendicular) << c.smiles;
        pimol::CalcMolecule computed = pimol::computeCalcMolecule(std::move(perceived.systems), false);
        pimol::MoleculeTotals totals = pimol::totalsOf(computed.result);
        if (!std::isnan(c.totalPiEnergy)) {
            EXPECT_NEAR(totals.totalPiEnergy, c.totalPiEnergy, EXACT) << c.smiles;
        }
        EXPECT_EQ(totals.multiplicity, 1) << c.smiles;
    }
    pimol::CalcMolecule ketene = pimol::computeCalcMolecule(std::move(perceive("C=C=O").systems), false);
    EXPECT_NEAR(ketene.result.piSystems[1].compounds[0].totalPiEnergy, -1 - std::sqrt(5.0), EXACT);

    pimol::CalcMolecule allene = pimol::computeCalcMolecule(std::move(perceive("C=C=C").systems), false);
    for (const pimol::PiSystemResult& system : allene.result.piSystems) {
        EXPECT_NEAR(system.compounds[0].totalPiEnergy, -2, EXACT);  // each an ethylene, 2 alpha + 2 beta
        EXPECT_EQ(system.compounds[0].electrons, 2);
    }
    pimol::CalcMolecule dioxide = pimol::computeCalcMolecule(std::move(perceive("O=C=O").systems), false);
    for (const pimol::PiSystemResult& system : dioxide.result.piSystems) {
        const pimol::CompoundResult& plane = system.compounds[0];
        const double levels[] = {-2, -1, 1};
        for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(plane.orbitals[i].energy, levels[i], EXACT);
        for (const pimol::AtomResult& atom : plane.atoms)
            EXPECT_NEAR(atom.density, atom.element == "O" ? 5.0 / 3 : 2.0 / 3, EXACT) << atom.number;
        for (const pimol::BondResult& bond : plane.bonds) EXPECT_NEAR(bond.order, 2.0 / 3, EXACT);
    }
    pimol::MoleculeTotals totals = pimol::totalsOf(dioxide.result);
    EXPECT_EQ(totals.electrons, 8);
    EXPECT_EQ(totals.charge, 0);
}

TEST(PimolPiSystems, ReportAndTotalsNameEachSystem) {
    pimol::CalcMolecule allene = pimol::computeCalcMolecule(std::move(perceive("C=C=C").systems), false);
    allene.result.number = 1;
    allene.result.name = "allene";
    std::string report = pimol::calcReport(allene.result);
    EXPECT_NE(report.find("molecule 1, allene: pi system 1 (in plane): pi atoms 2, pi electrons 2"), std::string::npos)
        << report;
    EXPECT_NE(report.find("molecule 1, allene: pi system 2 (perpendicular): pi atoms 2"), std::string::npos);
    EXPECT_NE(report.find("molecule 1, allene, its 2 pi systems together: pi electrons 4, charge 0\n"
                          "total pi-electron energy: -4.0000 (E_pi = 4 alpha - 4.0000 |beta|)"),
              std::string::npos)
        << report;
}

// Borazine with Van-Catledge's B (h -0.45), N2 (h 1.37) and B-N2 k 0.53: a ring of three B-N
// cells, whose levels are -(hB + hN)/2 -+ sqrt(((hB - hN)/2)^2 + k^2 |1 + e^(i theta)|^2) for
// theta = 0 and +-2 pi/3 (|1 + e^(i theta)|^2 = 4, 1, 1): the three bonding ones filled.
TEST(PimolPiSystems, BorazineIsAnInorganicBenzene) {
    pimol::ParameterTable table = pimol::readParameterTable(VAN_CATLEDGE_TABLE);
    pimol::Molecule borazine = pimol::readSmiles("B1NBNBN1");
    pimol::CalcMolecule computed =
        pimol::computeCalcMolecule(pimol::perceivePiSystem(borazine.plain, borazine.name, table), false);
    const double centre = -(-0.45 + 1.37) / 2, half = (-0.45 - 1.37) / 2, k = 0.53;
    double bonding = 0;
    for (double cell : {4.0, 1.0, 1.0}) bonding += centre - std::sqrt(half * half + k * k * cell);
    EXPECT_NEAR(computed.result.piSystems[0].compounds[0].totalPiEnergy, 2 * bonding, EXACT);
}

// No published set gives the N- at the end of an azide: refused, saying how a table gives it; with
// such a row, the azide ion is two N-N-N planes of 4 electrons, as CO2 is.
TEST(PimolPiSystems, AzideTakesItsEndNitrogenFromATable) {
    try {
        perceive("[N-]=[N+]=[N-]");
        FAIL() << "azide was typed";
    } catch (const pimol::Refusal& refusal) {
        EXPECT_NE(refusal.reason.find("no published set gives the N- of a double bond (the end N of an azide"),
                  std::string::npos) << refusal.reason;
        EXPECT_NE(refusal.reason.find("the tab-separated row \"atom N- N -1 1 H K DESCRIPTION\""), std::string::npos)
            << refusal.reason;
    }
    std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / "azide.tsv";
    std::ofstream(path) << "atom\tN-\tN\t-1\t1\t2.0\t1.0\tazide N, as N+\n";
    pimol::ParameterTable table = pimol::readParameters(path.string() + "," + PARAMETER_TABLE);
    pimol::Molecule azide = pimol::readSmiles("[N-]=[N+]=[N-]");
    pimol::PerceivedMolecule perceived = pimol::perceivePiSystems(azide.plain, azide.name, table);
    ASSERT_EQ(perceived.systems.size(), 2u);
    EXPECT_EQ(typesOf(perceived.systems[0]), "N-/1 N+/1 N-/2");
    // Three alike atoms (h 2) in a chain: x = -2 - sqrt2, -2, -2 + sqrt2; four electrons a plane.
    pimol::CalcMolecule computed = pimol::computeCalcMolecule(std::move(perceived.systems), false);
    EXPECT_NEAR(pimol::totalsOf(computed.result).totalPiEnergy, 2 * (2 * (-2 - std::sqrt(2.0)) + 2 * -2), EXACT);
}

TEST(PimolPiSystems, RefusesOrbitalsThatNoTwoPlanesHold) {
    // A cumulated atom in a ring of pi atoms: the ring would join its two perpendicular orbitals.
    try {
        perceive("C1=CC=C=CC=C1");
        FAIL() << "the ring was taken";
    } catch (const pimol::Refusal& refusal) {
        EXPECT_NE(refusal.reason.find("cannot be set in two perpendicular planes"), std::string::npos) << refusal.reason;
    }
}

// A radical centre in a multiple bond keeps its unpaired electron in an in-plane hybrid (a sigma
// radical: its pi system is the parent's), one with three sigma bonds in its p orbital. Energies
// (-E_pi in |beta|) from the closed forms: benzene 8, ethylene 2, allyl 2 sqrt2, cyclopentadienyl
// 2 x 2 + 3 x 2 cos 72°, benzyl 2 (1 + sqrt(3 + sqrt2) + sqrt(3 - sqrt2)) (its bonding levels 1 and
// the roots of x^4 - 6x^2 + 7; the textbooks' 8.721).
TEST(PimolPiSystems, ASigmaRadicalLeavesItsElectronOutOfThePiSystem) {
    const struct {
        const char* smiles;
        int electrons;
        double totalPiEnergy;
        int multiplicity;
        bool sigmaRadical;
    } cases[] = {
        {"[c]1ccccc1", 6, -8, 1, true},     // phenyl: benzene's six
        {"[CH]=C", 2, -2, 1, true},         // vinyl: ethylene's two
        {"[C]=C", 2, -2, 1, true},          // vinylidene: ethylene's two, its two unpaired electrons in plane
        // The cyano radical: C#N's one pi bond of Streitwieser's N1 (h 0.5, k 1), 2 (-0.25 - sqrt(1.0625)).
        {"[C]#N", 2, 2 * (-0.25 - std::sqrt(1.0625)), 1, true},
        {"[CH2]c1ccccc1", 7, -2 * (1 + std::sqrt(3 + std::sqrt(2.0)) + std::sqrt(3 - std::sqrt(2.0))), 2, false},
        {"[CH2]C=C", 3, -2 * std::sqrt(2.0), 2, false},  // allyl
        {"[CH]1C=CC=C1", 5, -(4 + 6 * std::cos(2 * std::numbers::pi / 5)), 2, false},  // cyclopentadienyl
    };
    for (const auto& c : cases) {
        pimol::PerceivedMolecule perceived = perceive(c.smiles);
        ASSERT_EQ(perceived.systems.size(), 1u) << c.smiles;
        EXPECT_EQ(perceived.systems[0].electrons, c.electrons) << c.smiles;
        bool noted = std::any_of(perceived.notes.begin(), perceived.notes.end(), [](const std::string& note) {
            return note.starts_with("C (atom 1): a sigma radical");
        });
        EXPECT_EQ(noted, c.sigmaRadical) << c.smiles;
        pimol::CalcMolecule computed = pimol::computeCalcMolecule(std::move(perceived.systems), false);
        pimol::MoleculeTotals totals = pimol::totalsOf(computed.result);
        EXPECT_NEAR(totals.totalPiEnergy, c.totalPiEnergy, EXACT) << c.smiles;
        EXPECT_EQ(totals.multiplicity, c.multiplicity) << c.smiles;
    }
}

// At the end of a cumulated chain the free hybrid is parallel to the cumulated atom's other p
// orbital: the unpaired electron joins that plane. Allenyl [CH]=C=C is then propargyl [CH2]C#C
// written the other way: an allyl of 3 electrons (3 alpha + 2 sqrt2 beta) at right angles to an
// ethylene (2 alpha + 2 beta). C=C=[N] is cyanomethyl's C-C-N of 3 electrons (N1: h 0.5, k 1, the
// matrix in x [[0, 1, 0], [1, 0, 1], [0, 1, 0.5]]) beside a C=N (x = 0.25 +- sqrt(1.0625)).
// Vinylidene's end [C]=C=C keeps its second unpaired electron in plane, outside both systems.
TEST(PimolPiSystems, ARadicalAtTheEndOfACumulatedChainJoinsThePerpendicularSystem) {
    const double carbonCarbonNitrogen[3][3] = {{0, 1, 0}, {1, 0, 1}, {0, 1, 0.5}};
    std::array<double, 3> roots = symmetricRoots(carbonCarbonNitrogen);
    const double allyl = -2 * std::sqrt(2.0);
    const struct {
        const char* smiles;
        const char* propargylForm;  // the same radical written with a triple bond
        double delocalised;         // the 3-electron system both forms share
        double totalPiEnergy;
        bool sigmaRadical;
    } cases[] = {
        {"[CH]=C=C", "[CH2]C#C", allyl, allyl - 2, false},
        {"C=C=[N]", "[CH2]C#N", -(2 * roots[2] + roots[1]), -(2 * roots[2] + roots[1]) - 2 * (0.25 + std::sqrt(1.0625)), false},
        {"[C]=C=C", "[CH2]C#C", allyl, allyl - 2, true},
    };
    for (const auto& c : cases) {
        pimol::PerceivedMolecule perceived = perceive(c.smiles);
        ASSERT_EQ(perceived.systems.size(), 2u) << c.smiles;
        bool noted = std::any_of(perceived.notes.begin(), perceived.notes.end(),
                                 [](const std::string& note) { return note.find("a sigma radical") != std::string::npos; });
        EXPECT_EQ(noted, c.sigmaRadical) << c.smiles;
        EXPECT_EQ(perceived.systems[0].electrons + perceived.systems[1].electrons, 5) << c.smiles;
        pimol::CalcMolecule computed = pimol::computeCalcMolecule(std::move(perceived.systems), false);
        pimol::MoleculeTotals totals = pimol::totalsOf(computed.result);
        EXPECT_NEAR(totals.totalPiEnergy, c.totalPiEnergy, EXACT) << c.smiles;
        EXPECT_EQ(totals.multiplicity, 2) << c.smiles;
        const std::vector<pimol::PiSystemResult>& systems = computed.result.piSystems;
        bool shared = std::any_of(systems.begin(), systems.end(), [&](const pimol::PiSystemResult& system) {
            return system.compounds[0].electrons == 3 && std::abs(system.compounds[0].totalPiEnergy - c.delocalised) < EXACT;
        });
        EXPECT_TRUE(shared) << c.smiles;
        pimol::CalcMolecule propargyl = pimol::computeCalcMolecule(std::move(perceive(c.propargylForm).systems), false);
        EXPECT_NEAR(pimol::totalsOf(propargyl.result).totalPiEnergy, c.delocalised, EXACT) << c.propargylForm;
    }
}

TEST(PimolPiSystems, EachFragmentOfASaltOrMixtureIsComputedOnItsOwn) {
    // Pyridinium chloride: the cation's pi system, and a word of the chloride and the whole charge.
    pimol::PerceivedMolecule salt = perceive("c1cc[nH+]cc1.[Cl-]");
    ASSERT_EQ(salt.systems.size(), 1u);
    EXPECT_EQ(salt.systems[0].label, "fragment 1");
    EXPECT_EQ(salt.charge, 0);
    EXPECT_EQ(salt.notes, std::vector<std::string>{"fragment 2 (Cl-) carries no pi electrons; the whole molecule's charge is 0"});
    pimol::PerceivedMolecule potassium = perceive("[K+].[cH-]1cccc1");
    EXPECT_EQ(potassium.notes, std::vector<std::string>{"fragment 1 (K+) carries no pi electrons; the whole molecule's charge is 0"});
    EXPECT_EQ(potassium.systems[0].electrons, 6);

    // Benzene and ethylene side by side: each its own electrons, -8 and -2.
    pimol::PerceivedMolecule mixture = perceive("c1ccccc1.C=C");
    ASSERT_EQ(mixture.systems.size(), 2u);
    EXPECT_EQ(mixture.systems[1].label, "fragment 2");
    pimol::CalcMolecule computed = pimol::computeCalcMolecule(std::move(mixture.systems), false);
    EXPECT_NEAR(computed.result.piSystems[0].compounds[0].totalPiEnergy, -8, EXACT);
    EXPECT_NEAR(pimol::totalsOf(computed.result).totalPiEnergy, -10, EXACT);

    // Where a calculation takes one pi system a molecule, the fragments are one, in the molecule's order.
    pimol::ParameterTable table = pimol::readParameterTable(PARAMETER_TABLE);
    pimol::Molecule read = pimol::readSmiles("C=C.c1ccccc1");
    pimol::PiSystem joined = pimol::perceivePiSystem(read.plain, read.name, table);
    ASSERT_EQ(joined.atoms.size(), 8u);
    EXPECT_EQ(joined.electrons, 8);
    for (const pimol::PiAtom& atom : joined.atoms) EXPECT_EQ(atom.atomIndex, static_cast<unsigned>(atom.number - 1));
    EXPECT_EQ(joined.bonds.size(), 7u);
    EXPECT_TRUE(joined.label.empty());
}

}  // namespace
