/*
 * The pi atoms' places from RDKit's plane layout; see laid_out_geometry.h.
 */
#include "pimol/aromaticity/laid_out_geometry.h"

#include "pimol/common/refusal.h"
#include "pimol/molecule/plane_layout.h"
#include "pimol/molecule/rdkit_graph.h"
#include "pimol/molecule/schlegel_diagram.h"

namespace pimol {

// A cage's susceptibility is taken with the field along the axis it is seen by, on its parallel
// view; its currents are left out.
constexpr const char* CAGE_CURRENTS =
    "the molecule is a cage, drawn as its Schlegel diagram: its currents run round faces at every angle to the "
    "field, which no drawing in the plane shows as diatropic or paratropic";

PlaneGeometry laidOutGeometry(const RDKit::ROMol& molecule, const PiSystem& system) {
    try {
        const RDKit::RWMol laidOut = laidOutInThePlane(molecule);
        if (const std::optional<std::vector<Position>> view = parallelView(laidOut)) {
            PlaneGeometry geometry = planeGeometry(*view, RDKIT_BOND_LENGTH, system);
            geometry.currentsReason = CAGE_CURRENTS;
            return geometry;
        }
        return planeGeometry(layoutGraph(laidOut), system);
    } catch (const Refusal& refusal) {
        PlaneGeometry geometry;
        geometry.reason = "the molecule is not laid out in the plane: " + refusal.reason;
        return geometry;
    }
}

}  // namespace pimol
