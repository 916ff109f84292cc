// The classical Hueckel indices against values known independently: the
// closed-form orbitals of butadiene, Coulson's published polarisabilities of
// benzene and butadiene, Wheland's 2.5359 for benzene, delocalisation energies
// worked out by hand from the two-atom roots, the closed forms of the benzyl
// radical's residuals, and the positions chemistry knows pyridine is attacked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "pimol/engine/engine_threads.h"
#include "pimol/engine/huckel.h"
#include "pimol/engine/indices.h"
#include "pimol/engine/kekule_reference.h"
#include "pimol/molecule/molecule_input.h"
#include "tests/pimol/fused_patches.h"

namespace {

constexpr double PUBLISHED = 5e-4;  // Coulson's three decimals
constexpr double PRINTED = 5e-5;    // four decimals
constexpr double EXACT = 1e-10;

pimol::PiSystem perceive(const pimol::Molecule& molecule) {
    static const pimol::ParameterTable table = pimol::readParameterTable(PARAMETER_TABLE);
    return pimol::perceivePiSystem(molecule.plain, molecule.name, table);
}

pimol::HuckelIndices indicesOf(const char* smiles) {
    pimol::Molecule molecule = pimol::readSmiles(smiles);
    pimol::PiSystem system = perceive(molecule);
    return pimol::computeIndices(system, pimol::computeHuckel(system), pimol::localizedReferenceEnergy(system));
}

// Butadiene by hand: x_j = -2 cos(j pi/5), c_jr = sqrt(2/5) sin(j r pi/5), two electrons in
// each of the two bonding orbitals.
// A chain of n carbons (h = 0, k = 1) holding an even number of electrons, from its closed-form
// orbitals: x_j = -2 cos(j pi / (n + 1)), c_jr = sqrt(2 / (n + 1)) sin(j r pi / (n + 1)), the
// lowest electrons / 2 doubly occupied. No eigensolver, so a long chain costs little.
pimol::CompoundResult chainInClosedForm(int atoms, int electrons) {
    pimol::CompoundResult result;
    result.electrons = electrons;
    double angle = std::numbers::pi / (atoms + 1), norm = std::sqrt(2.0 / (atoms + 1));
    for (int j = 1; j <= atoms; ++j) {
        pimol::OrbitalResult orbital{j, -2 * std::cos(j * angle), 2 * j <= electrons ? 2.0 : 0.0, 0.0, {}};
        for (int r = 1; r <= atoms; ++r) orbital.coefficients.push_back(norm * std::sin(j * r * angle));
        result.totalPiEnergy += orbital.occupation * orbital.energy;
        result.orbitals.push_back(std::move(orbital));
        result.atoms.push_back({});
    }
    return result;
}

pimol::CompoundResult butadieneInClosedForm() { return chainInClosedForm(4, 4); }

// A chain of `atoms` atoms of one element (h = 0, k = 1 throughout) holding `electrons`.
pimol::PiSystem chain(int atoms, int electrons, const char* element = "C") {
    pimol::PiSystem system;
    system.electrons = electrons;
    for (int r = 1; r <= atoms; ++r) {
        pimol::PiAtom& atom = system.atoms.emplace_back();
        atom.number = r;
        atom.element = atom.type = element;
        atom.electrons = 1;
    }
    for (int r = 1; r < atoms; ++r) {
        pimol::PiBond& bond = system.bonds.emplace_back();
        bond.first = r;
        bond.second = r + 1;
    }
    return system;
}

pimol::PiSystem butadieneChain() { return chain(4, 4); }

TEST(PimolIndices, ButadieneFromItsClosedFormOrbitals) {
    pimol::HuckelIndices indices =
        pimol::computeIndices(butadieneChain(), butadieneInClosedForm(), pimol::ReferenceEnergy{-4.0, "", {}});
    // Two ethylenes (-2 each) less E_pi = -2 (2 cos(pi/5) + 2 cos(2 pi/5)) = -2 sqrt5.
    EXPECT_NEAR(*indices.delocalizationEnergy, 2 * std::sqrt(5.0) - 4, EXACT);
    ASSERT_TRUE(indices.polarizability);
    const auto& pi = *indices.polarizability;
    const double row1[] = {0.626, -0.402, 0.045, -0.268};  // Coulson and Longuet-Higgins
    for (int s = 0; s < 4; ++s) EXPECT_NEAR(pi[0][s], row1[s], PUBLISHED) << "pi_1" << s + 1;
    for (int r = 0; r < 4; ++r) {
        double rowSum = 0.0;
        for (int s = 0; s < 4; ++s) {
            EXPECT_NEAR(pi[r][s], pi[s][r], EXACT);
            rowSum += pi[r][s];
        }
        EXPECT_NEAR(rowSum, 0.0, EXACT) << "row " << r + 1;  // raising every h at once moves no charge
    }
    // The frontier densities are c_2r^2 and c_3r^2: 0.4 sin^2(2 r pi/5), the same at both.
    const double outer = 0.4 * std::pow(std::sin(2 * std::numbers::pi / 5), 2);
    const double inner = 0.4 * std::pow(std::sin(4 * std::numbers::pi / 5), 2);
    const double frontier[] = {outer, inner, inner, outer};
    for (int r = 0; r < 4; ++r) {
        EXPECT_NEAR(indices.homoDensity[r], frontier[r], EXACT) << "atom " << r + 1;
        EXPECT_NEAR(indices.lumoDensity[r], frontier[r], EXACT) << "atom " << r + 1;
    }
    EXPECT_EQ(indices.homo->orbitals, std::vector<int>{2});
    EXPECT_EQ(indices.lumo->orbitals, std::vector<int>{3});
    EXPECT_NEAR(*indices.gap, 4 * std::cos(2 * std::numbers::pi / 5), EXACT);
}

TEST(PimolIndices, BenzeneHasWhelandsAndCoulsonsValues) {
    pimol::HuckelIndices benzene = indicesOf("c1ccccc1");
    EXPECT_NEAR(*benzene.delocalizationEnergy, 2.0, EXACT);
    const double row1[] = {0.398, -0.157, 0.009, -0.102};
    for (int s = 0; s < 4; ++s) EXPECT_NEAR((*benzene.polarizability)[0][s], row1[s], PUBLISHED) << "pi_1" << s + 1;
    // Pentadienyl (roots -sqrt3, -1, 0, 1, sqrt3) with 4, 6 or 5 electrons: -2 - 2 sqrt3 each, from -8.
    for (std::size_t r = 0; r < 6; ++r) {
        const pimol::Localization& l = *benzene.localization[r];
        for (double energy : {*l.electrophilic, *l.nucleophilic, *l.radical})
            EXPECT_NEAR(energy, 6 - 2 * std::sqrt(3.0), EXACT) << "atom " << r + 1;
        EXPECT_NEAR(*l.electrophilic, 2.5359, PRINTED);
        // The degenerate pairs summed: 1/3 of each level's two orbitals at every atom.
        EXPECT_NEAR(benzene.homoDensity[r], 1.0 / 3, EXACT);
        EXPECT_NEAR(benzene.lumoDensity[r], 1.0 / 3, EXACT);
    }
    EXPECT_EQ(benzene.homo->orbitals, (std::vector<int>{2, 3}));
    EXPECT_EQ(benzene.lumo->orbitals, (std::vector<int>{4, 5}));
}

struct DelocalizationCase {
    const char* smiles;
    double expected;  // E_ref by hand less an E_pi known independently
};

TEST(PimolIndices, DelocalizationEnergiesAgainstTheirHandWorkedReferences) {
    const DelocalizationCase cases[] = {
        {"c1ccccc1", 2.0},                           // -6 - (-8)
        {"C=CC=C", 2 * std::sqrt(5.0) - 4},          // 0.4721
        {"C=C[CH2+]", 2 * std::sqrt(2.0) - 2},       // 0.8284: -2 less the allyl's -2 sqrt2
        {"[CH2]c1ccccc1", 8.7206 - 6},               // the unpaired electron at x = 0 adds nothing
        // C=N: 2 (-0.25 - sqrt(0.25^2 + 1)) = -2.5616, with two C=C -6.5616; pinet's E_pi -8.5493.
        {"c1ccncc1", 8.5493 - 4 - 0.5 - 2 * std::sqrt(1.0625)},
        // Pyrrole: two C=C and N's lone pair at x = -1.5: -7; E_pi -8.2526 by the test's own solver.
        {"c1cc[nH]c1", 8.2526 - 7},
        // Coronene: 12 double bonds, -24, less Hueckel's -34.5718, without any enumeration.
        {"c1cc2ccc3ccc4ccc5ccc6ccc1c1c2c3c4c5c61", 34.5718 - 24},
    };
    for (const DelocalizationCase& c : cases)
        EXPECT_NEAR(*indicesOf(c.smiles).delocalizationEnergy, c.expected, 1e-4) << c.smiles;
}

TEST(PimolIndices, PyridineIsAttackedWhereChemistryKnows) {
    // c1ccncc1: N is atom 4; atoms 3 and 5 are C2, 2 and 6 C3, 1 is C4.
    pimol::HuckelIndices pyridine = indicesOf("c1ccncc1");
    const pimol::Localization& c2 = *pyridine.localization[2];
    const pimol::Localization& c3 = *pyridine.localization[1];
    const pimol::Localization& c4 = *pyridine.localization[0];
    EXPECT_FALSE(pyridine.localization[3]);  // nitrogen: carbon only
    EXPECT_LT(*c3.electrophilic, *c2.electrophilic);
    EXPECT_LT(*c3.electrophilic, *c4.electrophilic);
    EXPECT_LT(*c2.nucleophilic, *c3.nucleophilic);
    EXPECT_LT(*c4.nucleophilic, *c3.nucleophilic);
    EXPECT_NEAR(*pyridine.localization[4]->nucleophilic, *c2.nucleophilic, EXACT);  // the mirror image
}

TEST(PimolIndices, BenzylRadicalGivesWhatIsDefinedAndSaysWhyNotTheRest) {
    // [CH2]c1ccccc1: 1 CH2, 2 ipso, 3 ortho, 4 meta, 5 para. Roots -2.1010, -1.2593, -1, 0, 1, ...
    pimol::HuckelIndices benzyl = indicesOf("[CH2]c1ccccc1");
    EXPECT_EQ(benzyl.somo->orbitals, std::vector<int>{4});
    EXPECT_NEAR(benzyl.somo->energy, 0.0, EXACT);
    EXPECT_EQ(benzyl.homo->orbitals, std::vector<int>{4});  // the SOMO is the highest occupied
    EXPECT_EQ(benzyl.lumo->orbitals, std::vector<int>{5});
    EXPECT_NEAR(*benzyl.delocalizationEnergy, 8.7206 - 6, PRINTED);
    // Without the CH2, benzene is left: with 5 electrons -7, with 7 -7, with 6 -8; E_pi -8.7206.
    const pimol::Localization& methylene = *benzyl.localization[0];
    EXPECT_NEAR(*methylene.electrophilic, 8.7206 - 7, PRINTED);
    EXPECT_NEAR(*methylene.nucleophilic, 8.7206 - 7, PRINTED);
    EXPECT_NEAR(*methylene.radical, 8.7206 - 8, PRINTED);
    // The nonbonding orbital (2, 0, -1, 0, 1, 0, -1)/sqrt7; the LUMO at x = 1 has 1/2 on each
    // ortho and meta carbon and nothing on the CH2, the ipso and the para carbon.
    const double somo[] = {4.0 / 7, 0, 1.0 / 7, 0, 1.0 / 7, 0, 1.0 / 7};
    const double lumo[] = {0, 0, 0.25, 0.25, 0, 0.25, 0.25};
    for (std::size_t r = 0; r < 7; ++r) {
        EXPECT_NEAR(benzyl.homoDensity[r], somo[r], EXACT) << "atom " << r + 1;
        EXPECT_NEAR(benzyl.lumoDensity[r], lumo[r], EXACT) << "atom " << r + 1;
    }

    EXPECT_NEAR(*benzyl.gap, 1.0, EXACT);  // from the SOMO up to the LUMO

    EXPECT_FALSE(benzyl.polarizability);
    ASSERT_EQ(benzyl.undefined.size(), 1u);  // nothing else is missing
    EXPECT_EQ(benzyl.undefined[0].index, pimol::POLARIZABILITY_NAME);
    EXPECT_NE(benzyl.undefined[0].reason.find("open shell"), std::string::npos) << benzyl.undefined[0].reason;
}

// Radicals whose partly filled level lies off x = 0, where the HOMO's energy and the LUMO's
// alone would differ: the rings' levels are -2 cos(2 pi k/n), and vinyloxy with O's h = 1
// and k = 1 is the characteristic polynomial y^3 - y^2 - 2y + 1 of 2 cos(pi/7), 2 cos(3 pi/7)
// and 2 cos(5 pi/7), so its x are those with their signs turned.
TEST(PimolIndices, OpenShellsOffZeroTakeTheirFrontierFromTheSomo) {
    const double pi = std::numbers::pi;
    const struct {
        const char* smiles;
        std::vector<int> somo;
        double somoEnergy;
        std::vector<int> lumo;
        double lumoEnergy;
    } cases[] = {
        {"[CH]1C=CC=C1", {2, 3}, -2 * std::cos(2 * pi / 5), {4, 5}, -2 * std::cos(4 * pi / 5)},  // 1.5 each
        {"[CH]1C=CC=CC=C1", {4, 5}, -2 * std::cos(4 * pi / 7), {6, 7}, -2 * std::cos(6 * pi / 7)},  // 0.5 each
        {"[CH-]1C=CC=C[CH]1", {4, 5}, 1.0, {6}, 2.0},  // benzene's radical anion
        {"C=C[O]", {2}, -2 * std::cos(3 * pi / 7), {3}, -2 * std::cos(5 * pi / 7)},  // vinyloxy
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.smiles);
        pimol::HuckelIndices indices = indicesOf(c.smiles);
        ASSERT_TRUE(indices.somo && indices.homo && indices.lumo);
        EXPECT_EQ(indices.somo->orbitals, c.somo);
        EXPECT_NEAR(indices.somo->energy, c.somoEnergy, EXACT);
        EXPECT_EQ(indices.homo->orbitals, c.somo);  // the SOMO is the highest level holding electrons
        EXPECT_EQ(indices.lumo->orbitals, c.lumo);
        EXPECT_NEAR(indices.lumo->energy, c.lumoEnergy, EXACT);
        ASSERT_TRUE(indices.gap);
        EXPECT_NEAR(*indices.gap, c.lumoEnergy - c.somoEnergy, EXACT);
        EXPECT_FALSE(indices.polarizability);
        ASSERT_EQ(indices.undefined.size(), 1u);
        EXPECT_EQ(indices.undefined[0].index, pimol::POLARIZABILITY_NAME);
        EXPECT_NE(indices.undefined[0].reason.find("open shell"), std::string::npos) << indices.undefined[0].reason;
    }
}

