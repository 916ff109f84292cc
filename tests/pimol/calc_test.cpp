// `pimol calc` as a real program: its report and JSON on the molecules whose
// answers are known in closed form, its warning on a partly filled degenerate
// level, and its going on past a refused molecule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <set>

#include "tests/pimol/json_value.h"
#include "tests/pimol/pimol_runs.h"
#include "tests/pimol/test_files.h"

namespace {

using pimoltest::runPimol;

// Gathers an object's member names into a set, so a test can either look for single names with
// count or compare the whole list with EXPECT_EQ, whatever order the JSON gives them in. An object
// without members gives an empty set.
std::set<std::string> namesOf(const jsontest::Value& object) {
    std::set<std::string> names;
    for (const auto& [name, value] : object.members) names.insert(name);
    return names;
}

TEST(PimolCalc, GoesOnPastARefusedMoleculeAndSaysWhy) {
    // The refused molecule stands between two good ones, so the run has to carry on after it.
    // Molecules are numbered by their place among the arguments: benzene stays molecule 3 although
    // only two are reported.
    ptyrun::RunResult run = runPimol({"calc", "C=C", "CCO", "c1ccccc1"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("molecule 1, C=C:"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("molecule 3, c1ccccc1:"), std::string::npos) << run.out;
    // Benzene's six electrons fill levels at -2, -1 and -1, two in each: 2(-2) + 4(-1) = -8.
    EXPECT_NE(run.out.find("total pi-electron energy: -8.0000"), std::string::npos) << run.out;
    // The whole of stderr is compared, so a second message or a stray warning about the other two
    // molecules would fail here.
    EXPECT_EQ(run.err, "pimol: CCO: no pi system (no double, triple or aromatic bond)\n");
    // One blank line parts two reports, and the refused molecule between them adds no gap of its
    // own to stdout.
    EXPECT_NE(run.out.find("multiplicity: 1 (0 unpaired electrons)\n\nmolecule 3, c1ccccc1:"), std::string::npos) << run.out;

    // With the refused molecule first, the report must open straight away with molecule 2. A
    // result of 0 from rfind with start 0 means "starts with", so a separating blank line left at
    // the top would fail.
    ptyrun::RunResult first = runPimol({"calc", "CCO", "C=C"});
    EXPECT_EQ(first.status, 1);
    EXPECT_EQ(first.out.rfind("molecule 2, C=C:", 0), 0u) << first.out;

    // In JSON a refused molecule keeps its place in the list, with the reason in place of results,
    // so index 1 still matches the second argument. The exit status is 1 here as well.
    ptyrun::RunResult json = runPimol({"calc", "--json", "-", "C=C", "CCO"});
    EXPECT_EQ(json.status, 1);
    jsontest::Value document = jsontest::parse(json.out);
    const jsontest::Value& refused = document["molecules"][1];
    EXPECT_EQ(refused["name"].text, "CCO");
    EXPECT_EQ(refused["refused"].text, "no pi system (no double, triple or aromatic bond)");
}

TEST(PimolCalc, GivesTheAllylRadicalAsDataUnderTheDocumentedNames) {
    ptyrun::RunResult run = runPimol({"calc", "--json", "-", "C=C[CH2]"});
    ASSERT_EQ(run.status, 0) << run.err;
    jsontest::Value document = jsontest::parse(run.out);
    EXPECT_NE(document["occupation_rule"].text.find("aufbau"), std::string::npos);
    const jsontest::Value& allyl = jsontest::compoundOf(document["molecules"][0]);
    for (const char* name : {"total_pi_energy", "multiplicity", "orbitals", "atoms", "bonds"})
        EXPECT_EQ(allyl.members.count(name), 1u) << name;
    // Allyl's levels are -sqrt2, 0 and +sqrt2. Two electrons lie in the lowest and the third at 0
    // adds nothing, which makes -2 sqrt2, about -2.8284.
    EXPECT_NEAR(allyl["total_pi_energy"].number, -2 * std::numbers::sqrt2, 1e-6);
    EXPECT_EQ(allyl["multiplicity"].number, 2);

    // Orbitals are listed from the lowest energy up, so index 1 is the middle one, which holds the
    // odd electron.
    const jsontest::Value& nonbonding = allyl["orbitals"][1];
    for (const char* name : {"energy", "occupation", "coefficients"}) EXPECT_EQ(nonbonding.members.count(name), 1u);
    EXPECT_EQ(nonbonding["occupation"].number, 1.0);
    // (1, 0, -1)/sqrt2, its first coefficient positive.
    EXPECT_NEAR(nonbonding["coefficients"][0].number, 1 / std::numbers::sqrt2, 1e-6);
    // An eigenvector is as valid with all its signs turned, so these two checks hold only because
    // the output keeps to one choice of sign.
    EXPECT_NEAR(nonbonding["coefficients"][2].number, -1 / std::numbers::sqrt2, 1e-6);

    // These names must be present, but others may stand beside them: atoms also carry "input_atom"
    // and "parameters", which later tests read. That is why each name is counted and the sets are
    // not compared for equality.
    const std::set<std::string> atomNames = {"element", "type", "electrons", "h", "density", "net_charge",
                                             "free_valence", "spin_density"};
    // The spin density is the square of the singly filled orbital's coefficient: (1/sqrt2)^2 = 0.5
    // at the ends and 0 in the middle, adding up to the one unpaired electron.
    const double spin[] = {0.5, 0.0, 0.5};
    for (size_t r = 0; r < 3; ++r) {
        const jsontest::Value& atom = allyl["atoms"][r];
        std::set<std::string> names = namesOf(atom);
        for (const std::string& name : atomNames) EXPECT_EQ(names.count(name), 1u) << name;
        EXPECT_EQ(atom["element"].text, "C");
        EXPECT_NEAR(atom["spin_density"].number, spin[r], 1e-6);
        // Each carbon gives one electron and keeps a density of one: an end has 2(1/4) + 1/2 = 1
        // and the middle 2(1/2) = 1, so no charge is left on any of them.
        EXPECT_NEAR(atom["net_charge"].number, 0.0, 1e-6);
    }
    const jsontest::Value& bond = allyl["bonds"][0];
    // Atoms in a bond are numbered from 1, unlike the array indices used to reach them here.
    EXPECT_EQ(bond["atoms"][0].number, 1);
    EXPECT_EQ(bond["atoms"][1].number, 2);
    EXPECT_EQ(bond["k"].number, 1.0);
    // Only the filled lowest orbital, (1/2, 1/sqrt2, 1/2), adds to the bond order: 2(1/2)(1/sqrt2)
    // = 0.7071. The nonbonding orbital is zero on the middle atom and gives nothing.
    EXPECT_NEAR(bond["order"].number, 1 / std::numbers::sqrt2, 1e-6);
}

// Each orbital's electrons and their unpaired part: the allyl radical's nonbonding orbital
// holds one; the cyclopentadienyl radical's pair at x = -0.618 shares three, half an
// unpaired one each; cyclobutadiene's pair at x = 0 one each, both unpaired (Hund).
TEST(PimolCalc, GivesEachOrbitalsOccupationAndItsUnpairedPart) {
    // The two lists of a case must be equally long, as one index walks both. Each occupation list
    // adds up to the molecule's pi electrons (3, 5 and 4), and the multiplicity is the sum of the
    // unpaired parts plus one: for cyclopentadienyl 0.5 + 0.5 + 1 = 2, for cyclobutadiene 1 + 1 +
    // 1 = 3.
    const struct {
        const char* smiles;
        std::vector<double> occupation, unpaired;
        int multiplicity;
    } cases[] = {
        {"C=C[CH2]", {2, 1, 0}, {0, 1, 0}, 2},
        {"[CH]1C=CC=C1", {2, 1.5, 1.5, 0, 0}, {0, 0.5, 0.5, 0, 0}, 2},
        {"C1=CC=C1", {2, 1, 1, 0}, {0, 1, 1, 0}, 3},
    };
    // All the molecules go into one run in the order of the cases, so index m below means the same
    // molecule in the cases and in the document.
    std::vector<std::string> arguments = {"calc", "--json", "-"};
    for (const auto& c : cases) arguments.push_back(c.smiles);
    ptyrun::RunResult run = runPimol(arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    jsontest::Value document = jsontest::parse(run.out);
    for (std::size_t m = 0; m < std::size(cases); ++m) {
        SCOPED_TRACE(cases[m].smiles);
        const jsontest::Value& molecule = jsontest::compoundOf(document["molecules"][m]);
        EXPECT_EQ(molecule["multiplicity"].number, cases[m].multiplicity);
        // Stops the test when the number of orbitals is wrong, before the loop indexes them.
        ASSERT_EQ(molecule["orbitals"].size(), cases[m].occupation.size());
        for (std::size_t i = 0; i < cases[m].occupation.size(); ++i) {
            EXPECT_NEAR(molecule["orbitals"][i]["occupation"].number, cases[m].occupation[i], 1e-6) << "orbital " << i + 1;
            EXPECT_NEAR(molecule["orbitals"][i]["unpaired"].number, cases[m].unpaired[i], 1e-6) << "orbital " << i + 1;
        }
    }
}

TEST(PimolCalc, FreeValenceIsNullOffCarbon) {
    // Aniline's nitrogen comes first in the SMILES, so it is atom 0 and the ring carbon bonded to
    // it atom 1. The nitrogen's free valence is present as null, not as a number; the carbon's has
    // a value.
    ptyrun::RunResult run = runPimol({"calc", "--json", "-", "Nc1ccccc1"});
    ASSERT_EQ(run.status, 0) << run.err;
    jsontest::Value document = jsontest::parse(run.out);
    const jsontest::Value& atoms = jsontest::compoundOf(document["molecules"][0])["atoms"];
    EXPECT_EQ(atoms[0]["element"].text, "N");
    EXPECT_TRUE(atoms[0]["free_valence"].isNull());
    EXPECT_FALSE(atoms[1]["free_valence"].isNull());
}

// Cyclobutadiene's nonbonding pair holds 2 of its 4 electrons; the
// cycloheptatrienyl radical's pair at x = -2 cos(4 pi/7) = 0.4450 the 7th.
TEST(PimolCalc, WarnsOfAPartlyFilledDegenerateLevelAndStatesTheRule) {
    // The texts are std::string because the expected message is put together with +, which cannot
    // join two plain character pointers. The two cases also cover both wordings, "2 electrons"
    // against "1 electron", and the shares 2/2 = 1 and 1/2 = 0.5.
    const struct {
        std::string smiles, warning, multiplicity;
    } cases[] = {
        {"C1=CC=C1", "the degenerate level at x = 0.0000 (2 orbitals) is partly filled: 2 electrons shared equally, "
                     "1.0000 in each", "multiplicity: 3 (2 unpaired electrons)"},
        {"[CH]1C=CC=CC=C1", "the degenerate level at x = 0.4450 (2 orbitals) is partly filled: 1 electron shared "
                            "equally, 0.5000 in each", "multiplicity: 2 (1 unpaired electron)"},
    };
    for (const auto& c : cases) {
        ptyrun::RunResult run = runPimol({"calc", c.smiles});
        // A partly filled level is only a warning: the molecule is still reported and the status
        // stays 0.
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "pimol: " + c.smiles + ": warning: " + c.warning + "\n");
        EXPECT_NE(run.out.find("occupation: orbitals fill by the aufbau rule"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find(c.multiplicity), std::string::npos) << run.out;
    }
}

// The line of `file` that starts with `row`, counted from 1; 0 when none does.
int lineOf(const std::string& file, const std::string& row) {
    // Reading the table itself keeps the expected line numbers right when rows are added or moved.
    // Callers end `row` with a tab, so that a type is matched whole and not as the beginning of a
    // longer name.
    std::ifstream in(file);
    std::string text;
    for (int line = 1; std::getline(in, text); ++line)
        if (text.starts_with(row)) return line;
    // A file that cannot be opened ends here too, since the first getline fails.
    return 0;
}

TEST(PimolCalc, TakesEachTypeFromTheFirstSetThatHasItAndSaysWhichRow) {
    // PARAMETER_SETS has to be a string literal, as it is joined to the file name by standing next
    // to it. The set called streitwieser on the command line is checked against heteroatoms.tsv.
    const std::string vanCatledge = PARAMETER_SETS "/van-catledge-1980.tsv";
    const std::string streitwieser = PARAMETER_SETS "/heteroatoms.tsv";
    // Isoxazole's N1 and O2 and their pair from van-catledge; pyridinium's N+ from the fallback;
    // isothiazolium's N+-S2 bond has no set with both types, and takes k = 1.
    ptyrun::RunResult run =
        runPimol({"calc", "--parameters", "van-catledge,streitwieser", "--json", "-", "c1cnoc1", "c1cc[nH+]cc1",
                  "C[n+]1sccc1"});
    ASSERT_EQ(run.status, 0) << run.err;
    jsontest::Value document = jsontest::parse(run.out);
    EXPECT_EQ(document["parameters"].text, "van-catledge,streitwieser");
    // Each item is a reference to a JSON value, so `document` must stay alive and unchanged until
    // the last case is checked.
    struct Expected {
        const jsontest::Value& item;
        std::string set;
        int line;
    };
    const jsontest::Value& isoxazole = jsontest::compoundOf(document["molecules"][0]);
    const jsontest::Value& pyridinium = jsontest::compoundOf(document["molecules"][1]);
    const jsontest::Value& isothiazolium = jsontest::compoundOf(document["molecules"][2]);
    const Expected cases[] = {
        {isoxazole["atoms"][0], "carbon reference", 0},
        {isoxazole["atoms"][2], "van-catledge", lineOf(vanCatledge, "atom\tN1\t")},
        {isoxazole["atoms"][3], "van-catledge", lineOf(vanCatledge, "atom\tO2\t")},
        {isoxazole["bonds"][2], "van-catledge", lineOf(vanCatledge, "pair\tN1\tO2\t")},
        {pyridinium["atoms"][3], "streitwieser", lineOf(streitwieser, "atom\tN+\t")},
        {isothiazolium["bonds"][0], "default", 0},
    };
    for (const Expected& expected : cases) {
        EXPECT_EQ(expected.item["parameters"]["set"].text, expected.set);
        // The reference carbon and the default k have no row to point to, so their "line" must be
        // null, not 0.
        if (expected.line == 0) EXPECT_TRUE(expected.item["parameters"]["line"].isNull());
        else EXPECT_EQ(expected.item["parameters"]["line"].number, expected.line);
    }
    EXPECT_EQ(isoxazole["bonds"][2]["atoms"][0].number, 3);  // the N-O bond, k from the paper's matrix
    EXPECT_EQ(isoxazole["bonds"][2]["k"].number, 0.80);
    // The k = 1 taken for want of a pair is given in the data like any other, while its source is
    // "default" and the warning goes to stderr.
    EXPECT_EQ(isothiazolium["bonds"][0]["k"].number, 1.0);
    // The bond is named by pi atom numbers: 1-2 is N-S, with the methyl not counted. The types
    // looked for and the list of sets searched are both part of the message.
    EXPECT_NE(run.err.find("C[n+]1sccc1: warning: bond 1-2 (N-S) joins two heteroatoms: no set of "
                           "van-catledge,streitwieser gives a k for types N+ and S2, k = 1.000 used"),
              std::string::npos)
        << run.err;
}

TEST(PimolCalc, RefusesATypeTheSetsLackAndNamesTheSetsThatHaveIt) {
    // Each case gives one set without a fallback and a molecule with an atom type that only the
    // other set has. A missing atom type refuses the molecule, whereas a missing pair, as in the
    // test above, costs only a warning and k = 1.
    const struct {
        const char* parameters;
        const char* molecule;
        const char* message;
    } cases[] = {
        {"streitwieser", "c1ccsc1",
         "pimol: c1ccsc1: pi atom 4 (S, charge 0, 2 pi electrons) has no parameters in streitwieser; the shipped "
         "sets that have them: van-catledge (type S2)\n"},
        {"van-catledge", "c1cc[nH+]cc1",
         "pimol: c1cc[nH+]cc1: pi atom 4 (N, charge +1, 1 pi electron) has no parameters in van-catledge; the "
         "shipped sets that have them: streitwieser (type N+)\n"},
    };
    for (const auto& c : cases) {
        ptyrun::RunResult run = runPimol({"calc", "--parameters", c.parameters, c.molecule});
        // The refused molecule is the only one given, and the status is 1, as it is when others
        // succeed beside it.
        EXPECT_EQ(run.status, 1) << c.molecule;
        EXPECT_EQ(run.err, c.message);
    }
}

TEST(PimolCalc, IndicesOfAnOpenShellUnderTheirNamesWithTheReasonsForTheNulls) {
    // The benzyl radical has seven pi electrons in seven orbitals: three are filled and the
    // fourth, at energy 0, holds one. The orbital numbers expected below follow from this.
    ptyrun::RunResult run = runPimol({"calc", "--indices", "--json", "-", "[CH2]c1ccccc1"});
    ASSERT_EQ(run.status, 0) << run.err;
    jsontest::Value document = jsontest::parse(run.out);
    const jsontest::Value& benzyl = jsontest::compoundOf(document["molecules"][0]);
    std::set<std::string> names = namesOf(benzyl);
    for (const char* name :
         {"delocalization_energy", "homo", "somo", "lumo", "gap", "polarizability", "null_reasons"})
        EXPECT_EQ(names.count(name), 1u) << name;
    // The total is 8.7206 |beta|. Three separate double bonds have 2 each and the odd electron 0,
    // so 6 is taken off and 2.7206 remains.
    EXPECT_NEAR(benzyl["delocalization_energy"].number, 8.7206 - 6, 1e-4);
    EXPECT_EQ(benzyl["somo"]["orbitals"][0].number, 4);
    EXPECT_NEAR(benzyl["somo"]["energy"].number, 0.0, 1e-6);
    // The HOMO is the highest orbital with any electron in it, so in a radical it is the same as
    // the SOMO. The gap then runs from 0 to orbital 5 at 1.0.
    EXPECT_EQ(benzyl["homo"]["orbitals"][0].number, 4);
    EXPECT_EQ(benzyl["lumo"]["orbitals"][0].number, 5);
    EXPECT_NEAR(benzyl["gap"].number, 1.0, 1e-6);
    EXPECT_TRUE(benzyl["polarizability"].isNull());
    // The names are compared as a whole set: each null has its reason, and a value that is given,
    // such as "somo" here, has none.
    EXPECT_EQ(namesOf(benzyl["null_reasons"]), (std::set<std::string>{"polarizability"}));
    // The SMILES begins with [CH2], so atom 0 is the exocyclic carbon.
    const jsontest::Value& methylene = benzyl["atoms"][0];
    std::set<std::string> atomNames = namesOf(methylene);
    for (const char* name : {"localization", "homo_density", "lumo_density"}) EXPECT_EQ(atomNames.count(name), 1u) << name;
    EXPECT_NEAR(methylene["localization"]["radical"].number, 8.7206 - 8, 1e-4);  // benzene's -8 left behind
    EXPECT_EQ(namesOf(methylene["localization"]), (std::set<std::string>{"electrophilic", "nucleophilic", "radical"}));

    // Ethylene is the closed form of the summary line: two electrons at -1 give -2.0000, the same
    // as one separate double bond, hence no delocalisation energy, and the gap from -1 to +1 is 2.
    ptyrun::RunResult report = runPimol({"calc", "--indices", "C=C"});
    ASSERT_EQ(report.status, 0) << report.err;
    EXPECT_NE(report.out.find("indices: E_pi -2.0000 |beta|, delocalisation energy 0.0000 |beta|, gap 2.0000 |beta|, "
                              "singlet (multiplicity 1)"),
              std::string::npos)
        << report.out;
    // The line appears only when it is asked for.
    EXPECT_EQ(runPimol({"calc", "C=C"}).out.find("indices"), std::string::npos);
}

TEST(PimolCalc, AromaticityUnderItsDocumentedNamesWithOneListOfReasons) {
    // Benzene's Aihara values; with the indices, one "null_reasons" holds both's.
    ptyrun::RunResult run = runPimol({"calc", "--aromaticity", "--indices", "--json", "-", "c1ccccc1", "C1=CC=C1"});
    ASSERT_EQ(run.status, 0) << run.err;
    jsontest::Value document = jsontest::parse(run.out);
    const jsontest::Value& benzene = jsontest::compoundOf(document["molecules"][0]);
    EXPECT_NEAR(benzene["topological_resonance_energy"].number, 0.2726, 5e-5);
    // The percentage is of the energy without the resonance part, not of the total: 100 x 0.2726 /
    // (8 - 0.2726) = 3.528, where dividing by 8 would give 3.41.
    EXPECT_NEAR(benzene["percent_topological_resonance_energy"].number, 3.528, 5e-4);
    EXPECT_NEAR(benzene["magnetic_resonance_energy"].number, 2.0 / 9, 1e-6);
    EXPECT_NEAR(benzene["susceptibility"].number, 1.0, 1e-6);
    const jsontest::Value& ring = benzene["circuits"][0];
    // The set is compared for equality, so a name added to a circuit has to be added here as well.
    EXPECT_EQ(namesOf(ring), (std::set<std::string>{"atoms", "resonance_energy", "current", "area"}));
    EXPECT_EQ(ring["atoms"].size(), 6u);
    EXPECT_NEAR(ring["current"].number, 1.0, 1e-6);
    for (const jsontest::Value& bond : benzene["bonds"].items) {
        EXPECT_NEAR(bond["resonance_energy"]["topological"].number, 0.2726, 5e-5);
        EXPECT_NEAR(bond["resonance_energy"]["magnetic"].number, 2.0 / 9, 1e-6);
        // The sign of a bond's current depends on the direction in which the bond is taken, so
        // only its size is compared. With a single circuit, every bond carries the whole current.
        EXPECT_NEAR(std::abs(bond["current"].number), 1.0, 1e-6);
    }
    // Benzene's shell is closed, so it has no singly filled orbital and "somo" is the one null.
    EXPECT_EQ(namesOf(benzene["null_reasons"]), (std::set<std::string>{"somo"}));
    // Cyclobutadiene's triplet: TRE and BRE, and every magnetic value null with its reason.
    const jsontest::Value& cyclobutadiene = jsontest::compoundOf(document["molecules"][1]);
    EXPECT_LT(cyclobutadiene["topological_resonance_energy"].number, 0);
    EXPECT_TRUE(cyclobutadiene["circuits"].isNull());
    EXPECT_TRUE(cyclobutadiene["bonds"][0]["current"].isNull());
    // "polarizability" comes from the indices and the rest from the aromaticity, all in one
    // object. There is no "somo", because the triplet does have singly filled orbitals. The dotted
    // name points at one member inside a bond's "resonance_energy", whose topological part is
    // still given.
    EXPECT_EQ(namesOf(cyclobutadiene["null_reasons"]),
              (std::set<std::string>{"polarizability", "circuits", "magnetic_resonance_energy", "susceptibility",
                                     "current", "resonance_energy.magnetic"}));

    ptyrun::RunResult report = runPimol({"calc", "--aromaticity", "c1ccc2ccccc2c1"});
    ASSERT_EQ(report.status, 0) << report.err;
    // Aihara's TRE; the perimeter, two rings' area, listed third and clockwise from atom 1; the
    // central bond carrying the two rings' currents the opposite ways, no current.
    for (const char* text : {"aromaticity: TRE 0.3888 |beta|",
                             "positive where the circuits stabilise (aromatic), negative where they destabilise",
                             "  2.0000  1 2 3 4 5 6 7 8 9 10\n", "    0.0000\n"})
        EXPECT_NE(report.out.find(text), std::string::npos) << text << "\n" << report.out;
    // The two marks enclose the circuit table. A missing heading gives npos, which is not less
    // than `end`, so the assertion stops the test before an iterator is made from it.
    std::size_t table = report.out.find("  circuit "), end = report.out.find("\nbonds: resonance energy");
    ASSERT_LT(table, end);
    // Four newlines are the heading's and one for each circuit: two six-membered rings and the
    // perimeter. The newline that `end` points at lies outside the range.
    EXPECT_EQ(std::count(report.out.begin() + table, report.out.begin() + end, '\n'), 4) << "a heading and 3 circuits";
    EXPECT_EQ(runPimol({"calc", "c1ccccc1"}).out.find("aromaticity"), std::string::npos);
}

TEST(PimolCalc, PageShowsTheCurrentMapBesideTheMolecularDiagram) {
    ptyrun::RunResult page = runPimol({"calc", "--aromaticity", "--html", "-", "c1ccccc1"});
    ASSERT_EQ(page.status, 0) << page.err;
    std::size_t pair = page.out.find("<div class=\"pair\">");
    ASSERT_NE(pair, std::string::npos);
    // Both searches start at the pair's opening tag, so a figure earlier in the page cannot be
    // taken for one of these.
    std::size_t diagram = page.out.find("<figure class=\"diagram paired\">", pair);
    std::size_t currents = page.out.find("<figure class=\"currents\">", pair);
    // A missing map would give npos and pass this comparison, but the next check then searches
    // from npos, finds nothing and fails.
    EXPECT_LT(diagram, currents);
    EXPECT_NE(page.out.find("class=\"current\"", currents), std::string::npos);
    EXPECT_NE(page.out.find("TRE 0.2726|&#946;|"), std::string::npos);
    // Without the aromaticity, no map.
    EXPECT_EQ(runPimol({"calc", "--html", "-", "c1ccccc1"}).out.find("class=\"currents\""), std::string::npos);
}

// A molecule's name titles its pictures and heads its section, cut with an
// ellipsis past 40 characters; C60's 130-character SMILES is given whole in
// the page's table. A molecule a SMILES file names is titled by that name.
TEST(PimolCalc, NamesTitleThePicturesCutShortPastFortyCharacters) {
    const std::string c60 = "c12c3c4c5c1c1c6c7c2c2c8c3c3c9c4c4c%10c5c5c1c1c6c6c%11c7c2c2c7c8c3c3c8c9c4c4c9c%10c5c5c1c1c6c6c%11c2c2"
                            "c7c3c3c8c4c4c9c5c1c1c6c2c3c41";
    pimoltest::ScratchDirectory scratch;
    const std::filesystem::path named = scratch.path / "named.smi";
    // The stream is a temporary, destroyed at the end of the statement, so the file is written and
    // closed before pimol reads it.
    std::ofstream(named) << "c1ccc2ccccc2c1 naphthalene\n";
    // A SMILES and a file's path are mixed in one run, so a name taken from the SMILES itself and
    // one read from a file appear on the same page.
    ptyrun::RunResult page = runPimol({"calc", "--html", "-", c60, named.string()});
    ASSERT_EQ(page.status, 0) << page.err;
    // The ellipsis counts as the fortieth character, though it takes three bytes in UTF-8.
    const std::string shortened = c60.substr(0, 39) + "\xe2\x80\xa6";  // 39 characters and the ellipsis
    EXPECT_NE(page.out.find("<h2>" + shortened + "</h2>"), std::string::npos);
    EXPECT_NE(page.out.find("<tr><th>name</th><td>" + c60 + "</td></tr>"), std::string::npos);
    EXPECT_NE(page.out.find("Orbital energies</text>"), std::string::npos) << "the title broken after its kind";
    EXPECT_NE(page.out.find(">Molecular diagram, " + shortened + "</text>"), std::string::npos) << "the name cut in the title";
    EXPECT_EQ(page.out.find(">Orbital energies, " + c60), std::string::npos) << "no title holds it whole";
    EXPECT_NE(page.out.find("<h2>naphthalene</h2>"), std::string::npos);
    // The name takes the place of the SMILES in the headings and titles only; the table still
    // gives the SMILES.
    EXPECT_NE(page.out.find("<tr><th>SMILES</th><td>c1ccc2ccccc2c1</td></tr>"), std::string::npos);
    EXPECT_NE(page.out.find("Molecular diagram, naphthalene"), std::string::npos);
}

TEST(PimolCalc, EveryAtomNamesItsNumberInTheInput) {
    // [H] 1, C 2, the methyl's C 3, C 4, C 5, O 6: the hydrogen atom is dropped as the molecule is
    // read, and the methyl is no pi atom, so the pi atoms 1 to 4 are the input's 2, 4, 5 and 6.
    ptyrun::RunResult run = runPimol({"calc", "--json", "-", "[H]C(C)=CC=O"});
    ASSERT_EQ(run.status, 0) << run.err;
    const jsontest::Value document = jsontest::parse(run.out);
    const jsontest::Value& atoms = jsontest::compoundOf(document["molecules"][0])["atoms"];
    const int input[] = {2, 4, 5, 6};
    // Four pi atoms are expected; a different number stops the test before `input` is indexed past
    // its end.
    ASSERT_EQ(atoms.size(), std::size(input));
    for (std::size_t r = 0; r < atoms.size(); ++r) EXPECT_EQ(atoms[r]["input_atom"].number, input[r]) << "pi atom " << r + 1;
}

// A 1,000-atom polyene is large enough for the eigensolver to take the threads it is given;
// the report is the same on one as on four.
TEST(PimolCalc, ALargeMoleculeHasTheSameReportOnOneThreadOrMore) {
    std::string polyene;
    // The pieces join by single bonds, C=CC=C and so on, into one conjugated chain of 2 x 500 =
    // 1000 carbons.
    for (int i = 0; i < 500; ++i) polyene += "C=C";
    ptyrun::RunResult one = runPimol({"calc", "--threads", "1", polyene});
    ptyrun::RunResult four = runPimol({"calc", "--threads", "4", polyene});
    ASSERT_EQ(one.status, 0) << one.err;
    ASSERT_EQ(four.status, 0) << four.err;
    EXPECT_NE(one.out.find("pi atoms 1000"), std::string::npos);
    // The reports are compared as text, so even a difference in the last printed digit between
    // thread counts would fail.
    EXPECT_EQ(one.out, four.out);

    ptyrun::RunResult none = runPimol({"calc", "--threads", "0", "C=C"});
    // A bad option value ends with status 2, apart from the 1 of a refused molecule or an output
    // that cannot be written. Only the start of stderr is compared, so more text may follow the
    // message.
    EXPECT_EQ(none.status, 2);
    EXPECT_EQ(none.err.rfind("pimol: calc: --threads: Value 0 not in range 1 to 1024\n", 0), 0u) << none.err;
}

// Each output calc cannot write is named with the reason, in a line of its own, as read's and run's are.
TEST(PimolCalc, ReportsEachOutputItCannotWriteWithItsReason) {
    // On Linux /dev/full opens like any file but fails each write with "No space left on device",
    // so these cases need the result of writing to be checked, not just that of opening. As it is
    // no directory, a path below it fails with "Not a directory". The picture's file name has "_"
    // for the "=" of C=C.
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"calc", "--json", "/dev/full", "C=C"}, "pimol: cannot write /dev/full: No space left on device\n"},
        {{"calc", "--html", "/dev/full", "C=C"}, "pimol: cannot write /dev/full: No space left on device\n"},
        {{"calc", "--svg", "/dev/full/pictures", "C=C"},
         "pimol: cannot write /dev/full/pictures/molecule-1-C_C-structure.svg: Not a directory\n"},
    };
    for (const auto& c : cases) {
        ptyrun::RunResult run = runPimol(c.arguments);
        // The molecule itself is calculated without trouble; the lost output alone makes the
        // status 1. The option in arguments[1] tells the cases apart in a failure.
        EXPECT_EQ(run.status, 1) << c.arguments[1];
        EXPECT_EQ(run.err, c.message) << c.arguments[1];
    }
}

// A molecule's name: a SMILES file's name after the SMILES, an SDF record's title, --name for
// one given on the command line, else its SMILES; JSON gives both, the report heads with both.
TEST(PimolCalc, NamesEachMoleculeAsItsSourceDoes) {
    pimoltest::ScratchDirectory folder;
    std::string smiles = (folder.path / "named.smi").string();
    pimoltest::writeText(smiles, "# three textbook molecules\nc1ccncc1 pyridine\n\nC1=CC ring left open\nC=C\n");
    ptyrun::RunResult run = runPimol({"calc", "--json", "-", smiles});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "pimol: " + smiles + " line 4 (ring left open): not a SMILES string that can be parsed: "
                       "ring bond 1, opened at character 2, is never closed\n");
    // The parsed document is a temporary that ends with this statement, so the list is kept by
    // value.
    jsontest::Value molecules = jsontest::parse(run.out)["molecules"];
    // The line that cannot be parsed keeps its place between its neighbours, so three entries come
    // from five lines.
    ASSERT_EQ(molecules.size(), 3u);
    EXPECT_EQ(molecules[0]["name"].text, "pyridine");
    EXPECT_EQ(molecules[0]["smiles"].text, "c1ccncc1");
    EXPECT_NEAR(jsontest::compoundOf(molecules[0], 0)["total_pi_energy"].number, -8.54928, 1e-5);
    EXPECT_EQ(molecules[1]["refused"].text.rfind("not a SMILES string that can be parsed", 0), 0u);
    // A line without a name gives the molecule its SMILES as name, so both members are the same.
    EXPECT_EQ(molecules[2]["name"].text, "C=C");
    EXPECT_EQ(molecules[2]["smiles"].text, "C=C");

