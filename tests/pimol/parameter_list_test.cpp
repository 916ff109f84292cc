// A list of parameter sets read as one table: each type from the first set
// that has it, each heteroatom bond's k from the first set with a pair row for
// it, whichever sets typed its atoms, and a row naming elements serving every
// atom of them. The values are the published ones of the shipped sets (Streitwieser's
// N-O 0.7; Van-Catledge's N1-N1 1.09, N1-O2 0.80, O1-O1 1.26, B-B 0.87).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "pimol/common/refusal.h"
#include "pimol/molecule/molecule_input.h"
#include "pimol/molecule/pi_system.h"

namespace {

// The bonds of `smiles` between two heteroatoms, each as "N-O k=0.700 (set line L)".
std::vector<std::string> heteroatomBonds(const char* smiles, const pimol::ParameterTable& table,
                                         std::vector<std::string>* warnings = nullptr) {
    pimol::Molecule molecule = pimol::readSmiles(smiles);
    pimol::PiSystem system = pimol::perceivePiSystem(molecule.plain, molecule.name, table);
    std::vector<std::string> bonds;
    for (const pimol::PiBond& bond : system.bonds) {
        const pimol::PiAtom& a = system.atoms[bond.first - 1];
        const pimol::PiAtom& b = system.atoms[bond.second - 1];
        if (a.element == "C" || b.element == "C") continue;
        char k[16];
        std::snprintf(k, sizeof k, "%.3f", bond.k);
        bonds.push_back(a.type + "-" + b.type + " k=" + k + " (" + pimol::describeSource(bond.source) + ")");
    }
    if (warnings) *warnings = system.warnings;
    return bonds;
}

const std::string STREITWIESER = PARAMETER_TABLE;
const std::string VAN_CATLEDGE = VAN_CATLEDGE_TABLE;

pimol::ParameterTable list(const std::string& first, const std::string& second) {
    return pimol::readParameters(first + "," + second);
}

bool mentions(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

TEST(PimolParameterList, ABondTakesItsKFromTheFirstSetWithAPairForIt) {
    // Isoxazole's N1-O2 bond: Van-Catledge's 0.80 when it comes first, Streitwieser's 0.7 otherwise.
    EXPECT_EQ(heteroatomBonds("c1cnoc1", list(VAN_CATLEDGE, STREITWIESER)),
              std::vector<std::string>{"N1-O2 k=0.800 (" + VAN_CATLEDGE + " line 45)"});
    EXPECT_EQ(heteroatomBonds("c1cnoc1", list(STREITWIESER, VAN_CATLEDGE)),
              std::vector<std::string>{"N1-O2 k=0.700 (" + STREITWIESER + " line 27)"});
}

TEST(PimolParameterList, ALaterSetGivesThePairTheFirstSetLacks) {
    // Pyridazine's N1 is Streitwieser's, who lists no N-N bond; Van-Catledge's N1-N1 1.09 serves,
    // with no warning that k = 1 was used.
    std::vector<std::string> warnings;
    EXPECT_EQ(heteroatomBonds("c1ccnnc1", list(STREITWIESER, VAN_CATLEDGE), &warnings),
              std::vector<std::string>{"N1-N1 k=1.090 (" + VAN_CATLEDGE + " line 42)"});
    EXPECT_FALSE(mentions(warnings, "k = 1.000 used"));
    EXPECT_EQ(heteroatomBonds("c1ccnnc1", pimol::readParameters(STREITWIESER), &warnings),
              std::vector<std::string>{"N1-N1 k=1.000 (default)"});
    EXPECT_TRUE(mentions(warnings, "gives a k for types N1 and N1, k = 1.000 used"));
}

TEST(PimolParameterList, KeepsThePairsOfTwoAtomsOfOneType) {
    pimol::ParameterTable merged = list(VAN_CATLEDGE, STREITWIESER);
    struct {
        const char* type;
        double k;
    } const sameType[] = {{"N1", 1.09}, {"O1", 1.26}, {"B", 0.87}};
    for (const auto& pair : sameType) {
        const pimol::AtomType* type = nullptr;
        for (const pimol::AtomType& each : merged.types)
            if (each.name == pair.type) type = &each;
        ASSERT_NE(type, nullptr) << pair.type;
        const pimol::PairParameter* found = merged.findPair(*type, *type);
        ASSERT_NE(found, nullptr) << pair.type;
        EXPECT_DOUBLE_EQ(found->k, pair.k) << pair.type;
    }
}

// A table of the user's own that types only O- (made up for the test: no published value
// exists), before Streitwieser's: nitrobenzene's N+ is Streitwieser's, one O his O1, the
// other the user's O-; Streitwieser's "pair N O" names elements and serves both bonds.
TEST(PimolParameterList, AnElementPairServesAtomsOfEverySet) {
    std::filesystem::path table = std::filesystem::temp_directory_path() /
                                  ("pimol-oxide-" + std::to_string(getpid()) + ".tsv");
    std::ofstream(table) << "atom\tO-\tO\t-1\t2\t2.5\t0.8\tO-, two electrons (made up for the test)\n";
    std::vector<std::string> bonds =
        heteroatomBonds("c1ccccc1[N+](=O)[O-]", list(table.string(), STREITWIESER));
    std::filesystem::remove(table);
    EXPECT_EQ(bonds, (std::vector<std::string>{"N+-O1 k=0.700 (" + STREITWIESER + " line 27)",
                                               "N+-O- k=0.700 (" + STREITWIESER + " line 27)"}));
}

TEST(PimolParameterList, RefusesAPairFieldThatNamesNothing) {
    try {
        pimol::parseParameterTable("atom\tN1\tN\t0\t1\t0.5\t1.0\tN\npair\tN1\tNq\t0.9\n", "own.tsv");
        FAIL() << "the row was taken";
    } catch (const pimol::Refusal& refusal) {
        EXPECT_NE(std::string(refusal.what()).find("own.tsv line 2: the pair's 'Nq' names no type of this table and no element"),
                  std::string::npos)
            << refusal.what();
    }
}

}  // namespace
