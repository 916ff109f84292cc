/*
 * Reading RDKit's JSON with Boost's property tree, which holds every value as
 * text and an array as children without keys. An atom or bond states only
 * what differs from the document's "defaults".
 */
#include "pimol/molecule/json_graph.h"

#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include <sstream>
#include <vector>

#include "pimol/common/refusal.h"
#include "pimol/molecule/molecule_text.h"

namespace pimol {

namespace {

using Tree = boost::property_tree::ptree;

// The children of an array, in order; none when `tree` lacks it.
std::vector<const Tree*> items(const Tree& tree, const char* path) {
    // The pointers lead into `tree` and stay valid only while the parsed document lives and is not
    // changed. An empty path names `tree` itself, which is how a point's own x and y are listed.
    std::vector<const Tree*> found;
    if (auto array = tree.get_child_optional(path))
        for (const auto& [key, child] : *array) found.push_back(&child);
    return found;
}

// Returns a reference to `none` itself when the path is missing, so the caller must keep `none`
// alive as long as the result is used.
const Tree& childOr(const Tree& tree, const char* path, const Tree& none) {
    auto child = tree.get_child_optional(path);
    return child ? *child : none;
}

// The item's own value wins, then the default, then 0; a value that does not convert to int counts
// as missing. With a default "z" of 6, an atom without "z" reads as 6.
int integer(const Tree& item, const Tree& defaults, const char* key) {
    return item.get<int>(key, defaults.get<int>(key, 0));
}

constexpr int HIGHEST_ORDER = 3;

void readAtoms(const Tree& molecule, const Tree& defaults, MoleculeGraph& graph, const std::string& name) {
    for (const Tree* atom : items(molecule, "atoms")) {
        int z = integer(*atom, defaults, "z");
        // An atom with no "z" of its own or by default reads as 0 and is refused here too. Reasons
        // count atoms from 1, hence the size plus one.
        if (z < 1 || z > 118) throw Refusal(name, wildcardAtomReason(static_cast<unsigned>(graph.atoms.size() + 1), "*"));
        addAtom(graph, {z, integer(*atom, defaults, "chg"), integer(*atom, defaults, "impHs"),
                        integer(*atom, defaults, "nRad"), false});
    }
}

// Runs after readAtoms, since the ends, which count from 0, are checked against the atoms already
// in the graph.
void readBonds(const Tree& molecule, const Tree& defaults, MoleculeGraph& graph, const std::string& name) {
    for (const Tree* bond : items(molecule, "bonds")) {
        std::vector<unsigned> ends;
        for (const Tree* end : items(*bond, "atoms")) ends.push_back(end->get_value<unsigned>());
        if (ends.size() != 2 || ends[0] >= graph.atoms.size() || ends[1] >= graph.atoms.size() || ends[0] == ends[1])
            throw Refusal(name, "a bond of RDKit's JSON does not join two of its atoms");
        int order = integer(*bond, defaults, "bo");
        // A bond whose order is given nowhere reads as 0 and is refused, not taken as single.
        if (order < 1 || order > HIGHEST_ORDER) throw Refusal(name, unreadBondReason(ends[0] + 1, ends[1] + 1, false));
        addBond(graph, {ends[0], ends[1], order, false});
    }
}

void readAromaticity(const Tree& molecule, MoleculeGraph& graph) {
    for (const Tree* extension : items(molecule, "extensions")) {
        if (extension->get<std::string>("name", "") != "rdkitRepresentation") continue;
        // The indices are not checked beforehand: at() throws std::out_of_range, which
        // readJsonGraph turns into a Refusal.
        for (const Tree* atom : items(*extension, "aromaticAtoms")) graph.atoms.at(atom->get_value<unsigned>()).aromatic = true;
        for (const Tree* bond : items(*extension, "aromaticBonds")) graph.bonds.at(bond->get_value<unsigned>()).aromatic = true;
    }
}

void readPositions(const Tree& molecule, MoleculeGraph& graph) {
    for (const Tree* conformer : items(molecule, "conformers")) {
        if (conformer->get<int>("dim", 0) != 2) continue;
        for (const Tree* point : items(*conformer, "coords")) {
            std::vector<const Tree*> xy = items(*point, "");
            // Positions are all or nothing: one point short of two coordinates drops those already
            // read, and the molecule is still accepted, without a layout.
            if (xy.size() < 2) return graph.positions.clear();
            graph.positions.push_back({xy[0]->get_value<double>(), xy[1]->get_value<double>()});
        }
        // Positions are matched to atoms by index, so 5 points for 6 atoms are dropped whole.
        if (graph.positions.size() != graph.atoms.size()) graph.positions.clear();
        return;
    }
}

}  // namespace

MoleculeGraph readJsonGraph(std::string_view json, const std::string& name) {
    Tree document;
    try {
        std::istringstream text{std::string(json)};
        boost::property_tree::read_json(text, document);
        std::vector<const Tree*> molecules = items(document, "molecules");
        if (molecules.size() != 1) throw Refusal(name, "RDKit's JSON holds " + std::to_string(molecules.size()) +
                                                           " molecules, not one");
        // Stands in for missing defaults, and is declared here to outlive the two references that
        // may bind to it.
        const Tree none;
        const Tree& defaultAtom = childOr(document, "defaults.atom", none);
        const Tree& defaultBond = childOr(document, "defaults.bond", none);
        MoleculeGraph graph;
        readAtoms(*molecules[0], defaultAtom, graph, name);
        readBonds(*molecules[0], defaultBond, graph, name);
        readAromaticity(*molecules[0], graph);
        readPositions(*molecules[0], graph);
        return graph;
    } catch (const boost::property_tree::ptree_error& error) {
        throw Refusal(name, std::string("RDKit's JSON does not read: ") + error.what());
    } catch (const std::out_of_range&) {
        throw Refusal(name, "RDKit's JSON names an aromatic atom or bond it does not have");
    }
}

}  // namespace pimol