// Ethylene with no pi electron, and with four: the gap, the polarisabilities and the
// frontier densities name the level that is missing, the present one's indices are given.
TEST(PimolIndices, AMissingFrontierLevelIsNamedInTheReasons) {
    const struct {
        int electrons;
        const char* missing;
        const char* present;
    } cases[] = {{0, "HOMO", "LUMO"}, {4, "LUMO", "HOMO"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.electrons);
        pimol::PiSystem ethylene = chain(2, c.electrons);
        pimol::HuckelIndices indices =
            pimol::computeIndices(ethylene, pimol::computeHuckel(ethylene), pimol::ReferenceEnergy{-2.0, "", {}});
        EXPECT_EQ(indices.homo.has_value(), c.electrons > 0);
        EXPECT_EQ(indices.lumo.has_value(), c.electrons == 0);
        EXPECT_FALSE(indices.gap);
        EXPECT_FALSE(indices.polarizability);
        for (std::string_view index : {pimol::GAP_NAME, pimol::POLARIZABILITY_NAME}) {
            const std::string* reason = pimol::undefinedReason(indices, index);
            ASSERT_NE(reason, nullptr) << index;
            EXPECT_NE(reason->find(c.missing), std::string::npos) << index << ": " << *reason;
            EXPECT_EQ(reason->find(c.present), std::string::npos) << index << ": " << *reason;
        }
        const bool homoMissing = std::string_view(c.missing) == "HOMO";
        EXPECT_EQ(indices.homoDensity.empty(), homoMissing);
        EXPECT_EQ(indices.lumoDensity.empty(), !homoMissing);
        EXPECT_NE(pimol::undefinedReason(indices, homoMissing ? pimol::HOMO_DENSITY_NAME : pimol::LUMO_DENSITY_NAME),
                  nullptr);
    }
}

