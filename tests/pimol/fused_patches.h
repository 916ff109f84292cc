/*
 * Large fused pi systems for the tests, as V2000 MOL blocks of carbons: pieces
 * of the hexagonal lattice drawn as a brick wall, rows of atoms (i, j) with
 * (i, j)-(i, j+1) bonded along a row and (i, j)-(i+1, j) across where i + j
 * is even, so that every brick of six atoms is a hexagon. The atoms and bonds
 * stand in the block in a random order of the seed given: RDKit's Kekule
 * search, whose backtracking is bounded, gives up on a patch of some 150
 * atoms in such an order, though it finds one of a patch listed row by row.
 * Every block is in a Kekule form, so that RDKit reads it.
 */
#pragma once

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace pimoltest {

struct LatticeBond {
    std::pair<int, int> first;  // (row, column)
    std::pair<int, int> second;
    int order;  // 1, 2, or 4 for aromatic
};

// The block of these bonds' atoms, both shuffled by `seed`.
inline std::string latticeMolBlock(std::vector<LatticeBond> bonds, unsigned seed) {
    std::mt19937 random(seed);
    std::set<std::pair<int, int>> atomSet;
    for (const LatticeBond& bond : bonds) atomSet.insert({bond.first, bond.second});
    std::vector<std::pair<int, int>> atoms(atomSet.begin(), atomSet.end());
    std::shuffle(atoms.begin(), atoms.end(), random);
    std::shuffle(bonds.begin(), bonds.end(), random);
    std::map<std::pair<int, int>, int> number;
    for (std::size_t k = 0; k < atoms.size(); ++k) number[atoms[k]] = static_cast<int>(k + 1);
    char line[96];
    std::snprintf(line, sizeof line, "%3zu%3zu  0  0  0  0  0  0  0  0999 V2000\n", atoms.size(), bonds.size());
    std::string block = std::string("lattice patch\n\n\n") + line;
    for (auto [row, column] : atoms) {
        std::snprintf(line, sizeof line, "%10.4f%10.4f%10.4f C   0  0  0  0  0  0  0  0  0  0  0  0\n", 1.2 * column,
                      -1.4 * row, 0.0);
        block += line;
    }
    for (const LatticeBond& bond : bonds) {
        std::snprintf(line, sizeof line, "%3d%3d%3d  0\n", number[bond.first], number[bond.second], bond.order);
        block += line;
    }
    return block + "M  END\n";
}

// A rows x columns patch (columns even) in a Kekule form: (i, j)=(i, j+1) for even j, every
// other bond single.
inline std::string kekulePatch(int rows, int columns, unsigned seed) {
    std::vector<LatticeBond> bonds;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j) {
            if (j + 1 < columns) bonds.push_back({{i, j}, {i, j + 1}, j % 2 == 0 ? 2 : 1});
            if (i + 1 < rows && (i + j) % 2 == 0) bonds.push_back({{i, j}, {i + 1, j}, 1});
        }
    return latticeMolBlock(std::move(bonds), seed);
}

// The patch of kekulePatch less some of its double bonds, each taken out with both its atoms at
// the rate given, and then its largest connected piece: a random fused graph, still in a Kekule
// form, with rings of six and more atoms and chains hanging from them.
inline std::string randomFusedGraph(int rows, int columns, double rate, unsigned seed) {
    std::mt19937 random(seed);
    std::bernoulli_distribution taken(rate);
    std::set<std::pair<int, int>> atoms;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j + 1 < columns; j += 2)
            if (!taken(random)) atoms.insert({{i, j}, {i, j + 1}});
    std::vector<LatticeBond> all;
    for (auto [i, j] : atoms) {
        if (atoms.count({i, j + 1})) all.push_back({{i, j}, {i, j + 1}, j % 2 == 0 ? 2 : 1});
        if ((i + j) % 2 == 0 && atoms.count({i + 1, j})) all.push_back({{i, j}, {i + 1, j}, 1});
    }
    // The largest piece, by a search from each atom not yet reached.
    std::map<std::pair<int, int>, std::vector<std::pair<int, int>>> neighbours;
    for (const LatticeBond& bond : all) {
        neighbours[bond.first].push_back(bond.second);
        neighbours[bond.second].push_back(bond.first);
    }
    std::set<std::pair<int, int>> reached, largest;
    for (auto start : atoms) {
        if (reached.count(start)) continue;
        std::set<std::pair<int, int>> piece{start};
        std::vector<std::pair<int, int>> stack{start};
        while (!stack.empty()) {
            auto atom = stack.back();
            stack.pop_back();
            for (auto next : neighbours[atom])
                if (piece.insert(next).second) stack.push_back(next);
        }
        reached.insert(piece.begin(), piece.end());
        if (piece.size() > largest.size()) largest = piece;
    }
    std::vector<LatticeBond> bonds;
    for (const LatticeBond& bond : all)
        if (largest.count(bond.first)) bonds.push_back(bond);
    return latticeMolBlock(std::move(bonds), seed);
}

}  // namespace pimoltest
