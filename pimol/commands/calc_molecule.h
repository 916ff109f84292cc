/*
 * One molecule computed as `pimol calc` computes it, for the command and for
 * the Python module alike: its pi system perceived, its compound computed
 * (with the indices and the aromaticity when asked for, the aromaticity on
 * the places of the depiction its pictures use), and its warnings gathered.
 * Its pictures and page are drawn from the same steps, whenever they are
 * wanted.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pimol/engine/calc_document.h"
#include "pimol/molecule/molecule_input.h"
#include "pimol/molecule/parameters.h"
#include "pimol/pictures/picture_input.h"
#include "pimol/pictures/picture_set.h"

namespace pimol {

struct CalcChoices {
    bool indices = false;
    bool aromaticity = false;
    bool pictures = false;  // make the view its pictures are drawn on
    Coefficients coefficients = Coefficients::all;  // the orbitals whose coefficients are kept
};

struct CalculatedMolecule {
    CalcMolecule computed;
    std::vector<MoleculeView> views;   // with CalcChoices::pictures, one a pi system
    std::vector<std::string> perceptionWarnings;  // of the pi system (a pair the table does not list), without a subject
    std::vector<std::string> levelWarnings;       // of its partly filled levels, without a subject
};

// Computes `molecule`, to be molecule `number` (from 1) of the command. Throws Refusal, and
// whatever RDKit throws for the molecule.
CalculatedMolecule calculateMolecule(const Molecule& molecule, const ParameterTable& table, int number,
                                     const CalcChoices& choices);

// The view of the molecule's pi system `system` (from 0), for pictures asked for after it was
// computed: the same as calculateMolecule makes. A molecule of several pi systems names each
// view after its system, so that their pictures are apart.
MoleculeView calculatedView(const Molecule& molecule, const CalcMolecule& computed, int number, std::size_t system = 0);

// The pictures of a calculated molecule's pi system `system`, `number` its place among the views.
PictureCompound calculatedPictures(const CalcMolecule& computed, const MoleculeView& view, int number,
                                   std::size_t system = 0);

}  // namespace pimol