TEST(PimolIndices, ClosedShellSaysWhyItHasNoSomo) {
    pimol::HuckelIndices ethylene = indicesOf("C=C");
    EXPECT_FALSE(ethylene.somo);
    ASSERT_EQ(ethylene.undefined.size(), 1u);
    EXPECT_EQ(ethylene.undefined[0].index, pimol::SOMO_NAME);
    // Without one carbon, one orbital at x = 0 is left: every localisation energy is 2.
    for (double energy : {*ethylene.localization[0]->electrophilic, *ethylene.localization[0]->nucleophilic,
                          *ethylene.localization[0]->radical})
        EXPECT_NEAR(energy, 2.0, EXACT);
}

// At the bound and one atom past it: a chain of boron atoms holding one pair, so that one
// occupied orbital keeps the polarisabilities cheap and no carbon asks for a localisation.
// The polarisabilities against their definition summed term by term, where the rank updates
// run on OpenBLAS: C60 (degenerate levels, whose basis the sum does not depend on) and a chain of
// twelve pyridine rings (heteroatoms).
TEST(PimolIndices, PolarisabilitiesOfLargerSystemsAreTheirDefinition) {
    std::string pyridines = "n1ccc(cc1)";
    for (int ring = 1; ring < 12; ++ring) pyridines += "-c1ccc(nc1)";
    const char* c60 =
        "c12c3c4c5c1c1c6c7c2c2c8c3c3c9c4c4c%10c5c5c1c1c6c6c%11c7c2c2c7c8c3c3c8c9c4c4c9c%10c5c5c1c1c6c6c%11c2c2c7c3c3c8c4c4"
        "c9c5c1c1c6c2c3c41";
    for (const std::string& smiles : {std::string(c60), pyridines}) {
        pimol::Molecule molecule = pimol::readSmiles(smiles);
        pimol::PiSystem system = perceive(molecule);
        pimol::CompoundResult result = pimol::computeHuckel(system);
        pimol::HuckelIndices indices = pimol::computeIndices(system, result, pimol::ReferenceEnergy{});
        ASSERT_TRUE(indices.polarizability) << smiles;
        std::size_t n = system.atoms.size();
        for (std::size_t r = 0; r < n; ++r)
            for (std::size_t s = 0; s <= r; ++s) {
                double sum = 0.0;
                for (const pimol::OrbitalResult& i : result.orbitals)
                    for (const pimol::OrbitalResult& j : result.orbitals)
                        if (i.occupation == 2 && j.occupation == 0)
                            sum += 4 * i.coefficients[r] * i.coefficients[s] * j.coefficients[r] * j.coefficients[s] /
                                   (j.energy - i.energy);
                EXPECT_NEAR((*indices.polarizability)[r][s], sum, EXACT) << smiles.substr(0, 10) << ": " << r << ", " << s;
                EXPECT_EQ((*indices.polarizability)[s][r], (*indices.polarizability)[r][s]);
            }
    }
}

