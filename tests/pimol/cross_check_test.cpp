// pimol's own calculation against pinet: on every closed-shell molecule of the
// suite that pinet takes (at most 20 pi atoms), `pimol calc` agrees with
// pinet's report to the decimals pinet prints: the orbital energies, the
// total, the charges (as net charges), the bond orders and the free valences.
// pinet computes in single precision and prints four decimals, so a printed
// value must be calc's rounded to four decimals, either way where calc's lies
// within single precision's reach of a tie. calc's free valence takes sqrt(3)
// where pinet takes its own rounding of it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>

#include "pinet/stages.h"
#include "tests/pimol/json_value.h"
#include "tests/pimol/pimol_runs.h"

namespace {

using pimoltest::runPimol;

constexpr double UNITS = 1e4;  // of pinet's fourth decimal
// How far pinet's single precision may put a value (at most some tens) from calc's, in those units.
constexpr double REACH = 1e-6 * UNITS;

// Every molecule the suite's files hold: one SMILES a line of the SMILES files, and the MOL and SDF files as they are.
std::vector<std::string> suiteMolecules() {
    std::vector<std::string> molecules;
    for (const char* folder : {MOLECULE_FILES, EXAMPLE_FILES})
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            std::string extension = entry.path().extension().string();
            if (extension == ".mol" || extension == ".sdf") molecules.push_back(entry.path().string());
            if (extension != ".smi") continue;
            std::ifstream file(entry.path());
            for (std::string line; std::getline(file, line);)
                if (!line.empty() && line[0] != '#') molecules.push_back(line.substr(0, line.find(' ')));
        }
    return molecules;
}

// Whether `printed` is `computed` rounded to pinet's four decimals.
bool isRounding(double printed, double computed) {
    double scaled = computed * UNITS;
    double shown = std::round(printed * UNITS);
    if (shown == std::round(scaled)) return true;
    double nearestTie = std::floor(scaled) + 0.5;
    return std::abs(scaled - nearestTie) < REACH && (shown == std::floor(scaled) || shown == std::ceil(scaled));
}

void expectPrinted(double printed, double computed, const std::string& what) {
    EXPECT_TRUE(isRounding(printed, computed)) << what << ": pinet printed " << printed << ", calc gives " << computed;
}

// Compares pinet's compound with calc's; returns false when calc's filling is not pinet's.
bool compare(const jsontest::Value& pinet, const jsontest::Value& calc, const std::string& molecule) {
    if (calc["multiplicity"].number != 1 || calc["partly_filled_levels"].size() != 0) return false;
    const jsontest::Value& compound = pinet;
    const jsontest::Value& orbitals = calc["orbitals"];
    for (size_t i = 0; i < orbitals.size(); ++i)
        expectPrinted(compound["orbitals"][i]["energy"].number, orbitals[i]["energy"].number,
                      molecule + " orbital " + std::to_string(i + 1));
    expectPrinted(compound["total_pi_energy"].number, calc["total_pi_energy"].number, molecule + " total");
    const jsontest::Value& atoms = calc["atoms"];
    for (size_t r = 0; r < atoms.size(); ++r) {
        std::string atom = molecule + " atom " + std::to_string(r + 1);
        expectPrinted(compound["atoms"][r]["net_charge"].number, atoms[r]["net_charge"].number, atom + " net charge");
        const jsontest::Value& pinetFree = compound["atoms"][r]["free_valence"];
        const jsontest::Value& calcFree = atoms[r]["free_valence"];
        EXPECT_EQ(pinetFree.isNull(), calcFree.isNull()) << atom;
        if (!calcFree.isNull())
            expectPrinted(pinetFree.number, calcFree.number - (std::numbers::sqrt3 - pinet::MAX_BOND_ORDER_SUM),
                          atom + " free valence");
    }
    for (const jsontest::Value& bond : calc["bonds"].items) {
        size_t r = static_cast<size_t>(bond["atoms"][0].number) - 1, s = static_cast<size_t>(bond["atoms"][1].number) - 1;
        expectPrinted(compound["bond_order_matrix"][r][s].number, bond["order"].number,
                      molecule + " bond " + std::to_string(r + 1) + "-" + std::to_string(s + 1));
    }
    return true;
}

TEST(PimolCrossCheck, CalcGivesPinetsReportOnEveryClosedShellOfTheSuite) {
    int compared = 0;
    for (const std::string& molecule : suiteMolecules()) {
        ptyrun::RunResult run = runPimol({"run", "--json", "-", molecule});
        if (run.status != 0) continue;  // more than 20 atoms, or a radical: pinet does not take it
        ptyrun::RunResult calc = runPimol({"calc", "--json", "-", molecule});
        ASSERT_EQ(calc.status, 0) << molecule << ": " << calc.err;
        jsontest::Value pinet = jsontest::parse(run.out);
        jsontest::Value own = jsontest::parse(calc.out);
        // An SDF holds several molecules; each is its own dialogue molecule and calc molecule.
        for (size_t m = 0; m < pinet["molecules"].size(); ++m)
            if (compare(jsontest::compoundOf(pinet["molecules"][m]), jsontest::compoundOf(own["molecules"][m]),
                        molecule + " #" + std::to_string(m + 1)))
                ++compared;
    }
    EXPECT_GE(compared, 30);  // the suite's closed shells, not a handful left after the skips
}

}  // namespace
