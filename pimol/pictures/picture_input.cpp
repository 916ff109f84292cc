/*
 * Bringing a compound of the results model to what the pictures draw, with
 * the molecule's view: its names, its depiction and what a derivative
 * changes. A transcript's compounds come through the results model too
 * (transcript/transcript_results.h), so that its net charges and carbon free
 * valences are the JSON's.
 */
#include "pimol/pictures/picture_input.h"

#include <set>

#include "pimol/pictures/level_diagram.h"
#include "pimol/pictures/svg.h"

namespace pimol {

namespace {

// A carbon whose h is not 0 counts as a heteroatom here too, so it is named in headings like any
// other changed atom.
bool isHeteroatom(const PiAtomFacts& atom) { return atom.element != "C" || atom.h != 0; }

// The k of the bonds of atom `index` (0-based) to carbon: 1 unless listed.
double kToCarbon(const MoleculeView& view, int index) {
    // namedView keeps only the bonds whose k differs from 1, which is why finding none means 1.
    // The first listed bond that leads to a plain carbon decides; bonds to other heteroatoms are
    // passed over, and moleculeChange names those itself.
    for (const PiBond& bond : view.bonds) {
        // Bonds number their atoms from 1 and `index` counts from 0. For index 3, bond 4-5 gives
        // other = 4, bond 2-4 gives other = 1, and a bond without atom 4 gives -1.
        int other = bond.first - 1 == index ? bond.second - 1 : bond.second - 1 == index ? bond.first - 1 : -1;
        if (other >= 0 && !isHeteroatom(view.atoms[other])) return bond.k;
    }
    return 1;
}

std::string moleculeChange(const MoleculeView& view) {
    std::string heading;
    auto add = [&](const std::string& part) { heading += (heading.empty() ? "" : "; ") + part; };
    for (size_t i = 0; i < view.atoms.size(); ++i)
        if (isHeteroatom(view.atoms[i]))
            add(view.atoms[i].element + " at atom " + std::to_string(i + 1) + ": h = " +
                printedValue(view.atoms[i].h, REPLACEMENT_DECIMALS) + ", k = " +
                printedValue(kToCarbon(view, static_cast<int>(i)), REPLACEMENT_DECIMALS));
    // These bonds are the ones kToCarbon skips, so their k would otherwise appear nowhere in the
    // heading. One whose k is 1 is not in view.bonds and goes unmentioned.
    for (const PiBond& bond : view.bonds) {
        const PiAtomFacts &first = view.atoms[bond.first - 1], &second = view.atoms[bond.second - 1];
        if (isHeteroatom(first) && isHeteroatom(second))
            add(first.element + "-" + second.element + " bond " + std::to_string(bond.first) + "-" +
                std::to_string(bond.second) + ": k = " + printedValue(bond.k, REPLACEMENT_DECIMALS));
    }
    return heading;
}

bool hasHeteroatoms(const MoleculeView& view) {
    for (const PiAtomFacts& atom : view.atoms)
        if (isHeteroatom(atom)) return true;
    return false;
}

// The matrix holds -h on its diagonal and -k for a bond.
std::string replacementsChange(const CompoundResult& compound) {
    std::string heading;
    for (const Replacement& r : compound.replacements) {
        // The sign is turned back to give h or k: a stored -0.5 on the diagonal reads "h = 0.500".
        const std::string value = printedValue(-r.value, REPLACEMENT_DECIMALS);
        // A bond may be given as row 5, column 4 or the other way round; both read "bond 4-5".
        // Equal indices mean the diagonal, and so an atom.
        const int low = std::min(r.row, r.column), high = std::max(r.row, r.column);
        heading += (heading.empty() ? "" : "; ") +
                   (low == high ? "atom " + std::to_string(low) + ": h = " + value
                                : "bond " + std::to_string(low) + "-" + std::to_string(high) + ": k = " + value);
    }
    return heading;
}

// Both ends of a replaced bond are marked. The set drops repeats and sorts: replacements at (5, 4)
// and (4, 4) give the 0-based atoms 3 and 4. Indices outside 1 to `atoms` are ignored.
std::vector<int> replacedAtoms(const CompoundResult& compound, int atoms) {
    std::set<int> replaced;
    for (const Replacement& r : compound.replacements)
        for (int index : {r.row, r.column})
            if (index >= 1 && index <= atoms) replaced.insert(index - 1);
    return {replaced.begin(), replaced.end()};
}

const std::string PARENT_HEADING = "parent compound (all carbon)";

// The compound's bonds in the order the depiction draws them.
std::vector<PictureBond> depictedBonds(const Depiction& depiction, const CompoundResult& compound) {
    // The depiction's pairs are 0-based and may come in either order, while the result's are
    // matched as 1-based with the lower atom first; hence the min, max and -1. A drawn bond that
    // the result does not list is left out.
    std::vector<PictureBond> bonds;
    for (auto [a, b] : depiction.bonds)
        for (const BondResult& bond : compound.bonds)
            if (bond.first - 1 == std::min(a, b) && bond.second - 1 == std::max(a, b))
                bonds.push_back({bond.first - 1, bond.second - 1, bond.order});
    return bonds;
}

// The result, with its bonds and currents on the depiction already chosen.
void drawResults(PictureCompound& picture, const CompoundResult& compound) {
    // picture.depiction must be set before this is called, because the bond order is taken from
    // it. The aromaticity's bonds are read by the index of the compound's own bonds, so the two
    // lists must run in parallel; a bond with no current adds no entry.
    picture.result = compound;
    picture.bonds = depictedBonds(picture.depiction, compound);
    if (compound.aromaticity)
        for (std::size_t b = 0; b < compound.bonds.size(); ++b)
            if (const std::optional<double>& current = compound.aromaticity->bonds[b].current)
                picture.currents.push_back({compound.bonds[b].first - 1, compound.bonds[b].second - 1, *current});
}

PictureCompound fromTranscript(const MoleculeResult& molecule, const CompoundResult& compound, const MoleculeView& view) {
    // A pass without replacements is the parent compound and is drawn as the view's all-carbon
    // parent; every other pass gets the molecule itself.
    const bool parent = compound.replacements.empty();
    PictureCompound picture;
    picture.molecule = molecule.number;
    picture.compound = compound.pass;
    picture.stem = view.name + "-compound-" + std::to_string(compound.pass);
    picture.title = titleName(view) + ", compound " + std::to_string(compound.pass);
    picture.heading = compoundHeading(compound, view);
    picture.depiction = parent ? view.parent : view.depiction;
    // A molecule's drawing shows its heteroatoms by element; a bare skeleton marks them.
    if (!hasHeteroatoms(view)) picture.markedAtoms = replacedAtoms(compound, static_cast<int>(compound.atoms.size()));
    drawResults(picture, compound);
    return picture;
}

// `name` cut to what is safe in a file name: letters, digits, '.', '-', '_', '+'.
std::string fileNamePart(std::string_view name) {
    // The cut and the replacement work on bytes, not characters, so a two-byte letter becomes "__"
    // and a space or slash becomes "_". Different names can end up alike; the molecule number that
    // moleculeFileStem puts in front keeps their files apart.
    constexpr size_t LONGEST = 40;
    std::string part;
    for (char c : name.substr(0, LONGEST)) {
        bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
                    c == '_' || c == '+';
        part += safe ? c : '_';
    }
    return part;
}

}  // namespace

std::string shownElement(const PictureAtom& atom) { return atom.factsKnown() ? atom.element : "C"; }

std::string titleName(const MoleculeView& view) {
    // Only the heading is shortened. The pi system is added afterwards in full, so the whole title
    // can be longer than TITLE_CHARACTERS.
    std::string title = shortened(view.heading, TITLE_CHARACTERS);
    return view.system.empty() ? title : title + ", " + view.system;
}

// The suffix is appended to the name already there, so call this once for a view. Index 1 adds
// "-pi-system-2".
void showPiSystem(MoleculeView& view, std::size_t index, const std::string& label) {
    view.system = piSystemTitle(index, label);
    view.name += "-pi-system-" + std::to_string(index + 1);
}

std::string moleculeFileStem(int number, std::string_view givenName) {
    return "molecule-" + std::to_string(number) + "-" + fileNamePart(givenName);
}

std::string compoundHeading(const CompoundResult& compound, const MoleculeView& view) {
    // The replacements are tested first, because the parent pass of a molecule with heteroatoms
    // shares its view with the derivative and must not be headed by that view's changes.
    if (compound.replacements.empty()) return PARENT_HEADING;
    return hasHeteroatoms(view) ? moleculeChange(view) : replacementsChange(compound);
}

MoleculeView namedView(const PiSystem& system, int number, const std::string& givenName) {
    MoleculeView view;
    view.name = moleculeFileStem(number, givenName);
    view.heading = givenName;
    view.givenName = givenName;
    for (const PiAtom& atom : system.atoms)
        view.atoms.push_back({atom.element, atom.type, atom.electrons, atom.formalCharge, atom.h, atom.inputAtom});
    // Only bonds whose k is not 1 are kept; kToCarbon relies on this when it takes an unlisted
    // bond as 1.
    for (const PiBond& bond : system.bonds)
        if (bond.k != 1) view.bonds.push_back(bond);
    return view;
}

MoleculeView graphView(const MoleculeGraph& laidOut, const PiSystem& system, int number, const std::string& givenName) {
    MoleculeView view = namedView(system, number, givenName);
    std::vector<unsigned> piAtoms;
    // The position in this list is the pi atom's number and the value is its index in the graph,
    // so the order must stay that of system.atoms, which view.atoms follows as well.
    for (const PiAtom& atom : system.atoms) piAtoms.push_back(atom.atomIndex);
    view.depiction = depictGraph(laidOut, piAtoms);
    view.parent = view.depiction;
    return view;
}

std::vector<PictureCompound> transcriptCompounds(const PinetResults& run, const std::vector<MoleculeView>& views) {
    std::vector<GivenMolecule> given;
    std::vector<std::vector<PiAtomFacts>> facts;
    for (const MoleculeView& view : views) {
        // `given` and `facts` get one entry a view, in the same order, so that index m means the
        // same molecule in both and in the results below.
        given.push_back({view.givenName, view.givenSmiles, {}, 0});
        facts.push_back(view.atoms);
    }
    std::vector<PictureCompound> compounds;
    std::vector<MoleculeResult> molecules = printedRunResults(run, given, facts);
    // views.at(m) throws if the run has more molecules than there are views. Only the first pi
    // system of each molecule is read, and it has to exist.
    for (size_t m = 0; m < molecules.size(); ++m)
        for (const CompoundResult& compound : molecules[m].piSystems.front().compounds)
            compounds.push_back(fromTranscript(molecules[m], compound, views.at(m)));
    return compounds;
}

// The stem is the view's name alone, with no compound number, as a calc result is a single
// compound. The heading comes from the view, not from the result's replacements.
PictureCompound calcCompound(const CompoundResult& result, const MoleculeView& view, int number) {
    PictureCompound picture;
    picture.molecule = number;
    picture.compound = 1;
    picture.stem = view.name;
    picture.title = titleName(view);
    picture.heading = hasHeteroatoms(view) ? moleculeChange(view) : "all carbon";
    picture.depiction = view.depiction;
    drawResults(picture, result);
    return picture;
}

}  // namespace pimol
