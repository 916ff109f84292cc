/*
 * The plane layout; see plane_layout.h. A molecule without 2D coordinates of
 * its own is laid out by RDKit's Depictor; when that layout clashes (two
 * bonds crossing, an atom on a bond: layout_clashes.h) by CoordGen, RDKit's
 * other depictor, which lays macrocycles out round (a porphyrin's pyrroles
 * outwards), the one with fewer clashes kept, RDKit's on a tie, so that a
 * molecule it lays out well is drawn as before; and when both clash and the
 * molecule is a polyhedral cage, as the Schlegel diagram of a 3D embedding
 * (schlegel_diagram.h), when that draws every bond and atom apart; its
 * parallel view rides along as a second conformer.
 *
 * The cage's places are its topological ones, which the page computes alike
 * from the same graph, so that both draw it and take its field values on the
 * same places; where they make no polyhedron, an embedding's. The embedding is RDKit's distance geometry with experimental torsions,
 * ETDG, without ETKDG's knowledge terms: those hold an aromatic ring flat,
 * which a closed pi cage cannot be (ETKDG gives up on C60 after 12 s; ETDG
 * embeds it in 0.02 s, a sphere to 0.01 A). Its seed is fixed, so that a
 * molecule is always drawn the same.
 */
#include "pimol/molecule/plane_layout.h"

#include <GraphMol/Depictor/RDDepictor.h>
#include <GraphMol/DistGeomHelpers/Embedder.h>
#include <GraphMol/MolOps.h>

#include <mutex>
#include <optional>

#include "pimol/molecule/layout_bound.h"
#include "pimol/molecule/layout_clashes.h"
#include "pimol/molecule/rdkit_graph.h"
#include "pimol/molecule/schlegel_diagram.h"

namespace pimol {

namespace {

enum class Depictor { rdkit, coordgen };

// RDKit chooses CoordGen by a flag of its own, global; every layout here
// takes this lock, so that no thread lays out while another has it set.
std::mutex depictorFlag;

void depict(RDKit::RWMol& molecule, Depictor depictor) {
    std::lock_guard<std::mutex> hold(depictorFlag);
    RDDepict::preferCoordGen = depictor == Depictor::coordgen;
    try {
        RDDepict::compute2DCoords(molecule);
    } catch (...) {
        RDDepict::preferCoordGen = false;
        throw;
    }
    RDDepict::preferCoordGen = false;
}

constexpr int EMBEDDING_SEED = 0x5eed;

// The atoms' places in 3D by ETDG, hydrogens added for the embedding and left out again; none when it fails.
std::optional<std::vector<Place>> embedded(const RDKit::ROMol& original) {
    RDKit::RWMol molecule(original);
    RDKit::MolOps::addHs(molecule);
    RDKit::DGeomHelpers::EmbedParameters parameters = RDKit::DGeomHelpers::ETDG;
    parameters.randomSeed = EMBEDDING_SEED;
    if (RDKit::DGeomHelpers::EmbedMolecule(molecule, parameters) < 0) return std::nullopt;
    std::vector<Place> places;
    const RDKit::Conformer& conformer = molecule.getConformer();
    for (unsigned atom = 0; atom < original.getNumAtoms(); ++atom) {
        const RDGeom::Point3D& at = conformer.getAtomPos(atom);
        places.push_back({at.x, at.y, at.z});
    }
    return places;
}

// `molecule` laid out as its cage's Schlegel diagram, when it is a polyhedral cage: on its
// topological places, as the page lays it out, else on an embedding.
std::optional<RDKit::RWMol> schlegelLayout(const RDKit::RWMol& laidOut) {
    const MoleculeGraph graph = layoutGraph(laidOut);
    std::optional<CageViews> views = cageViews(graph, topologicalPlaces(graph));
    if (!views)
        if (const std::optional<std::vector<Place>> places = embedded(laidOut)) views = cageViews(graph, *places);
    if (!views) return std::nullopt;
    RDKit::RWMol molecule(laidOut);
    RDKit::Conformer& conformer = molecule.getConformer();
    for (unsigned atom = 0; atom < views->diagram.size(); ++atom)
        conformer.setAtomPos(atom, {views->diagram[atom].x, views->diagram[atom].y, 0});
    auto* view = new RDKit::Conformer(molecule.getNumAtoms());
    view->setId(PARALLEL_VIEW_CONFORMER);
    view->set3D(false);
    for (unsigned atom = 0; atom < views->parallel.size(); ++atom)
        view->setAtomPos(atom, {views->parallel[atom].x, views->parallel[atom].y, 0});
    molecule.addConformer(view, false);
    return molecule;
}

LayoutClashes clashesOf(const RDKit::RWMol& molecule) { return layoutClashes(layoutGraph(molecule)); }

}  // namespace

std::optional<std::vector<Position>> parallelView(const RDKit::ROMol& laidOut) {
    if (laidOut.getNumConformers() < 2) return std::nullopt;
    std::vector<Position> positions;
    for (const RDGeom::Point3D& at : laidOut.getConformer(PARALLEL_VIEW_CONFORMER).getPositions()) positions.push_back({at.x, at.y});
    return positions;
}

RDKit::RWMol laidOutInThePlane(const RDKit::ROMol& original) {
    refuseOversizedDrawing(original.getNumAtoms());
    RDKit::RWMol molecule(original);
    if (molecule.getNumConformers() > 0 && !molecule.getConformer().is3D()) return molecule;
    depict(molecule, Depictor::rdkit);
    int clashes = clashesOf(molecule).total();
    if (clashes == 0) return molecule;
    RDKit::RWMol round(original);
    depict(round, Depictor::coordgen);
    if (const int roundClashes = clashesOf(round).total(); roundClashes < clashes) {
        molecule = round;
        clashes = roundClashes;
    }
    if (clashes == 0) return molecule;
    // A Schlegel diagram's outline meets the bonds inwards at sharp angles by its nature: cageViews
    // asks only that its bonds and atoms stand apart.
    if (std::optional<RDKit::RWMol> cage = schlegelLayout(molecule)) return *cage;
    return molecule;
}

}  // namespace pimol
