/*
 * What the pictures of one compound show, whichever route computed it: a
 * transcript that pinet wrote (run, read) or pimol's own engine (calc). Both
 * routes come down to this one record, and every picture and the page are
 * drawn from it alone, so the two routes give the same pictures.
 *
 * Conventions: an orbital energy is the x of E = alpha + x |beta| (beta < 0),
 * negative bonding. A net charge is the atom's pi electrons plus its formal
 * charge minus its pi-electron density q_r, in units of the electron charge
 * e, positive where electrons are short: pyrrole's N (two electrons, density
 * 1.7196) is +0.2804. From a bare transcript, where no atom types are known,
 * every atom is a carbon giving one electron, so its net charge is the
 * printed 1 - q.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pimol/engine/huckel.h"
#include "pimol/molecule/pi_system.h"
#include "pimol/pictures/current_map.h"
#include "pimol/pictures/depiction.h"
#include "pimol/transcript/transcript_results.h"
#include "pimol/transcript/transcript.h"

namespace pimol {

// The orbitals and atoms are the results model's, as computed or printed; an atom a
// bare transcript knows nothing of is drawn as the carbon it counts as (shownElement).
using PictureOrbital = OrbitalResult;
using PictureAtom = AtomResult;

struct PictureBond {
    int first = 0;  // 0-based pi atoms, first < second
    int second = 0;
    double order = 0;  // p_rs
};

// A compound as the pictures show it: the results model's compound itself,
// with what drawing it adds (its names, its depiction, its bonds and currents
// in the depiction's order). Every value a picture or the page shows is the
// result's.
struct PictureCompound {
    int molecule = 0;      // 1-based
    int compound = 0;      // 1-based pass; 1 for a calc result
    std::string stem;      // file-name stem, e.g. "molecule-1-compound-2"
    std::string title;     // e.g. "benzene", "molecule 1, compound 2", for the pictures' titles (titleName)
    std::string heading;   // names the change: "N at atom 4: h = 0.500, k = 1.000"
    Depiction depiction;   // as this compound is drawn (a parent all carbon)
    std::vector<int> markedAtoms;  // 0-based pi atoms a derivative changes, where the drawing shows no element
    CompoundResult result;         // computed or read back: orbitals, atoms, bonds, totals, indices, aromaticity
    std::vector<PictureBond> bonds;         // the result's bonds in the order the depiction draws them
    std::vector<PictureCurrent> currents;   // the aromaticity's bond currents, where the field's values exist
};

// The element an atom is shown with: a bare transcript knows none, and its atoms
// count as the carbons pinet takes them for.
std::string shownElement(const PictureAtom& atom);

// What each molecule is called in file names and headings, and how it is
// drawn; from a transcript, "molecule-<n>" and its connectivity as carbons.
struct MoleculeView {
    std::string name;          // safe in a file name
    std::string heading;       // as the page and the pictures' titles show it
    Depiction depiction;       // the molecule itself
    Depiction parent;          // its all-carbon parent (the same for an all-carbon molecule)
    std::vector<PiAtomFacts> atoms;  // one per pi atom; none from a transcript, whose atoms count as carbons
    std::vector<PiBond> bonds;    // bonds whose k is not 1; none from a transcript
    std::string givenName;        // as the user named it for a run; empty from a transcript
    std::string givenSmiles;      // its SMILES, for a run; empty from a transcript
    std::string system;           // of a molecule of several pi systems, the one shown ("pi system 2
                                  // (perpendicular)", pi_results.h); empty for a molecule of one
};

std::vector<MoleculeView> transcriptViews(const PinetResults& run);

// A molecule's name in the pictures' titles and the page's headings has at most
// this many characters, the last an ellipsis; the page gives it whole beside.
inline constexpr size_t TITLE_CHARACTERS = 40;

// The view's heading (its name, else its SMILES) as titles show it, and its pi system when the
// molecule has several.
std::string titleName(const MoleculeView& view);

// Makes `view` the view of pi system `index` (from 0, labelled `label`) of a molecule of several:
// its title names the system and its file names keep apart from the others'.
void showPiSystem(MoleculeView& view, std::size_t index, const std::string& label);

// The file-name stem of the `number`-th molecule of a command, read by
// structure: "molecule-<number>-" and what of `givenName` is safe there.
std::string moleculeFileStem(int number, std::string_view givenName);

// The view of the `number`-th molecule of a command, read by structure,
// `system` perceived on `graph`; `givenName` as the user gave it, its file
// name from moleculeFileStem. Unless
// `laidOut`, it has no depictions and serves for the JSON alone.
MoleculeView moleculeView(const RDKit::ROMol& graph, const PiSystem& system, int number, const std::string& givenName,
                          bool laidOut);

// The same view's names and facts alone, without depictions.
MoleculeView namedView(const PiSystem& system, int number, const std::string& givenName);

// The view of a molecule whose graph is laid out already (the page's, from
// RDKit.js), drawn as it is; its parent is the same drawing.
MoleculeView graphView(const MoleculeGraph& laidOut, const PiSystem& system, int number, const std::string& givenName);

// Every compound of a pinet run; `views` has one entry a molecule.
std::vector<PictureCompound> transcriptCompounds(const PinetResults& run, const std::vector<MoleculeView>& views);

// A result of pimol's own engine, the `number`-th molecule of its command.
PictureCompound calcCompound(const CompoundResult& result, const MoleculeView& view, int number);

// "parent compound (all carbon)", or what a derivative changes: from a
// molecule, "N at atom 4: h = 0.500, k = 1.000"; from a bare transcript's
// replacements, "atom 4: h = 0.500" and "bond 1-2: k = 0.800".
std::string compoundHeading(const CompoundResult& compound, const MoleculeView& view);

}  // namespace pimol
