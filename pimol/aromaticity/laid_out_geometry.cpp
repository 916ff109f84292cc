/*
 * The pi atoms' places from RDKit's plane layout; see laid_out_geometry.h.
 */
#include "pimol/aromaticity/laid_out_geometry.h"

#include "pimol/common/refusal.h"
#include "pimol/molecule/plane_layout.h"
#include "pimol/molecule/rdkit_graph.h"

namespace pimol {

PlaneGeometry laidOutGeometry(const RDKit::ROMol& molecule, const PiSystem& system) {
    try {
        const RDKit::RWMol laidOut = laidOutInThePlane(molecule);
        // The parallel view is tried first: a molecule that has one returns here and is never read
        // as a graph.
        if (const std::optional<std::vector<Position>> view = parallelView(laidOut)) return cageGeometry(*view, system);
        const MoleculeGraph graph = layoutGraph(laidOut);
        // The tangle test must come first, since planeGeometry checks only that positions exist
        // and would give places for crossing bonds too.
        return isTangledCage(graph) ? tangledCageGeometry() : planeGeometry(graph, system);
    } catch (const Refusal& refusal) {
        PlaneGeometry geometry;
        geometry.reason = "the molecule is not laid out in the plane: " + refusal.reason;
        return geometry;
    }
}

}  // namespace pimol