// A polyene of 200 carbons (k = 1 throughout, as the Hueckel model has it) less its atom r is two
// chains, of r - 1 and 200 - r atoms, whose roots are -2 cos(k pi / (m + 1)): each carbon's three
// localisation energies in closed form, computed on four threads, which share the residuals of
// a system this large.
TEST(PimolIndices, APolyenesLocalisationEnergiesAreItsChainsClosedForms) {
    constexpr int N = 200;
    auto chainRoots = [](int atoms) {
        std::vector<double> roots;
        for (int k = 1; k <= atoms; ++k) roots.push_back(-2 * std::cos(k * std::numbers::pi / (atoms + 1)));
        return roots;
    };
    // E_pi of `electrons` in these orbitals, lowest first; equal energies share alike in any order.
    auto filled = [](std::vector<double> roots, int electrons) {
        std::sort(roots.begin(), roots.end());
        double energy = 0.0;
        for (std::size_t i = 0; electrons > 0; ++i, electrons -= 2) energy += std::min(electrons, 2) * roots[i];
        return energy;
    };
    std::string polyene;
    for (int i = 0; i < N / 2; ++i) polyene += "C=C";
    pimol::setEngineThreads(4);
    pimol::HuckelIndices indices = indicesOf(polyene.c_str());
    pimol::setEngineThreads(1);
    const double whole = filled(chainRoots(N), N);
    ASSERT_EQ(indices.localization.size(), static_cast<std::size_t>(N));
    for (int r = 1; r <= N; ++r) {
        std::vector<double> residual = chainRoots(r - 1), right = chainRoots(N - r);
        residual.insert(residual.end(), right.begin(), right.end());
        const auto& localization = indices.localization[r - 1];
        ASSERT_TRUE(localization) << "atom " << r;
        EXPECT_NEAR(*localization->electrophilic, filled(residual, N - 2) - whole, EXACT) << "atom " << r;
        EXPECT_NEAR(*localization->nucleophilic, filled(residual, N) - whole, EXACT) << "atom " << r;
        EXPECT_NEAR(*localization->radical, filled(residual, N - 1) - whole, EXACT) << "atom " << r;
    }
}

