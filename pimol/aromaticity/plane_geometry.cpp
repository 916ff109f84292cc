/*
 * The pi atoms' places from the plane layout; see plane_geometry.h.
 */
#include "pimol/aromaticity/plane_geometry.h"

#include <algorithm>
#include <cmath>

#include "pimol/common/refusal.h"
#include "pimol/molecule/plane_layout.h"

namespace pimol {

namespace {

// The median length of the pi bonds; 1 for a pi system without bonds, or with bonds of no length.
double typicalLength(const std::vector<PlanePoint>& places, const PiSystem& system) {
    std::vector<double> lengths;
    for (const PiBond& bond : system.bonds) {
        const PlanePoint& a = places[bond.first - 1];
        const PlanePoint& b = places[bond.second - 1];
        lengths.push_back(std::hypot(a.x - b.x, a.y - b.y));
    }
    if (lengths.empty()) return 1.0;
    std::nth_element(lengths.begin(), lengths.begin() + lengths.size() / 2, lengths.end());
    double median = lengths[lengths.size() / 2];
    return median > 1e-6 ? median : 1.0;
}

}  // namespace

PlaneGeometry planeGeometry(const RDKit::ROMol& molecule, const PiSystem& system) {
    PlaneGeometry geometry;
    try {
        RDKit::RWMol laidOut = laidOutInThePlane(molecule);
        const RDKit::Conformer& conformer = laidOut.getConformer();
        std::vector<PlanePoint> places;
        for (const PiAtom& atom : system.atoms) {
            const RDGeom::Point3D& at = conformer.getAtomPos(atom.atomIndex);
            places.push_back({at.x, at.y});
        }
        double bond = typicalLength(places, system);
        for (PlanePoint& place : places) place = {place.x / bond, place.y / bond};
        geometry.places = std::move(places);
    } catch (const Refusal& refusal) {
        geometry.reason = "the molecule is not laid out in the plane: " + refusal.reason;
    }
    return geometry;
}

}  // namespace pimol
