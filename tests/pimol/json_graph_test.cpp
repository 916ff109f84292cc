// RDKit's JSON of a molecule, as RDKit.js writes it for the page, read into the
// plain graph: RDKit's own writer is the oracle, so that the graph read from its
// JSON is the graph pimol makes from RDKit's molecule.
#include <gtest/gtest.h>

#include <GraphMol/Depictor/RDDepictor.h>
#include <GraphMol/MolInterchange/MolInterchange.h>

#include <fstream>
#include <string>
#include <vector>

#include "pimol/common/refusal.h"
#include "pimol/molecule/json_graph.h"
#include "pimol/molecule/molecule_input.h"

namespace {

// Flattens a graph to one string, so that a single comparison covers atoms and bonds and a failure
// prints both graphs. A neutral aromatic CH carbon reads "[6 0 1 0 ar]". Atoms and bonds stand in
// stored order, so two graphs agree only when they are numbered alike. Positions are left out, so
// the tests check those separately.
std::string describe(const pimol::MoleculeGraph& graph) {
    std::string text;
    for (const pimol::GraphAtom& atom : graph.atoms)
        text += "[" + std::to_string(atom.atomicNumber) + " " + std::to_string(atom.formalCharge) + " " +
                std::to_string(atom.hydrogens) + " " + std::to_string(atom.radicals) + (atom.aromatic ? " ar]" : "]");
    // An aromatic bond shows ":" and still prints its stored order, so a different choice of
    // single and double bonds in a ring counts as a difference.
    for (const pimol::GraphBond& bond : graph.bonds)
        text += " " + std::to_string(bond.first) + (bond.aromatic ? ":" : "-") + std::to_string(bond.order) + "-" +
                std::to_string(bond.second);
    return text;
}

std::vector<std::string> someMolecules() {
    std::vector<std::string> smiles = {"[CH2]C=C", "[C-]#[O+]", "[2H]c1ccccc1", "[Na+].[O-]C=C", "[O-][n+]1ccccc1",
                                       "O=c1cc[nH]cc1", "C=CP(=O)(O)O", "[cH+]1cccccc1", "B1C=CC=C1", "C#CC#N"};
    std::ifstream textbook(std::string(MOLECULE_FILES) + "/textbook.smi");
    // Blank lines and lines starting with "#" are skipped. The SMILES ends at the first space, so
    // "c1ccccc1 benzene" gives "c1ccccc1"; without a space, find returns npos and substr keeps the
    // whole line.
    for (std::string line; std::getline(textbook, line);)
        if (!line.empty() && line[0] != '#') smiles.push_back(line.substr(0, line.find(' ')));
    return smiles;
}

TEST(PimolJsonGraph, ReadsRdkitsJsonAsTheGraphOfRdkitsMolecule) {
    for (const std::string& smiles : someMolecules()) {
        pimol::Molecule molecule = pimol::readSmiles(smiles);
        pimol::MoleculeGraph read = pimol::readJsonGraph(RDKit::MolInterchange::MolToJSONData(*molecule.graph), smiles);
        EXPECT_EQ(describe(read), describe(molecule.plain)) << smiles;
        // No conformer is computed in this test, so positions must stay empty.
        EXPECT_TRUE(read.positions.empty()) << smiles;
    }
}

TEST(PimolJsonGraph, TakesTheCoordinatesOfA2dConformer) {
    pimol::Molecule pyrrole = pimol::readSmiles("c1cc[nH]c1");
    // Must run before the JSON is written, since it adds the conformer whose coordinates are read
    // back.
    RDDepict::compute2DCoords(*pyrrole.graph);
    pimol::MoleculeGraph read = pimol::readJsonGraph(RDKit::MolInterchange::MolToJSONData(*pyrrole.graph), "pyrrole");
    // ASSERT stops the test here on a wrong size, because the loop below indexes five positions.
    // The nitrogen's hydrogen is implicit and takes no position.
    ASSERT_EQ(read.positions.size(), 5u);
    for (unsigned atom = 0; atom < 5; ++atom) {
        const RDGeom::Point3D& at = pyrrole.graph->getConformer().getAtomPos(atom);
        // Rounding to four decimals moves a coordinate by at most 5e-5, which 1e-4 allows for.
        EXPECT_NEAR(read.positions[atom].x, at.x, 1e-4) << atom;  // RDKit writes four decimals
        EXPECT_NEAR(read.positions[atom].y, at.y, 1e-4) << atom;
    }
}

// As RDKit.js 2025.03 writes 3-hydroxypyridine, its header and version its own.
constexpr const char* RDKIT_JS_HYDROXYPYRIDINE =
    R"({"rdkitjson":{"version":12},"defaults":{"atom":{"z":6,"impHs":0,"chg":0,"nRad":0,"isotope":0,)"
    R"("stereo":"unspecified"},"bond":{"bo":1,"stereo":"unspecified"}},"molecules":[{"atoms":[{"impHs":1},)"
    R"({"impHs":1},{"impHs":1},{"z":7},{"impHs":1},{},{"z":8,"impHs":1}],"bonds":[{"bo":2,"atoms":[0,1]},)"
    R"({"atoms":[1,2]},{"bo":2,"atoms":[2,3]},{"atoms":[3,4]},{"bo":2,"atoms":[4,5]},{"atoms":[5,6]},)"
    R"({"atoms":[5,0]}],"extensions":[{"name":"rdkitRepresentation","formatVersion":2,)"
    R"("toolkitVersion":"2025.03.4","aromaticAtoms":[0,1,2,3,4,5],"aromaticBonds":[0,1,2,3,4,6],)"
    R"("cipRanks":[1,0,2,5,3,4,6],"atomRings":[[0,5,4,3,2,1]]}]}]})";

TEST(PimolJsonGraph, ReadsRdkitJsOwnJson) {
    // The SMILES lists its atoms in the JSON's order, as describe compares by position: three CH,
    // N, CH, the bare carbon written as {}, then OH. Fields the JSON omits come from its defaults.
    EXPECT_EQ(describe(pimol::readJsonGraph(RDKIT_JS_HYDROXYPYRIDINE, "page")),
              describe(pimol::readSmiles("c1ccncc1O").plain));
}

TEST(PimolJsonGraph, RefusesWhatPimolRefusesAndTextThatIsNotItsJson) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // The JSON counts atoms from 0 and the messages from 1, so the z of 0 at index 1 is reported
    // as atom 2. The leading "m" is the name passed to readJsonGraph.
    const Case cases[] = {
        {R"({"molecules":[{"atoms":[{"z":6},{"z":0}],"bonds":[{"bo":1,"atoms":[0,1]}]}]})",
         "m: atom 2 (*) is a wildcard or query atom, not an element; pimol computes real molecules only"},
        {R"({"molecules":[{"atoms":[{"z":6},{"z":6}],"bonds":[{"bo":0,"atoms":[0,1]}]}]})",
         "m: the bond of atoms 1 and 2 is a dative, zero-order or quadruple bond, not a single, double, triple or "
         "aromatic one"},
        {R"({"molecules":[{"atoms":[{"z":6}],"bonds":[{"bo":1,"atoms":[0,3]}]}]})",
         "m: a bond of RDKit's JSON does not join two of its atoms"},
        {R"({"molecules":[]})", "m: RDKit's JSON holds 0 molecules, not one"},
    };
    for (const Case& c : cases) {
        try {
            pimol::readJsonGraph(c.json, "m");
            // Reached only when nothing was thrown, so JSON that is wrongly accepted fails the
            // test.
            ADD_FAILURE() << c.json;
        } catch (const pimol::Refusal& refusal) {
            EXPECT_STREQ(refusal.what(), c.reason);
        }
    }
    EXPECT_THROW(pimol::readJsonGraph("{\"molecules\":", "m"), pimol::Refusal);
}

}  // namespace
