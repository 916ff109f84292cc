/*
 * The one place where RDKit's molecule becomes pimol's plain graph
 * (molecule_graph.h): atoms and bonds in RDKit's order, so that an atom's
 * index is the same in both, and the bond orders of RDKit's Kekule form.
 */
#pragma once

#include <GraphMol/ROMol.h>

#include "pimol/molecule/molecule_graph.h"

namespace pimol {

// The atom property that holds an atom's number in the input (GraphAtom::inputNumber), set as the
// molecule is read, before its hydrogen atoms are dropped; an atom without it is numbered by index.
inline constexpr const char* INPUT_NUMBER_PROPERTY = "pimol_input_number";

// The bond property that holds a bond's order as typed (1, 2 or 3), set as a molecule typed in a
// Kekule form is read, before RDKit makes its rings aromatic.
inline constexpr const char* TYPED_ORDER_PROPERTY = "pimol_typed_order";

// The graph of a sanitized molecule whose atoms are all elements and whose bonds are all
// single, double, triple or aromatic; with its 2D coordinates when its conformer is 2D. Its
// orders are RDKit's Kekule form, or, where RDKit's search (which bounds its backtracking)
// gives up on a large fused system, the Kekule form it was typed in when every bond holds
// its TYPED_ORDER_PROPERTY. Throws RDKit's KekulizeException when there is neither.
MoleculeGraph moleculeGraph(const RDKit::ROMol& molecule);

// The same without the Kekule form, every bond of order 1 and none aromatic: what a
// picture's layout needs of a molecule that may have no Kekule structure (the all-carbon
// parent drawn for pyrrole, its NH made a CH).
MoleculeGraph layoutGraph(const RDKit::ROMol& molecule);

}  // namespace pimol