// `system` without pi atom `removed` (from 1), holding `electrons`.
pimol::PiSystem withoutAtom(const pimol::PiSystem& system, int removed, int electrons) {
    pimol::PiSystem residual;
    residual.electrons = electrons;
    auto renumbered = [removed](int number) { return number < removed ? number : number - 1; };
    for (const pimol::PiAtom& atom : system.atoms)
        if (atom.number != removed) residual.atoms.push_back(atom), residual.atoms.back().number = renumbered(atom.number);
    for (const pimol::PiBond& bond : system.bonds)
        if (bond.first != removed && bond.second != removed) {
            pimol::PiBond kept = bond;
            kept.first = renumbered(bond.first);
            kept.second = renumbered(bond.second);
            residual.bonds.push_back(kept);
        }
    return residual;
}

// Every carbon's localisation energies against its residual's own calculation, on molecules
// whose residuals take each way there: the sum of the lowest orbitals by the contour integral
// (hetero rings, a degenerate parent), and every root searched where the residual's orbitals
// k - 1 and k share a level (trivinylmethyl without its centre: three ethylenes; quinone).
TEST(PimolIndices, LocalisationEnergiesAreTheResidualsOwnCalculation) {
    for (const char* smiles : {"c1ccc2[nH]ccc2c1", "O=C1C=CC(=O)C=C1", "C=C[C](C=C)C=C", "c1ccc2cc3ccccc3cc2c1",
                               "c1cc2ccc3ccc4ccc5ccc6ccc1c1c2c3c4c5c61", "Cc1ccncc1C=CC(=O)c1ccoc1"}) {
        pimol::PiSystem system = perceive(pimol::readSmiles(smiles));
        pimol::CompoundResult result = pimol::computeHuckel(system);
        pimol::HuckelIndices indices = pimol::computeIndices(system, result, pimol::localizedReferenceEnergy(system));
        int n = system.electrons;
        for (const pimol::PiAtom& atom : system.atoms) {
            if (atom.element != "C") continue;
            auto direct = [&](int electrons) {
                return pimol::computeHuckel(withoutAtom(system, atom.number, electrons)).totalPiEnergy - result.totalPiEnergy;
            };
            const auto& localization = indices.localization[atom.number - 1];
            ASSERT_TRUE(localization) << smiles << ", atom " << atom.number;
            EXPECT_NEAR(*localization->electrophilic, direct(n - 2), EXACT) << smiles << ", atom " << atom.number;
            EXPECT_NEAR(*localization->nucleophilic, direct(n), EXACT) << smiles << ", atom " << atom.number;
            EXPECT_NEAR(*localization->radical, direct(n - 1), EXACT) << smiles << ", atom " << atom.number;
        }
    }
}