    ptyrun::RunResult named = runPimol({"calc", "--name", "pyridine", "c1ccncc1"});
    ASSERT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(named.out.rfind("molecule 1, pyridine (c1ccncc1): pi atoms 6", 0), 0u) << named.out;
    // One name cannot serve two molecules, so this is refused as a misuse of the command, with
    // status 2.
    ptyrun::RunResult two = runPimol({"calc", "--name", "pyridine", "c1ccncc1", "C=C"});
    EXPECT_EQ(two.status, 2);
    EXPECT_NE(two.err.find("--name names one molecule given as a SMILES"), std::string::npos) << two.err;

    // An SDF record holds atoms and bonds and not a SMILES, yet "smiles" is filled in for it too;
    // the name is the record's title.
    ptyrun::RunResult titled = runPimol({"calc", "--json", "-", std::string(MOLECULE_FILES) + "/acrolein-phenol.sdf"});
    ASSERT_EQ(titled.status, 0) << titled.err;
    jsontest::Value records = jsontest::parse(titled.out)["molecules"];
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]["name"].text, "acrolein");
    EXPECT_EQ(records[0]["smiles"].text, "C=CC=O");
}

TEST(PimolDialogue, TakesASmilesFile) {
    pimoltest::ScratchDirectory folder;
    std::string smiles = (folder.path / "two.smi").string();
    pimoltest::writeText(smiles, "C=C ethylene\nc1ccccc1 benzene\n");
    ptyrun::RunResult file = runPimol({"dialogue", smiles});
    ptyrun::RunResult typed = runPimol({"dialogue", "C=C", "c1ccccc1"});
    ASSERT_EQ(file.status, 0) << file.err;
    // The file names its molecules and the command line does not, yet stdout must be the same: the
    // dialogue depends on the structures alone.
    EXPECT_EQ(file.out, typed.out);
    // run's numbering beside pinet's report is headed by each molecule's name, as calc's report is.
    ptyrun::RunResult run = runPimol({"run", smiles});
    ASSERT_EQ(run.status, 0) << run.err;
    // For `run` these headings go to stderr, and the first must open it. Ethylene's two pi
    // electrons fill one orbital.
    EXPECT_EQ(run.err.rfind("molecule 1, ethylene (C=C): pi atoms 2, pi electrons 2, filled orbitals 1\n", 0), 0u) << run.err;
    EXPECT_NE(run.err.find("\nmolecule 2, benzene (c1ccccc1): pi atoms 6"), std::string::npos) << run.err;
}

}  // namespace
