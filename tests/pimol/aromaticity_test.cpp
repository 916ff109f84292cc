// Aromaticity from Hueckel theory against what is known independently: the
// matching polynomial against a sum over every matching of small graphs and
// against C60's published counts of matchings, its roots against the closed
// forms of rings at the bound of each working precision, Aihara's published
// resonance energies and susceptibilities, the identities that tie London's
// susceptibility and bond currents to the circuits, and the signs chemistry
// expects of aromatic and antiaromatic rings and ions.
#include <gtest/gtest.h>

#include <boost/multiprecision/cpp_bin_float.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <string>

#include "pimol/aromaticity/aromaticity.h"
#include "pimol/aromaticity/circuit_resonance.h"
#include "pimol/aromaticity/frontier_order.h"
#include "pimol/aromaticity/matching_polynomial.h"
#include "pimol/aromaticity/laid_out_geometry.h"
#include "pimol/aromaticity/real_roots.h"
#include "pimol/aromaticity/reference_roots.h"
#include "pimol/engine/huckel.h"
#include "pimol/molecule/molecule_input.h"

namespace {

constexpr double EXACT = 1e-10;

const char* const C60 =
    "c12c3c4c5c1c1c6c7c2c2c8c3c3c9c4c4c%10c5c5c1c1c6c6c%11c7c2c2c7c8c3c3c8c9c4c4c9c%10c5c5c1c1c6c6c%11"
    "c2c2c7c3c3c8c4c4c9c5c1c1c6c2c3c41";

// Circumcoronene C54H18, the hexagonal flake of 19 rings.
const char* const CIRCUMCORONENE =
    "c1cc2cc3ccc4cc5ccc6cc7ccc8cc9ccc%10cc%11ccc%12cc1c1c2c2c3c4c3c5c6c4c7c8c5c9c%10c6c%11c%12c1c1c2c3c4c5c61";

const pimol::ParameterTable& parameterSet(bool vanCatledge) {
    static const pimol::ParameterTable streitwieser = pimol::readParameterTable(PARAMETER_TABLE);
    static const pimol::ParameterTable catledge = pimol::readParameterTable(VAN_CATLEDGE_TABLE);
    return vanCatledge ? catledge : streitwieser;
}

pimol::PiSystem perceive(const pimol::Molecule& molecule, bool vanCatledge = false) {
    return pimol::perceivePiSystem(molecule.plain, molecule.name, parameterSet(vanCatledge));
}

struct Computed {
    pimol::PiSystem system;
    pimol::CompoundResult result;
    pimol::Aromaticity aromaticity;
};

Computed aromaticityOf(const std::string& smiles, bool vanCatledge = false) {
    pimol::Molecule molecule = pimol::readSmiles(smiles);
    Computed computed{perceive(molecule, vanCatledge), {}, {}};
    computed.result = pimol::computeHuckel(computed.system);
    computed.aromaticity =
        pimol::computeAromaticity(computed.system, computed.result, pimol::laidOutGeometry(*molecule.graph, computed.system));
    return computed;
}

// A ring or a chain of n carbons, built directly: the sizes of the precisions' bounds.
pimol::PiSystem carbons(int n, bool ring) {
    pimol::PiSystem system;
    system.electrons = n;
    for (int r = 1; r <= n; ++r) {
        pimol::PiAtom& atom = system.atoms.emplace_back();
        atom.number = r;
        atom.element = atom.type = "C";
        atom.electrons = 1;
        if (r < n || ring) system.bonds.push_back({std::min(r, r % n + 1), std::max(r, r % n + 1), 1.0, {}});
    }
    return system;
}

// ---- The matching polynomial ----

// alpha_G by its definition: every set of bonds that is a matching, its sign and weights times
// the product of (x + h_v) over the atoms it leaves out, multiplied out term by term.
std::vector<long double> sumOverMatchings(const pimol::PiSystem& system) {
    std::size_t n = system.atoms.size(), bonds = system.bonds.size();
    std::vector<long double> total(n + 1, 0.0L);
    for (unsigned long subset = 0; subset < (1UL << bonds); ++subset) {
        std::vector<bool> matched(n, false);
        long double weight = 1.0L;
        bool matching = true;
        for (std::size_t b = 0; b < bonds && matching; ++b) {
            if (!(subset & (1UL << b))) continue;
            const pimol::PiBond& bond = system.bonds[b];
            matching = !matched[bond.first - 1] && !matched[bond.second - 1];
            matched[bond.first - 1] = matched[bond.second - 1] = true;
            weight *= -static_cast<long double>(bond.k) * bond.k;
        }
        if (!matching) continue;
        std::vector<long double> term{weight};
        for (std::size_t v = 0; v < n; ++v) {
            if (matched[v]) continue;
            std::vector<long double> times(term.size() + 1, 0.0L);
            for (std::size_t i = 0; i < term.size(); ++i) {
                times[i + 1] += term[i];
                times[i] += system.atoms[v].h * term[i];
            }
            term = times;
        }
        for (std::size_t i = 0; i < term.size(); ++i) total[i] += term[i];
    }
    return total;
}

TEST(PimolAromaticity, MatchingPolynomialIsTheSumOverEveryMatching) {
    struct Case {
        const char* smiles;
        bool vanCatledge;
    };
    const Case cases[] = {
        {"c1ccccc1", false},      {"c1ccc2ccccc2c1", false}, {"c1ccc2cccc2cc1", false},  // azulene
        {"C=C1C=CC=C1", false},   {"C=CC(=C)C=C", false},                              // a branched chain
        {"c1ccncc1", true},       {"c1ccoc1", true},         {"O=Cc1ccccc1", false},
        {"c1ccccc1.C=C", false},  // two parts
    };
    for (const Case& c : cases) {
        pimol::PiSystem system = perceive(pimol::readSmiles(c.smiles), c.vanCatledge);
        std::vector<long double> expected = sumOverMatchings(system);
        pimol::FrontierOrder narrow = pimol::narrowFrontierOrder(pimol::neighboursOf(system));
        pimol::FrontierOrder given{std::vector<int>(system.atoms.size()), 0};
        std::iota(given.atoms.begin(), given.atoms.end(), 0);
        for (const pimol::FrontierOrder& order : {narrow, given}) {
            std::vector<long double> actual = pimol::matchingPolynomial<long double>(system, order);
            ASSERT_EQ(actual.size(), expected.size()) << c.smiles;
            for (std::size_t i = 0; i < actual.size(); ++i)
                EXPECT_NEAR(static_cast<double>(actual[i]), static_cast<double>(expected[i]),
                            1e-12 * (1 + std::abs(static_cast<double>(expected[i]))))
                    << c.smiles << ", x^" << i;
        }
    }
}

// MacMahon's count of plane partitions in an n x n x n box, prod over i, j, k of (i + j + k - 1) /
// (i + j + k - 2): the Kekule structures of the hexagonal benzenoid of side n (benzene, coronene,
// circumcoronene for n = 1, 2, 3).
double macMahon(int n) {
    double count = 1;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            for (int k = 1; k <= n; ++k) count *= double(i + j + k - 1) / double(i + j + k - 2);
    return count;
}

TEST(PimolAromaticity, MatchingPolynomialOfHexagonalFlakesCountsTheirKekuleStructures) {
    // The constant term of alpha_G is (-1)^(N/2) times the number of perfect matchings.
    const char* flakes[] = {"c1ccccc1", "c1cc2ccc3ccc4ccc5ccc6ccc1c1c2c3c4c5c61", CIRCUMCORONENE};
    for (int side = 1; side <= 3; ++side) {
        pimol::PiSystem flake = perceive(pimol::readSmiles(flakes[side - 1]));
        pimol::FrontierOrder order = pimol::narrowFrontierOrder(pimol::neighboursOf(flake));
        using Real = boost::multiprecision::number<boost::multiprecision::cpp_bin_float<50>>;
        Real constant = pimol::matchingPolynomial<Real>(flake, order)[0];
        EXPECT_EQ(abs(constant), Real(std::round(macMahon(side)))) << "side " << side;
    }
    EXPECT_EQ(std::round(macMahon(3)), 980);
}

TEST(PimolAromaticity, MatchingPolynomialOfC60CountsItsKekuleStructuresAndMatchings) {
    pimol::PiSystem c60 = perceive(pimol::readSmiles(C60));
    pimol::FrontierOrder order = pimol::narrowFrontierOrder(pimol::neighboursOf(c60));
    EXPECT_LE(order.width, 12);
    using Real = boost::multiprecision::number<boost::multiprecision::cpp_bin_float<50>>;
    std::vector<Real> coefficients = pimol::matchingPolynomial<Real>(c60, order);
    // Its constant term counts the perfect matchings (Kekule structures), 12,500, and the sum of
    // the magnitudes all matchings: Hosoya's index of C60, 1,417,036,634,543,488.
    EXPECT_EQ(coefficients[0], Real(12500));
    Real matchings = 0;
    for (const Real& coefficient : coefficients) matchings += abs(coefficient);
    EXPECT_EQ(matchings, Real("1417036634543488"));
}

TEST(PimolAromaticity, ReferenceRootsOfRingsReachTheirClosedFormAtEachPrecisionsBound) {
    // The matching polynomial of a ring of n is 2 T_n(x/2): roots 2 cos((2k - 1) pi / 2n).
    for (const pimol::ReferencePrecision& precision : pimol::REFERENCE_PRECISIONS) {
        int n = precision.maxAtoms;
        pimol::ReferenceSpectrum spectrum = pimol::referenceSpectrumIn(carbons(n, true), precision.digits);
        ASSERT_EQ(static_cast<int>(spectrum.roots.size()), n) << spectrum.reason;
        for (int k = 1; k <= n; ++k)
            EXPECT_NEAR(spectrum.roots[k - 1], -2 * std::cos((2 * k - 1) * std::numbers::pi / (2 * n)), 1e-9)
                << n << " atoms in " << precision.digits << " digits, root " << k;
    }
    // A chain is a tree, whose matching polynomial is its characteristic polynomial.
    int n = pimol::REFERENCE_PRECISIONS[1].maxAtoms;
    pimol::ReferenceSpectrum chain = pimol::referenceSpectrum(carbons(n, false));
    for (int k = 1; k <= n; ++k)
        EXPECT_NEAR(chain.roots[k - 1], -2 * std::cos(k * std::numbers::pi / (n + 1)), 1e-9) << "root " << k;
}

TEST(PimolAromaticity, ReferenceSpectrumSaysWhyItIsNotComputed) {
    pimol::ReferenceSpectrum tooLarge = pimol::referenceSpectrum(carbons(pimol::MAX_REFERENCE_PI_ATOMS + 1, true));
    EXPECT_TRUE(tooLarge.roots.empty());
    EXPECT_NE(tooLarge.reason.find(std::to_string(pimol::MAX_REFERENCE_PI_ATOMS)), std::string::npos);
    // A square grid of 14 x 14 atoms keeps 14 on any front that sweeps it: 2^14 polynomials of
    // 197 coefficients, past the bound.
    pimol::PiSystem grid = carbons(196, false);
    grid.bonds.clear();
    for (int r = 0; r < 14; ++r)
        for (int c = 0; c < 14; ++c) {
            int atom = 14 * r + c + 1;
            if (c < 13) grid.bonds.push_back({atom, atom + 1, 1.0, {}});
            if (r < 13) grid.bonds.push_back({atom, atom + 14, 1.0, {}});
        }
    pimol::ReferenceSpectrum wide = pimol::referenceSpectrum(grid);
    EXPECT_TRUE(wide.roots.empty());
    EXPECT_GE(wide.frontierWidth, 14);
    EXPECT_NE(wide.reason.find("frontier"), std::string::npos) << wide.reason;
}

TEST(PimolAromaticity, RealRootsComeAsOftenAsTheirMultiplicity) {
    // (x - 1)^3 (x + 2)^2 x^2 (x - 0.5): each root found in ascending order, as often as it is one.
    using Real = boost::multiprecision::number<boost::multiprecision::cpp_bin_float<50>>;
    std::vector<Real> coefficients{1};
    for (double root : {1.0, 1.0, 1.0, -2.0, -2.0, 0.0, 0.0, 0.5}) {
        std::vector<Real> times(coefficients.size() + 1, Real(0));
        for (std::size_t i = 0; i < coefficients.size(); ++i) {
            times[i + 1] += coefficients[i];
            times[i] -= root * coefficients[i];
        }
        coefficients = times;
    }
    std::vector<Real> roots = pimol::realRoots(coefficients, Real(-10), Real("1e-12"));
    const double expected[] = {-2, -2, 0, 0, 0.5, 1, 1, 1};
    ASSERT_EQ(roots.size(), std::size(expected));
    for (std::size_t k = 0; k < roots.size(); ++k) EXPECT_NEAR(static_cast<double>(roots[k]), expected[k], 1e-12) << k;
}

// ---- Published values ----

struct Published {
    const char* name;
    const char* smiles;
    bool vanCatledge;
    double tre, percentTre, mre, susceptibility;  // NaN where not published
};

void expectPublished(const char* name, const std::optional<double>& actual, double expected, double tolerance) {
    if (std::isnan(expected)) return;
    ASSERT_TRUE(actual) << name;
    EXPECT_NEAR(*actual, expected, tolerance) << name;
}

TEST(PimolAromaticity, AiharasResonanceEnergiesAndLondonsSusceptibilities) {
    const double none = std::nan("");
    // TRE, %TRE and MRE as published, to their decimals (Aihara's MRE of naphthalene is the sum of
    // his rounded A_r); the susceptibilities relative to benzene's.
    const Published cases[] = {
        {"benzene", "c1ccccc1", false, 0.2726, 3.528, 0.2222, 1.000},
        {"naphthalene", "c1ccc2ccccc2c1", false, 0.3888, 2.924, 0.2894, 2.185},
        {"anthracene", "c1ccc2cc3ccccc3cc2c1", false, 0.475, none, none, 3.448},
        {"azulene", "c1ccc2cccc2cc1", false, 0.151, none, none, none},
        {"coronene", "c1cc2ccc3ccc4ccc5ccc6ccc1c1c2c3c4c5c61", false, none, none, none, 9.794},
        {"pyridine", "c1ccncc1", true, 0.2685, none, none, none},
    };
    for (const Published& c : cases) {
        pimol::Aromaticity a = aromaticityOf(c.smiles, c.vanCatledge).aromaticity;
        expectPublished(c.name, a.topologicalResonanceEnergy, c.tre, 5e-4);
        expectPublished(c.name, a.percentTopologicalResonanceEnergy, c.percentTre, 5e-4);
        expectPublished(c.name, a.magneticResonanceEnergy, c.mre, 2e-4);
        expectPublished(c.name, a.susceptibility, c.susceptibility, 5e-4);
    }
}

TEST(PimolAromaticity, NaphthalenesCircuitsAndBonds) {
    Computed naphthalene = aromaticityOf("c1ccc2ccccc2c1");  // the central bond is 4-9
    const auto& circuits = *naphthalene.aromaticity.circuits;
    ASSERT_EQ(circuits.size(), 3u);
    // The two rings, then the perimeter, each clockwise from its lowest atom.
    EXPECT_EQ(circuits[0].atoms, (std::vector<int>{1, 2, 3, 4, 9, 10}));
    EXPECT_EQ(circuits[1].atoms, (std::vector<int>{4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(circuits[2].atoms.size(), 10u);
    const double published[] = {0.504, 0.504, 0.589};  // ring currents in benzene's unit
    const double areas[] = {1, 1, 2};
    for (int r = 0; r < 3; ++r) {
        EXPECT_NEAR(*circuits[r].current, published[r], 5e-4) << "circuit " << r + 1;
        EXPECT_NEAR(*circuits[r].area, areas[r], 1e-6) << "circuit " << r + 1;
    }
    for (std::size_t b = 0; b < naphthalene.system.bonds.size(); ++b) {
        const pimol::PiBond& bond = naphthalene.system.bonds[b];
        const pimol::BondAromaticity& values = naphthalene.aromaticity.bonds[b];
        bool central = bond.first == 4 && bond.second == 9;
        // The central bond is in both rings, every other bond in one ring and the perimeter.
        EXPECT_NEAR(*values.magnetic, central ? 2 * circuits[0].resonanceEnergy
                                              : circuits[0].resonanceEnergy + circuits[2].resonanceEnergy, EXACT);
        EXPECT_NEAR(std::abs(*values.current), central ? 0.0 : 0.504 + 0.589, 1e-3) << bond.first << "-" << bond.second;
    }
}

TEST(PimolAromaticity, BenzeneBondsAndBridges) {
    Computed benzene = aromaticityOf("c1ccccc1");
    for (const pimol::BondAromaticity& bond : benzene.aromaticity.bonds) {
        // One circuit: striking out its term is the whole TRE, its A the whole MRE.
        EXPECT_NEAR(*bond.topological, *benzene.aromaticity.topologicalResonanceEnergy, EXACT);
        EXPECT_NEAR(*bond.magnetic, 2.0 / 9, EXACT);
        EXPECT_NEAR(std::abs(*bond.current), 1.0, EXACT);
    }
    // Styrene's ring bonds carry its one circuit; its vinyl bonds none.
    Computed styrene = aromaticityOf("C=Cc1ccccc1");
    for (std::size_t b = 0; b < styrene.system.bonds.size(); ++b) {
        bool vinyl = styrene.system.bonds[b].first <= 2;
        const pimol::BondAromaticity& bond = styrene.aromaticity.bonds[b];
        if (!vinyl) {
            EXPECT_NEAR(*bond.topological, *styrene.aromaticity.topologicalResonanceEnergy, EXACT) << b;
            continue;
        }
        EXPECT_EQ(*bond.topological, 0.0);  // exactly: a bridge's phase is a change of gauge
        EXPECT_EQ(*bond.magnetic, 0.0);
        EXPECT_NEAR(*bond.current, 0.0, EXACT) << b;
    }
}

// ---- Identities between the circuits and London's response ----

TEST(PimolAromaticity, SusceptibilityAndBondCurrentsAreSumsOverTheCircuits) {
    const char* molecules[] = {"c1ccc2ccccc2c1", "c1ccc2cccc2cc1", "C1=CC2=CC=CC2=C1", "C1=CC=CC2=CC=CC=CC2=C1",
                               "c1cc2ccc3ccc4ccc5ccc6ccc1c1c2c3c4c5c61", "c1cc[nH]c1", "[CH2]c1ccccc1",
                               "[cH-]1cccc1", "[cH+]1cccccc1", "c1ccc(cc1)-c1ccccc1"};
    for (const char* smiles : molecules) {
        Computed m = aromaticityOf(smiles, true);
        const pimol::Aromaticity& a = m.aromaticity;
        ASSERT_TRUE(a.circuits && a.susceptibility) << smiles;
        // chi / chi_benzene = sum of A_r (S_r / S_0)^2 / A_benzene.
        double sum = 0.0;
        for (const pimol::AromaticCircuit& circuit : *a.circuits)
            sum += circuit.resonanceEnergy * *circuit.area * *circuit.area / pimol::BENZENE_CIRCUIT_RESONANCE;
        EXPECT_NEAR(*a.susceptibility, sum, 1e-9) << smiles;
        // A bond's current is the sum of the currents of the circuits through it, each counted in
        // the sense its clockwise course takes through the bond.
        for (std::size_t b = 0; b < m.system.bonds.size(); ++b) {
            int first = m.system.bonds[b].first, second = m.system.bonds[b].second;
            double through = 0.0;
            for (const pimol::AromaticCircuit& circuit : *a.circuits)
                for (std::size_t i = 0; i < circuit.atoms.size(); ++i) {
                    int from = circuit.atoms[i], to = circuit.atoms[(i + 1) % circuit.atoms.size()];
                    if (from == first && to == second) through += *circuit.current;
                    if (from == second && to == first) through -= *circuit.current;
                }
            EXPECT_NEAR(*a.bonds[b].current, through, 1e-9) << smiles << ", bond " << first << "-" << second;
        }
    }
}

// ---- Signs, ions and open shells ----

TEST(PimolAromaticity, AntiaromaticRingsAreNegativeAndAromaticIonsPositive) {
    for (const char* smiles : {"C1=CC2=CC=CC2=C1", "C1=CC=CC2=CC=CC=CC2=C1"}) {  // pentalene, heptalene
        pimol::Aromaticity a = aromaticityOf(smiles).aromaticity;
        EXPECT_LT(*a.topologicalResonanceEnergy, 0) << smiles;
        EXPECT_LT(*a.magneticResonanceEnergy, 0) << smiles;
        EXPECT_LT(*a.susceptibility, 0) << smiles;  // paratropic
    }
    // Cyclobutadiene: the ring's roots -2, 0, 0, 2; its reference's -/+sqrt(2 +/- sqrt2). With 2 or 6
    // electrons both sides fill -2 and the pair at 0 or nothing: TRE = 4 - 2 sqrt(2 + sqrt2) > 0.
    for (const char* smiles : {"[CH+]1C=C[CH+]1", "[CH-]1C=C[CH-]1"}) {
        pimol::Aromaticity a = aromaticityOf(smiles).aromaticity;
        EXPECT_NEAR(*a.topologicalResonanceEnergy, 4 - 2 * std::sqrt(2 + std::numbers::sqrt2), EXACT) << smiles;
        EXPECT_GT(*a.magneticResonanceEnergy, 0) << smiles;
    }
    // The neutral ring's 4 electrons leave its degenerate pair half filled (a triplet):
    // TRE = 4 - 2 (sqrt(2 + sqrt2) + sqrt(2 - sqrt2)) = -1.2263, and no magnetic values.
    pimol::Aromaticity cyclobutadiene = aromaticityOf("C1=CC=C1").aromaticity;
    EXPECT_NEAR(*cyclobutadiene.topologicalResonanceEnergy,
                4 - 2 * (std::sqrt(2 + std::numbers::sqrt2) + std::sqrt(2 - std::numbers::sqrt2)), EXACT);
    EXPECT_FALSE(cyclobutadiene.circuits);
    EXPECT_FALSE(cyclobutadiene.susceptibility);
    std::vector<std::string_view> absent;
    for (const pimol::UndefinedIndex& undefined : cyclobutadiene.undefined) {
        absent.push_back(undefined.index);
        EXPECT_NE(undefined.reason.find("partly filled"), std::string::npos) << undefined.reason;
    }
    EXPECT_EQ(absent.size(), 5u);
}

// The pi energy of `electrons` in the levels 2 cos(theta) for the angles given, filled from
// the top two at a time (a shared degenerate level gives the same sum), as X, positive bonding.
double filledFromTheTop(std::vector<double> levels, int electrons) {
    std::sort(levels.rbegin(), levels.rend());
    double energy = 0;
    for (std::size_t j = 0; electrons > 0; ++j, electrons -= 2) energy += std::min(electrons, 2) * levels[j];
    return energy;
}

TEST(PimolAromaticity, RingsAndTheirIonsInClosedForm) {
    // A ring of n: orbitals 2 cos(2 pi k / n), reference roots 2 cos((2k - 1) pi / 2n), both
    // filled with the ion's electrons; Hueckel's 4m + 2 positive, 4m negative.
    struct Ring {
        const char* smiles;
        int atoms, electrons;
    };
    const Ring rings[] = {{"[CH+]1C=C1", 3, 2},       {"[cH-]1cccc1", 5, 6},     {"[cH+]1cccccc1", 7, 6},
                          {"C1=CC=CC=CC=C1", 8, 8},    {"c1ccccc1", 6, 6},        {"[CH-]1C=CC=CC=C[CH-]1", 8, 10}};
    for (const Ring& ring : rings) {
        std::vector<double> orbitals, reference;
        for (int k = 0; k < ring.atoms; ++k) {
            orbitals.push_back(2 * std::cos(2 * std::numbers::pi * k / ring.atoms));
            reference.push_back(2 * std::cos((2 * k + 1) * std::numbers::pi / (2 * ring.atoms)));
        }
        double expected = filledFromTheTop(orbitals, ring.electrons) - filledFromTheTop(reference, ring.electrons);
        Computed m = aromaticityOf(ring.smiles);
        ASSERT_EQ(m.result.electrons, ring.electrons) << ring.smiles;
        EXPECT_NEAR(*m.aromaticity.topologicalResonanceEnergy, expected, EXACT) << ring.smiles;
        EXPECT_EQ(expected > 0, ring.electrons % 4 == 2) << ring.smiles;
    }
}

TEST(PimolAromaticity, ValuesDoNotDependOnTheAtomsOrder) {
    const std::pair<const char*, const char*> orders[] = {
        {"c1ccc2ccccc2c1", "c12ccccc1cccc2"},
        {"c1ccc2cccc2cc1", "c12cccc1ccccc2"},                     // azulene
        {"c1ccc2c(c1)ccc1ccccc12", "c1ccc2cc3ccccc3cc2c1"},      // phenanthrene and anthracene: not equal
    };
    for (int i = 0; i < 2; ++i) {
        pimol::Aromaticity a = aromaticityOf(orders[i].first).aromaticity;
        pimol::Aromaticity b = aromaticityOf(orders[i].second).aromaticity;
        EXPECT_NEAR(*a.topologicalResonanceEnergy, *b.topologicalResonanceEnergy, EXACT) << orders[i].second;
        EXPECT_NEAR(*a.magneticResonanceEnergy, *b.magneticResonanceEnergy, EXACT) << orders[i].second;
        EXPECT_NEAR(*a.susceptibility, *b.susceptibility, 1e-6) << orders[i].second;
        std::vector<double> breA, breB;
        for (const auto& bond : a.bonds) breA.push_back(*bond.topological);
        for (const auto& bond : b.bonds) breB.push_back(*bond.topological);
        std::sort(breA.begin(), breA.end());
        std::sort(breB.begin(), breB.end());
        for (std::size_t k = 0; k < breA.size(); ++k) EXPECT_NEAR(breA[k], breB[k], EXACT) << orders[i].second;
    }
    // The check has teeth: isomers differ.
    EXPECT_GT(std::abs(*aromaticityOf(orders[2].first).aromaticity.topologicalResonanceEnergy -
                       *aromaticityOf(orders[2].second).aromaticity.topologicalResonanceEnergy),
              0.01);
}

// ---- Bounds ----

TEST(PimolAromaticity, C60AndCircumcoroneneHaveTheirTreButTooManyCircuits) {
    // Circumcoronene: TRE positive (aromatic), from a frontier of at most 8 atoms.
    Computed flake = aromaticityOf(CIRCUMCORONENE);
    EXPECT_GT(*flake.aromaticity.topologicalResonanceEnergy, 0);
    EXPECT_LE(pimol::narrowFrontierOrder(pimol::neighboursOf(flake.system)).width, 8);
    EXPECT_FALSE(flake.aromaticity.circuits);
    EXPECT_TRUE(flake.aromaticity.susceptibility);

    Computed c60 = aromaticityOf(C60);
    const pimol::Aromaticity& a = c60.aromaticity;
    // The reference energy from the roots in four times the digits: the precision is enough.
    double fine = 0.0;
    {
        pimol::ReferenceSpectrum spectrum = pimol::referenceSpectrumIn(c60.system, pimol::REFERENCE_PRECISIONS[2].digits);
        std::vector<double> x = spectrum.roots;
        for (int j = 0; j < 30; ++j) fine += 2 * x[j];  // 60 electrons in the 30 lowest roots, none degenerate
    }
    EXPECT_NEAR(*a.topologicalResonanceEnergy, fine - c60.result.totalPiEnergy, 1e-10);
    EXPECT_FALSE(a.circuits);
    EXPECT_FALSE(a.magneticResonanceEnergy);
    // The susceptibility of the cage in space, taken on its parallel view: small and of either
    // sign as its pentagons' paratropic and its hexagons' diatropic currents all but cancel.
    // London's phases B.(r_p x r_q)/2 on the 3D embedding, in numpy, give -0.21 with the field
    // along any axis, an icosahedron's being alike; the Schlegel diagram's perspective gave 566.
    ASSERT_TRUE(a.susceptibility);
    EXPECT_NEAR(*a.susceptibility, -0.21, 0.02);
    // Its bond currents, round faces at every angle to the field, are left out with the reason.
    EXPECT_TRUE(a.bonds[0].topological && !a.bonds[0].current && !a.bonds[0].magnetic);
    std::string currentReason;
    for (const pimol::UndefinedIndex& undefined : a.undefined)
        if (undefined.index == pimol::CURRENT_NAME) currentReason = undefined.reason;
    EXPECT_NE(currentReason.find("cage"), std::string::npos) << currentReason;

    // A methyl on a dihydrofullerene: no Schlegel diagram draws the methyl apart, and on the
    // tangle of crossing bonds left (its susceptibility came out -52) the field means nothing.
    std::string methyl = C60;
    methyl.replace(0, 5, "C12(C)C3");
    const Computed tangled = aromaticityOf(methyl);
    EXPECT_FALSE(tangled.aromaticity.susceptibility);
    EXPECT_TRUE(tangled.aromaticity.topologicalResonanceEnergy);
    for (const pimol::UndefinedIndex& undefined : tangled.aromaticity.undefined)
        if (undefined.index == pimol::SUSCEPTIBILITY_NAME) currentReason = undefined.reason;
    EXPECT_NE(currentReason.find("no Schlegel diagram"), std::string::npos) << currentReason;
}

TEST(PimolAromaticity, AChainIsItsOwnReferenceAtAnySize) {
    // 500 atoms, past the bounds of the matching polynomial, the bonds' energies and the
    // circuits: a tree has no circuit, so its TRE and every bond's energy is 0 exactly.
    pimol::PiSystem chain = carbons(500, false);
    pimol::Aromaticity a = pimol::computeAromaticity(chain, pimol::computeHuckel(chain), {std::nullopt, "no drawing"});
    EXPECT_EQ(*a.topologicalResonanceEnergy, 0.0);
    EXPECT_EQ(*a.percentTopologicalResonanceEnergy, 0.0);
    EXPECT_EQ(*a.magneticResonanceEnergy, 0.0);
    EXPECT_TRUE(a.circuits && a.circuits->empty());
    for (const pimol::BondAromaticity& bond : a.bonds) EXPECT_TRUE(*bond.topological == 0.0 && *bond.magnetic == 0.0);
    std::vector<std::string_view> absent;
    for (const pimol::UndefinedIndex& undefined : a.undefined) absent.push_back(undefined.index);
    EXPECT_EQ(absent, (std::vector<std::string_view>{pimol::SUSCEPTIBILITY_NAME, pimol::CURRENT_NAME}));
}

TEST(PimolAromaticity, ValuesOfTheFieldNeedPlaces) {
    pimol::Molecule molecule = pimol::readSmiles("c1ccccc1");
    pimol::PiSystem system = perceive(molecule);
    pimol::CompoundResult result = pimol::computeHuckel(system);
    pimol::Aromaticity a = pimol::computeAromaticity(system, result, {std::nullopt, "no drawing"});
    EXPECT_FALSE(a.susceptibility);
    EXPECT_FALSE(a.bonds[0].current);
    ASSERT_TRUE(a.circuits);
    EXPECT_NEAR(a.circuits->front().resonanceEnergy, 2.0 / 9, EXACT);
    EXPECT_FALSE(a.circuits->front().current);
    for (const pimol::UndefinedIndex& undefined : a.undefined) EXPECT_EQ(undefined.reason, "no drawing");
}

}  // namespace
