/*
 * Reading molecules through RDKit's parsers. Parsing and sanitizing are done in
 * two steps so that a refused molecule is reported with RDKit's own reason
 * (a valence, a ring that cannot be kekulized) rather than a bare failure.
 */
#include "pimol/molecule/molecule_input.h"

#include <GraphMol/FileParsers/FileParsers.h>
#include <GraphMol/MolOps.h>
#include <GraphMol/MolPickler.h>
#include <GraphMol/SanitException.h>
#include <GraphMol/SmilesParse/SmilesParse.h>
#include <GraphMol/SmilesParse/SmilesWrite.h>

#include <algorithm>
#include <cctype>
#include <functional>

#include "pimol/common/refusal.h"
#include "pimol/common/text_file.h"
#include "pimol/molecule/mol_block_check.h"
#include "pimol/molecule/molecule_text.h"
#include "pimol/molecule/rdkit_graph.h"

namespace pimol {

namespace {

// The length is compared first, since otherwise text.end() - ending.size() would point before the
// start of a text shorter than the ending. Characters go to tolower as unsigned char because a
// negative char is outside the range it accepts.
bool endsWithNoCase(std::string_view text, std::string_view ending) {
    if (text.size() < ending.size()) return false;
    return std::equal(ending.begin(), ending.end(), text.end() - ending.size(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

// Compared with a line after its trailing blanks and line end are cut off, so "$$$$" followed by a
// carriage return still matches.
constexpr std::string_view SDF_RECORD_END = "$$$$";

bool isSdf(std::string_view path) { return endsWithNoCase(path, ".sdf") || endsWithNoCase(path, ".sd"); }

// Aromatic bonds pass although the plain graph needs orders of 1, 2 or 3: the check runs on the
// parsed molecule, before a Kekule structure has given them an order of 1 or 2.
bool isPlainBond(const RDKit::Bond& bond) {
    switch (bond.getBondType()) {
        case RDKit::Bond::SINGLE:
        case RDKit::Bond::DOUBLE:
        case RDKit::Bond::TRIPLE:
        case RDKit::Bond::AROMATIC:
            return true;
        default:
            return false;
    }
}

// The atoms and bonds the plain graph cannot hold (molecule_text.h says why).
void refuseQueries(const RDKit::RWMol& graph, const std::string& name) {
    // Atomic number 0 is a wildcard; hasQuery also catches an atom that has an element but stands
    // for a set. Messages count atoms from 1, so the index is raised by one.
    for (const RDKit::Atom* atom : graph.atoms())
        if (atom->getAtomicNum() == 0 || atom->hasQuery())
            throw Refusal(name, wildcardAtomReason(atom->getIdx() + 1, atom->getSymbol()));
    for (const RDKit::Bond* bond : graph.bonds()) {
        // The flag only picks the wording: bonds of unspecified or other type are reported as
        // query bonds, the remaining types that are not plain as dative, zero-order or quadruple.
        bool query = bond->hasQuery() || bond->getBondType() == RDKit::Bond::UNSPECIFIED ||
                     bond->getBondType() == RDKit::Bond::OTHER;
        if (query || !isPlainBond(*bond))
            throw Refusal(name, unreadBondReason(bond->getBeginAtomIdx() + 1, bond->getEndAtomIdx() + 1, query));
    }
}

// Atom numbers from 1, as runs: "1-5", "1, 3-5".
std::string numberRuns(std::vector<unsigned> numbers) {
    // Runs are found by comparing neighbours, so the numbers must be in order. The vector is a
    // copy, which leaves the caller's as it was.
    std::sort(numbers.begin(), numbers.end());
    std::string text;
    for (std::size_t i = 0; i < numbers.size();) {
        // end is the last position of the run that starts at i. For 4, 1, 5, 3, sorted to 1, 3, 4,
        // 5, the first pass has end = i = 0 and writes "1"; the second starts at i = 1, stretches
        // end to 3 and writes ", 3-5".
        std::size_t end = i;
        while (end + 1 < numbers.size() && numbers[end + 1] == numbers[end] + 1) ++end;
        text += (text.empty() ? "" : ", ") + std::to_string(numbers[i]) +
                (end > i ? "-" + std::to_string(numbers[end]) : "");
        i = end + 1;
    }
    return text;
}

// RDKit's reasons for a molecule it cannot sanitize, told with the molecule's atom numbers
// from 1 and their elements.
std::string kekulizeReason(const RDKit::RWMol& graph, const std::vector<unsigned>& indices) {
    // The elements are gathered once each, in the order they are first met, while every atom's
    // number is kept: atoms 1 to 5 with one nitrogen read "atoms 1-5 (C, N)".
    std::vector<unsigned> numbers;
    std::vector<std::string> elements;
    bool nitrogenWithoutHydrogen = false;
    for (unsigned index : indices) {
        const RDKit::Atom* atom = graph.getAtomWithIdx(index);
        numbers.push_back(index + 1);
        if (std::find(elements.begin(), elements.end(), atom->getSymbol()) == elements.end())
            elements.push_back(atom->getSymbol());
        // A neutral nitrogen with two neighbours and no explicit hydrogen is the one that may lack
        // its [nH]. A pyridine nitrogen looks the same here, so the message adds a hint and does
        // not name the atom as the cause.
        nitrogenWithoutHydrogen = nitrogenWithoutHydrogen ||
                                  (atom->getAtomicNum() == 7 && atom->getFormalCharge() == 0 &&
                                   atom->getNumExplicitHs() == 0 && atom->getDegree() == 2);
    }
    std::string symbols;
    for (const std::string& element : elements) symbols += (symbols.empty() ? "" : ", ") + element;
    return std::string(numbers.size() == 1 ? "atom " : "atoms ") + numberRuns(numbers) + " (" + symbols +
           ") cannot be given alternating single and double bonds: check the aromatic ring" +
           (nitrogenWithoutHydrogen ? " (an aromatic N that carries a hydrogen, as in pyrrole, is written [nH])" : "");
}

std::string atomNamed(const RDKit::RWMol& graph, unsigned index) {
    return "atom " + std::to_string(index + 1) + " (" + graph.getAtomWithIdx(index)->getSymbol() + ")";
}

// Turns the exception caught in finish into a sentence by its type. The order of the casts
// matters: RDKit's atom kekulization and valence exceptions derive from AtomSanitizeException, so
// that general case has to come after both or it would take their place. Whatever matches none of
// them keeps RDKit's own text.
std::string sanitizeReason(RDKit::RWMol& graph, const std::exception& error) {
    if (const auto* kekulize = dynamic_cast<const RDKit::KekulizeException*>(&error))
        return kekulizeReason(graph, kekulize->getAtomIndices());
    if (const auto* aromatic = dynamic_cast<const RDKit::AtomKekulizeException*>(&error))
        return atomNamed(graph, aromatic->getAtomIdx()) +
               " is written aromatic (in lower case) but is in no aromatic ring: write it in upper case";
    if (const auto* valence = dynamic_cast<const RDKit::AtomValenceException*>(&error)) {
        RDKit::Atom* atom = graph.getAtomWithIdx(valence->getAtomIdx());
        // The false turns off the strict check, so that counting the valence of an atom already
        // known to exceed its limit does not throw again while the message is being built. The
        // call changes the atom, which is why the graph is not taken as const.
        return atomNamed(graph, valence->getAtomIdx()) + " has valence " +
               std::to_string(atom->calcExplicitValence(false)) + " from its bonds and hydrogens, more than " +
               atom->getSymbol() + " with charge " + std::to_string(atom->getFormalCharge()) +
               " takes: check its charge and its hydrogens";
    }
    if (const auto* atom = dynamic_cast<const RDKit::AtomSanitizeException*>(&error))
        return atomNamed(graph, atom->getAtomIdx()) + " cannot be made sense of: " + error.what();
    return error.what();
}

// A molecule typed in a Kekule form (no aromatic bond) keeps each bond's order as typed, which
// the plain graph takes where RDKit's own search for a Kekule form gives up (rdkit_graph.h).
void keepTypedKekuleForm(RDKit::RWMol& graph) {
    // It is all or nothing: one aromatic bond anywhere leaves every bond without the property,
    // since the typed orders would then cover part of the molecule only.
    for (const RDKit::Bond* bond : graph.bonds())
        if (bond->getIsAromatic() || bond->getBondType() == RDKit::Bond::AROMATIC) return;
    // Benzene typed C1=CC=CC=C1 stores alternating 2 and 1, while c1ccccc1 has returned above. Any
    // type but double and triple is stored as 1, which holds because refuseQueries has let through
    // single, double, triple and aromatic bonds only.
    for (RDKit::Bond* bond : graph.bonds())
        bond->setProp(TYPED_ORDER_PROPERTY, bond->getBondType() == RDKit::Bond::DOUBLE   ? 2
                                            : bond->getBondType() == RDKit::Bond::TRIPLE ? 3
                                                                                         : 1);
}

// Sanitizes a parsed molecule and drops its hydrogens; a molecule RDKit cannot
// make sense of is refused. Dropping hydrogens sanitizes again, which is only
// needed when there were any: a molecule that lost no atom is the one already
// sanitized, and sanitizing takes most of the time a molecule is read in.
Molecule finish(std::unique_ptr<RDKit::RWMol> graph, std::string name) {
    refuseQueries(*graph, name);
    // Numbered before hydrogens are dropped, because that shifts the indices: in [H]OC the oxygen
    // moves from index 1 to 0 but keeps input number 2.
    for (RDKit::Atom* atom : graph->atoms()) atom->setProp(INPUT_NUMBER_PROPERTY, static_cast<int>(atom->getIdx() + 1));
    // Has to come before sanitizing, which perceives aromaticity and overwrites the bond types as
    // typed.
    keepTypedKekuleForm(*graph);
    try {
        RDKit::MolOps::sanitizeMol(*graph);
        unsigned atoms = graph->getNumAtoms();
        // The last false keeps removeHs from sanitizing by itself, so that the atom count below
        // decides whether a second pass is needed.
        RDKit::MolOps::removeHs(*graph, false, false, false);
        if (graph->getNumAtoms() != atoms) RDKit::MolOps::sanitizeMol(*graph);
    } catch (const std::exception& error) {
        throw Refusal(name, sanitizeReason(*graph, error));
    }
    MoleculeGraph plain;
    try {
        // The plain graph is made after the hydrogens are gone, so that its atoms match those of
        // the RDKit molecule one for one.
        plain = moleculeGraph(*graph);
    } catch (const RDKit::KekulizeException&) {
        // RDKit kekulized the molecule as it sanitized it; its search, which bounds its
        // backtracking, can give up on the aromatic form of a large fused system all the same,
        // and one typed in aromatic form has no Kekule form of its own to fall back on.
        throw Refusal(name, "RDKit's search for a Kekule structure of its aromatic rings gave up (it bounds its "
                             "backtracking, which some large fused systems exceed)");
    }
    Molecule molecule;
    // The name is moved out here and no earlier, since each refusal above still needs it.
    molecule.name = std::move(name);
    molecule.graph = std::move(graph);
    molecule.plain = std::move(plain);
    return molecule;
}

// The molecule's _Name without surrounding blanks. A missing property leaves the title empty, and
// an empty or blank one returns "" before the substring is taken. For "  benzene " first is 2 and
// the last letter is at 8, so 8 - 2 + 1 = 7 characters are kept.
std::string titleOf(const RDKit::RWMol& graph) {
    std::string title;
    graph.getPropIfPresent(RDKit::common_properties::_Name, title);
    std::size_t first = title.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return title.substr(first, title.find_last_not_of(" \t\r") - first + 1);
}

// A Refusal from reading the text or from parsing the block ends up in the single entry, so the
// caller gets one entry either way.
std::vector<MoleculeEntry> readMolFile(const std::string& path) {
    std::vector<MoleculeEntry> one(1);
    try {
        one.front().molecule = readMolBlock(readTextFile(path, MOL_FILE_BOUNDS, "MOL file"), path);
    } catch (const Refusal& refusal) {
        one.front().refusal = refusal;
    }
    return one;
}

// Runs one reading and stores its outcome, so that a refused molecule does not stop those after
// it. Exactly one of the entry's two fields is set on return; an exception other than Refusal
// passes through to the caller.
MoleculeEntry entryOf(const std::function<Molecule()>& read) {
    MoleculeEntry entry;
    try {
        entry.molecule = read();
    } catch (const Refusal& refusal) {
        entry.refusal = refusal;
    }
    return entry;
}

}  // namespace

std::vector<MoleculeEntry> readSdfText(std::string_view text, const std::string& path) {
    std::vector<MoleculeEntry> molecules;
    std::string block;
    auto addRecord = [&] {
        // The record number is the count of entries so far plus one. Refused records are entries
        // too, so the numbers follow the records' places in the file.
        std::string place = path + " record " + std::to_string(molecules.size() + 1);
        molecules.push_back(entryOf([&] { return readMolBlock(block, place); }));
        block.clear();
    };
    for (std::string_view rest = text; !rest.empty();) {
        std::size_t feed = rest.find('\n');
        // The line keeps its newline, so that the block is the record's text unchanged; a last
        // line without one runs to the end of the text.
        std::string_view line = rest.substr(0, feed == std::string_view::npos ? rest.size() : feed + 1);
        rest.remove_prefix(line.size());
        // On a blank line find_last_not_of gives npos, and npos + 1 wraps to 0, which makes the
        // content empty.
        std::string_view content = line.substr(0, line.find_last_not_of(" \t\r\n") + 1);
        if (content == SDF_RECORD_END) addRecord();
        else block += line;
    }
    // Takes a last record that has no "$$$$" line after it.
    if (block.find_first_not_of(" \t\r\n") != std::string::npos) addRecord();
    if (molecules.empty()) throw Refusal(path, "the file holds no molecule");
    return molecules;
}

std::vector<MoleculeEntry> readSmilesText(std::string_view text, const std::string& path) {
    std::vector<MoleculeEntry> molecules;
    int lineNumber = 0;
    for (std::string_view rest = text; !rest.empty();) {
        std::size_t feed = rest.find('\n');
        std::string_view line = rest.substr(0, feed);
        rest.remove_prefix(feed == std::string_view::npos ? rest.size() : feed + 1);
        // Counted before blank and comment lines are skipped, so that the number in a message is
        // the line's number in the file.
        ++lineNumber;
        std::optional<SmilesLine> read = readSmilesLine(line);
        if (!read) continue;
        std::string place = titledPlace(path + " line " + std::to_string(lineNumber),
                                       std::string(read->name.empty() ? read->smiles : read->name));
        molecules.push_back(entryOf([&] {
            try {
                Molecule molecule = readSmiles(read->smiles, std::string(read->name));
                molecule.name = place;
                return molecule;
            } catch (const Refusal& refusal) {
                // readSmiles names its refusals by the SMILES alone; the reason is kept and the
                // file's place put in front of it.
                throw Refusal(place, refusal.reason);
            }
        }));
    }
    if (molecules.empty()) throw Refusal(path, "the file holds no molecule");
    return molecules;
}

bool namesMoleculeFile(std::string_view argument) {
    return namesSmilesFile(argument) || endsWithNoCase(argument, ".mol") || endsWithNoCase(argument, ".mdl") ||
           isSdf(argument);
}

Molecule readMolBlock(const std::string& block, const std::string& place) {
    if (std::string fault = atomReferenceFault(block); !fault.empty())
        throw Refusal(place, std::string(NOT_A_MOL_BLOCK) + ": " + fault);
    std::unique_ptr<RDKit::RWMol> graph;
    try {
        // Both flags are off because finish sanitizes and drops hydrogens itself, after it has
        // checked for queries and stored the input numbers and typed orders.
        graph.reset(RDKit::MolBlockToMol(block, false, false));
    } catch (const std::exception& error) {
        throw Refusal(place, std::string(NOT_A_MOL_BLOCK) + ": " + error.what());
    }
    if (!graph) throw Refusal(place, std::string(NOT_A_MOL_BLOCK));
    // Read before the graph is moved into finish, which leaves this pointer empty.
    std::string title = titleOf(*graph);
    Molecule molecule = finish(std::move(graph), titledPlace(place, title));
    molecule.title = title;
    // Written from the finished molecule, so the SMILES is of the sanitized form without the
    // dropped hydrogens.
    molecule.smiles = RDKit::MolToSmiles(*molecule.graph);
    return molecule;
}

Molecule readSmiles(std::string_view smiles, std::string title) {
    std::string text(smiles);
    // Comes before parsing, so that a name or a blank after the SMILES is reported by its
    // position.
    refuseForeignSmilesText(text);
    RDKit::SmilesParserParams parameters;
    parameters.sanitize = false;
    parameters.removeHs = false;
    std::unique_ptr<RDKit::RWMol> graph;
    try {
        graph.reset(RDKit::SmilesToMol(text, parameters));
    } catch (const std::exception&) {
        // A parser that throws and one that returns null are treated alike: the reason is worked
        // out from the text by unparsableSmilesReason, not from the exception.
        graph.reset();
    }
    // Empty text is tested by itself, as RDKit can parse it to a molecule without atoms.
    if (!graph || text.empty()) throw Refusal(text, unparsableSmilesReason(text));
    Molecule molecule = finish(std::move(graph), text);
    molecule.title = std::move(title);
    molecule.smiles = text;
    return molecule;
}

Molecule readPickledMolecule(const std::string& pickle) {
    auto graph = std::make_unique<RDKit::RWMol>();
    try {
        // AllProps asks for the stored properties as well, among them the _Name that titleOf
        // reads.
        RDKit::MolPickler::molFromPickle(pickle, *graph, RDKit::PicklerOps::AllProps);
    } catch (const std::exception& error) {
        throw Refusal(std::string(PICKLED_MOLECULE), std::string(NOT_A_PICKLE) + ": " + error.what());
    }
    std::string title = titleOf(*graph);
    std::string smiles;
    try {
        // The arguments ask for stereochemistry, no Kekule form, no chosen root atom and no
        // canonical order, so the atoms are written in the molecule's own order. It is done before
        // finish, which needs a name for its refusals; a molecule that cannot be written at this
        // point goes by a fixed label.
        smiles = RDKit::MolToSmiles(*graph, true, false, -1, false);
    } catch (const std::exception&) {
        smiles = PICKLED_MOLECULE;
    }
    Molecule molecule = finish(std::move(graph), title.empty() ? smiles : title);
    molecule.title = std::move(title);
    molecule.smiles = std::move(smiles);
    return molecule;
}

std::vector<MoleculeEntry> readMolecules(std::string_view argument, const std::string& title) {
    std::string text(argument);
    if (namesSmilesFile(argument)) return readSmilesText(readTextFile(text, SMILES_FILE_BOUNDS, "SMILES file"), text);
    if (isSdf(argument)) return readSdfText(readTextFile(text, SDF_FILE_BOUNDS, "SDF file"), text);
    // SMILES files and SDFs have returned above, so the endings left here are .mol and .mdl.
    if (namesMoleculeFile(argument)) return readMolFile(text);
    std::vector<MoleculeEntry> one;
    // Anything without a known file ending is read as a SMILES, and this is the one branch that
    // uses the title.
    one.push_back(entryOf([&] { return readSmiles(argument, title); }));
    return one;
}

}  // namespace pimol