// Each costly index at its bound and one atom past it, on a chain of carbons holding two
// electrons, whose one occupied orbital keeps both indices cheap at any size, its orbitals in
// closed form.
TEST(PimolIndices, CostlyIndicesAreComputedUpToTheirBound) {
    struct Bound {
        std::string_view index;
        int atoms;
    };
    for (Bound bound : {Bound{pimol::POLARIZABILITY_NAME, pimol::MAX_POLARIZABILITY_PI_ATOMS},
                        Bound{pimol::LOCALIZATION_NAME, pimol::MAX_LOCALIZATION_PI_ATOMS}}) {
        for (int atoms : {bound.atoms, bound.atoms + 1}) {
            SCOPED_TRACE(std::string(bound.index) + " at " + std::to_string(atoms) + " atoms");
            const bool within = atoms <= bound.atoms;
            pimol::PiSystem carbons = chain(atoms, 2);
            pimol::HuckelIndices indices =
                pimol::computeIndices(carbons, chainInClosedForm(atoms, 2), pimol::ReferenceEnergy{-2.0, "", {}});
            if (bound.index == pimol::POLARIZABILITY_NAME) {
                EXPECT_EQ(indices.polarizability.has_value(), within);
                if (indices.polarizability) {
                    EXPECT_EQ(indices.polarizability->size(), static_cast<std::size_t>(atoms));
                }
            } else {
                EXPECT_EQ(indices.localization.at(0).has_value(), within);
            }
            const std::string* reason = pimol::undefinedReason(indices, bound.index);
            EXPECT_EQ(reason == nullptr, within) << (reason ? *reason : "");
            if (reason) {
                EXPECT_NE(reason->find(std::to_string(bound.atoms)), std::string::npos) << *reason;
            }
        }
    }
}

