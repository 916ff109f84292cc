// `pimol calc` as a real program: its report and JSON on the molecules whose
// answers are known in closed form, its warning on a partly filled degenerate
// level, and its going on past a refused molecule.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#include "tests/pimol/json_value.h"
#include "tests/pimol/pimol_runs.h"

namespace {

using pimoltest::runPimol;

std::set<std::string> namesOf(const jsontest::Value& object) {
    std::set<std::string> names;
    for (const auto& [name, value] : object.members) names.insert(name);
    return names;
}

TEST(PimolCalc, GoesOnPastARefusedMoleculeAndSaysWhy) {
    ptyrun::RunResult run = runPimol({"calc", "C=C", "CCO", "c1ccccc1"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("molecule 1, C=C:"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("molecule 3, c1ccccc1:"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("total pi-electron energy: -8.0000"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "pimol: CCO: no pi system (no double, triple or aromatic bond)\n");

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
    const jsontest::Value& allyl = document["molecules"][0];
    for (const char* name : {"total_pi_energy", "multiplicity", "orbitals", "atoms", "bonds"})
        EXPECT_EQ(allyl.members.count(name), 1u) << name;
    EXPECT_NEAR(allyl["total_pi_energy"].number, -2 * std::numbers::sqrt2, 1e-6);
    EXPECT_EQ(allyl["multiplicity"].number, 2);

    const jsontest::Value& nonbonding = allyl["orbitals"][1];
    for (const char* name : {"energy", "occupation", "coefficients"}) EXPECT_EQ(nonbonding.members.count(name), 1u);
    EXPECT_EQ(nonbonding["occupation"].number, 1.0);
    // (1, 0, -1)/sqrt2, its first coefficient positive.
    EXPECT_NEAR(nonbonding["coefficients"][0].number, 1 / std::numbers::sqrt2, 1e-6);
    EXPECT_NEAR(nonbonding["coefficients"][2].number, -1 / std::numbers::sqrt2, 1e-6);

    const std::set<std::string> atomNames = {"element", "type", "electrons", "h", "density", "net_charge",
                                             "free_valence", "spin_density"};
    const double spin[] = {0.5, 0.0, 0.5};
    for (size_t r = 0; r < 3; ++r) {
        const jsontest::Value& atom = allyl["atoms"][r];
        std::set<std::string> names = namesOf(atom);
        for (const std::string& name : atomNames) EXPECT_EQ(names.count(name), 1u) << name;
        EXPECT_EQ(atom["element"].text, "C");
        EXPECT_NEAR(atom["spin_density"].number, spin[r], 1e-6);
        EXPECT_NEAR(atom["net_charge"].number, 0.0, 1e-6);
    }
    const jsontest::Value& bond = allyl["bonds"][0];
    EXPECT_EQ(bond["atoms"][0].number, 1);
    EXPECT_EQ(bond["atoms"][1].number, 2);
    EXPECT_EQ(bond["k"].number, 1.0);
    EXPECT_NEAR(bond["order"].number, 1 / std::numbers::sqrt2, 1e-6);
}

TEST(PimolCalc, FreeValenceIsNullOffCarbon) {
    ptyrun::RunResult run = runPimol({"calc", "--json", "-", "Nc1ccccc1"});
    ASSERT_EQ(run.status, 0) << run.err;
    jsontest::Value document = jsontest::parse(run.out);
    const jsontest::Value& atoms = document["molecules"][0]["atoms"];
    EXPECT_EQ(atoms[0]["element"].text, "N");
    EXPECT_TRUE(atoms[0]["free_valence"].isNull());
    EXPECT_FALSE(atoms[1]["free_valence"].isNull());
}

TEST(PimolCalc, WarnsOfAPartlyFilledDegenerateLevelAndStatesTheRule) {
    ptyrun::RunResult run = runPimol({"calc", "C1=CC=C1"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err,
              "pimol: C1=CC=C1: warning: the degenerate level at x = 0.0000 (2 orbitals) is partly filled: 2 "
              "electrons shared equally, 1.0000 in each\n");
    EXPECT_NE(run.out.find("occupation: orbitals fill by the aufbau rule"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("multiplicity: 3 (2 unpaired electrons)"), std::string::npos) << run.out;
}

TEST(PimolCalc, ReportsJsonItCannotWrite) {
    ptyrun::RunResult run = runPimol({"calc", "--json", "/dev/full", "C=C"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("pimol: cannot write /dev/full"), std::string::npos) << run.err;
}

}  // namespace
