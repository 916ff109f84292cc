// The plain molecule graph: filled from RDKit it counts as RDKit counts (RDKit
// is the oracle here), and filled by hand, as the page fills it, it perceives
// the same pi system as the molecule read by SMILES.
#include <gtest/gtest.h>

#include <GraphMol/PeriodicTable.h>

#include <fstream>
#include <string>
#include <vector>

#include "pimol/molecule/molecule_graph.h"
#include "pimol/molecule/molecule_input.h"
#include "pimol/molecule/pi_system.h"

namespace {

TEST(PimolMoleculeGraph, KnowsEveryElementAsRdkitsPeriodicTable) {
    const RDKit::PeriodicTable* table = RDKit::PeriodicTable::getTable();
    for (int z = 1; z <= 118; ++z) {
        EXPECT_EQ(pimol::elementSymbol(z), table->getElementSymbol(z)) << z;
        EXPECT_EQ(pimol::outerShellElectrons(z), table->getNouterElecs(z)) << z;
    }
    EXPECT_THROW(pimol::elementSymbol(0), std::out_of_range);
    EXPECT_THROW(pimol::elementSymbol(119), std::out_of_range);
}

// Linear atoms (nitriles, alkynes, cumulenes, CO, a cation's or radical's sp centre), valences of
// aromatic and charged atoms, and the textbook molecules: the graph's counts are RDKit's.
TEST(PimolMoleculeGraph, CountsSigmaBondsValenceAndLinearAtomsAsRdkit) {
    std::vector<std::string> smiles = {
        "C#N", "[C-]#[O+]", "C=C=C", "C=C=C=C", "O=C=O", "[N-]=[N+]=NC=C", "C=C=[CH+]", "[CH]=C", "[C]#C",
        "FC#N", "[B-]#N", "O=[N+]=O", "C=C[Ac]", "[Th]=C", "[2H]c1ccccc1", "[O-][n+]1ccccc1", "c1cc[nH]c1",
        "O=c1cc[nH]cc1", "C=CP(=O)(O)O", "CS(=O)(=O)C=C", "[cH+]1cccccc1", "[CH]1C=CC=CC=C1", "B1C=CC=C1"};
    std::ifstream textbook(std::string(MOLECULE_FILES) + "/textbook.smi");
    for (std::string line; std::getline(textbook, line);)
        if (!line.empty() && line[0] != '#') smiles.push_back(line.substr(0, line.find(' ')));
    ASSERT_GT(smiles.size(), 40u);
    for (const std::string& each : smiles) {
        pimol::Molecule molecule = pimol::readSmiles(each);
        ASSERT_EQ(molecule.plain.atoms.size(), molecule.graph->getNumAtoms()) << each;
        for (const RDKit::Atom* atom : molecule.graph->atoms()) {
            unsigned index = atom->getIdx();
            EXPECT_EQ(pimol::isLinear(molecule.plain, index), atom->getHybridization() == RDKit::Atom::SP)
                << each << " atom " << index;
            EXPECT_EQ(pimol::totalValence(molecule.plain, index), static_cast<int>(atom->getTotalValence()))
                << each << " atom " << index;
            EXPECT_EQ(pimol::sigmaBonds(molecule.plain, index), static_cast<int>(atom->getTotalDegree()))
                << each << " atom " << index;
        }
    }
}

TEST(PimolMoleculeGraph, TakesAMolFilesCoordinates) {
    std::vector<pimol::MoleculeEntry> read = pimol::readMolecules(std::string(MOLECULE_FILES) + "/pyridine.mol");
    ASSERT_TRUE(read.front().molecule);
    const pimol::Molecule& pyridine = *read.front().molecule;
    ASSERT_EQ(pyridine.plain.positions.size(), pyridine.plain.atoms.size());
    const RDGeom::Point3D& last = pyridine.graph->getConformer().getAtomPos(5);
    EXPECT_EQ(pyridine.plain.positions[5].x, last.x);
    EXPECT_EQ(pyridine.plain.positions[5].y, last.y);
    EXPECT_TRUE(pimol::readSmiles("c1ccncc1").plain.positions.empty());
}

std::string describe(const pimol::PiSystem& system) {
    std::string text = std::to_string(system.electrons) + " electrons:";
    for (const pimol::PiAtom& atom : system.atoms)
        text += " " + std::to_string(atom.atomIndex) + atom.type + "/" + std::to_string(atom.electrons);
    for (const pimol::PiBond& bond : system.bonds)
        text += " " + std::to_string(bond.first) + "-" + std::to_string(bond.second) + "k" + std::to_string(bond.k);
    return text;
}

// 2-Methylpyridin-3-ol as the page fills its graph: atoms and bonds in the
// SMILES's order, the ring in one Kekule structure with its aromatic flags.
pimol::MoleculeGraph handBuiltMethylPyridinol() {
    pimol::MoleculeGraph graph;
    const int elements[] = {6, 6, 6, 7, 6, 6, 8, 6};
    const int hydrogens[] = {1, 1, 1, 0, 0, 0, 1, 3};
    for (int i = 0; i < 8; ++i) pimol::addAtom(graph, {elements[i], 0, hydrogens[i], 0, i < 6});
    for (unsigned i = 0; i < 6; ++i) pimol::addBond(graph, {i, (i + 1) % 6, i % 2 == 0 ? 2 : 1, true});
    pimol::addBond(graph, {5, 6, 1, false});
    pimol::addBond(graph, {4, 7, 1, false});
    return graph;
}

TEST(PimolMoleculeGraph, PerceivesAHandBuiltGraphAsTheSmiles) {
    pimol::ParameterTable table = pimol::readParameterTable(PARAMETER_TABLE);
    pimol::PiSystem byHand = pimol::perceivePiSystem(handBuiltMethylPyridinol(), "by hand", table);
    pimol::Molecule read = pimol::readSmiles("c1ccnc(c1O)C");
    EXPECT_EQ(describe(byHand), describe(pimol::perceivePiSystem(read.plain, read.name, table)));
    EXPECT_EQ(describe(byHand),
              "8 electrons: 0C/1 1C/1 2C/1 3N1/1 4C/1 5C/1 6O2/2 1-2k1.000000 2-3k1.000000 3-4k1.000000 "
              "4-5k1.000000 1-6k1.000000 5-6k1.000000 6-7k0.800000");
}

}  // namespace