// A polyene past both bounds, its orbitals in closed form.
TEST(PimolIndices, CostlyIndicesOfALargeSystemAreNullWithTheReason) {
    const int atoms = pimol::MAX_LOCALIZATION_PI_ATOMS + 2;
    pimol::HuckelIndices large = pimol::computeIndices(chain(atoms, atoms), chainInClosedForm(atoms, atoms),
                                                       pimol::ReferenceEnergy{-2.0 * atoms, "", {}});
    EXPECT_FALSE(large.polarizability);
    EXPECT_FALSE(large.localization[0]);
    EXPECT_TRUE(large.delocalizationEnergy);
    EXPECT_EQ(large.homoDensity.size(), static_cast<std::size_t>(pimol::MAX_LOCALIZATION_PI_ATOMS + 2));
    EXPECT_NE(pimol::undefinedReason(large, pimol::POLARIZABILITY_NAME)->find(std::to_string(pimol::MAX_POLARIZABILITY_PI_ATOMS)),
              std::string::npos);
    EXPECT_NE(pimol::undefinedReason(large, pimol::LOCALIZATION_NAME)->find(std::to_string(pimol::MAX_LOCALIZATION_PI_ATOMS)),
              std::string::npos);
}

// Patches of the hexagonal lattice typed in a Kekule form with their atoms in a random order, on
// which RDKit's own bounded Kekule search gives up, and random fused graphs cut from them: each
// is read, and its indices computed or absent with their reasons, nothing thrown. The typed
// double bonds pair every atom, so E_ref is -2 for each of the N/2 of them: -N.
TEST(PimolIndices, LargeFusedGraphsGiveEachIndexOrItsReason) {
    std::vector<std::string> blocks;
    for (unsigned seed : {1u, 2u, 3u}) blocks.push_back(pimoltest::kekulePatch(12, 12, seed));
    for (unsigned seed : {4u, 5u, 6u}) blocks.push_back(pimoltest::randomFusedGraph(14, 14, 0.1, seed));
    for (unsigned seed : {7u, 8u, 9u}) blocks.push_back(pimoltest::randomFusedGraph(10, 10, 0.15, seed));
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        std::string place = "block " + std::to_string(k);
        pimol::Molecule molecule = pimol::readMolBlock(blocks[k], place);
        pimol::PiSystem system = perceive(molecule);
        pimol::CompoundResult result = pimol::computeHuckel(system);
        pimol::HuckelIndices indices;
        ASSERT_NO_THROW(indices = pimol::computeMoleculeIndices(system, result)) << place;
        ASSERT_TRUE(indices.delocalizationEnergy) << place;
        EXPECT_NEAR(*indices.delocalizationEnergy, -static_cast<double>(system.atoms.size()) - result.totalPiEnergy,
                    1e-9)
            << place;
        EXPECT_TRUE(indices.polarizability || pimol::undefinedReason(indices, pimol::POLARIZABILITY_NAME)) << place;
        EXPECT_EQ(indices.localization.size(), system.atoms.size()) << place;
    }
}

}  // namespace
