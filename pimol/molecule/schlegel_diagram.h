/*
 * A polyhedral cage (C60, C70, dodecahedrane) drawn as a Schlegel diagram:
 * the cage seen in perspective from just above its largest face, so that
 * this face is the outline and every other face lies inside it, none over
 * another. No plane layout of a cage drawn as rings side by side can do
 * this; RDKit's draws C60 with 37 crossing bonds.
 *
 * From 3D places of the atoms (an embedding of the molecule), the faces are
 * read off the order of each atom's bonds round the line from the cage's
 * centre through the atom; the bonds close into a polyhedron when its atoms,
 * bonds and faces come to V - E + F = 2 and every atom has three bonds or
 * more. Atoms hanging off the cage (hydrogens, substituents) are seen in the
 * same perspective but take no part in the faces.
 *
 * The places need no embedding in space: a fullerene's topological places,
 * from its graph alone, give its shape faithfully, so that the page, which
 * has no 3D coordinates, draws a cage and takes its field values as calc does.
 */
#pragma once

#include <optional>
#include <vector>

#include "pimol/molecule/molecule_graph.h"

namespace pimol {

struct Place {
    double x = 0, y = 0, z = 0;  // in the embedding's unit (angstroms)
};

// Whether what is left of `graph` when the atoms hanging off it are taken off (hydrogens,
// substituents) could be a polyhedron: four atoms or more, each of three bonds or more among
// them. A flat ring system never is, its outline's atoms having two.
bool hasCage(const MoleculeGraph& graph);

// The faces of the cage `graph`'s bonds make on `places` (one per atom), each
// its atoms in order round it; empty when they make no polyhedron.
std::vector<std::vector<unsigned>> cageFaces(const MoleculeGraph& graph, const std::vector<Place>& places);

// The eye stands above the largest face's centre at this fraction of the height at
// which it would see a neighbouring face edge-on: high enough that the inner faces
// are not crushed (at 0.5 C60's inner hexagon is a fifteenth of the outline across),
// low enough that the outer faces are not (at 0.9 C60's are thin slivers along the
// outline, their atoms within half a bond of it).
inline constexpr double EYE_HEIGHT = 0.7;

// RDKit's bond length in its 2D layouts, the unit the diagrams are scaled to.
inline constexpr double RDKIT_BOND_LENGTH = 1.5;

// The Schlegel diagram of the cage: each atom's position in the plane of the
// largest of `faces` (cageFaces's), y upwards, scaled so that the median
// bond is RDKIT_BOND_LENGTH.
std::vector<Position> schlegelDiagram(const MoleculeGraph& graph, const std::vector<Place>& places,
                                      const std::vector<std::vector<unsigned>>& faces);

// The cage seen along the same axis from far off: each atom's position in a
// parallel projection onto the plane of the largest face, y upwards, scaled so
// that the median bond in space (not as seen) is RDKIT_BOND_LENGTH. A
// magnetic field along that axis gives a bond the phase of the area its atoms
// span with the axis seen this way (London's gauge), as it gives a flat
// molecule's bond in the plane: the field's values of a cage are taken on this.
std::vector<Position> parallelView(const MoleculeGraph& graph, const std::vector<Place>& places,
                                   const std::vector<std::vector<unsigned>>& faces);

// The topological places of `graph`'s atoms: the eigenvectors 2 to 4 of its cage's adjacency
// matrix (by falling eigenvalue: the lowest bonding levels above the totally symmetric one) as
// x, y and z, turned to one handedness so that the cage is never its mirror image, then relaxed
// to bonds of one length, the atoms hanging off the cage a bond outwards. A fullerene's give its
// shape (C60's the truncated icosahedron); empty when the cage has fewer than four atoms.
std::vector<Place> topologicalPlaces(const MoleculeGraph& graph);

// A cage's Schlegel diagram and parallel view along the same axis, as schlegelDiagram and
// parallelView give them.
struct CageViews {
    std::vector<Position> diagram, parallel;
};

// The views of the cage `graph` at `places`; none when it makes no polyhedron there, or when
// its Schlegel diagram does not draw every bond and atom apart (layout_clashes.h).
std::optional<CageViews> cageViews(const MoleculeGraph& graph, const std::vector<Place>& places);

}  // namespace pimol
