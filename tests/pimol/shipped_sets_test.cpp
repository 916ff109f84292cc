// Every row of every parameter set pimol ships, read as pimol reads it, against
// the published table the set cites, transcribed here in the source's own
// layout: Streitwieser's list of h and k, Van-Catledge's list of h and his
// lower triangle of k, parsed as printed. A set with no published table here,
// a row the source does not have, or a row it has that the set lacks fails.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "pimol/molecule/parameters.h"

namespace {

struct PublishedType {
    std::string name, element;
    int charge, electrons;
    double h, k;  // k of the bond to carbon
};

struct PublishedPair {
    std::string first, second;
    double k;
};

struct PublishedSet {
    std::vector<PublishedType> types;
    std::vector<PublishedPair> pairs;
};

// A. Streitwieser, Jr., Molecular Orbital Theory for Organic Chemists (Wiley, 1961), p. 135:
// h_X and k_CX of each heteroatom, and k of the N-O bond.
PublishedSet streitwieser() {
    return {{
                {"N1", "N", 0, 1, 0.5, 1.0},  {"N2", "N", 0, 2, 1.5, 0.8}, {"N+", "N", 1, 1, 2.0, 1.0},
                {"O1", "O", 0, 1, 1.0, 1.0},  {"O2", "O", 0, 2, 2.0, 0.8}, {"O+", "O", 1, 1, 2.5, 1.0},
                {"F", "F", 0, 2, 3.0, 0.7},   {"Cl", "Cl", 0, 2, 2.0, 0.4}, {"Br", "Br", 0, 2, 1.5, 0.3},
                {"B", "B", 0, 0, -1.0, 0.7},
            },
            {{"N", "O", 0.7}}};
}

// F. A. Van-Catledge, J. Org. Chem. 1980, 45, 4801: h of each type, and k of every pair of
// types as the paper's lower triangle prints it, the C column being each type's bond to carbon.
// A type's digit is the pi electrons it gives; B gives none, Si one, F and Cl their lone pair.
PublishedSet vanCatledge() {
    const struct {
        const char* name;
        const char* element;
        int electrons;
        double h;
    } types[] = {{"C", "C", 1, 0.00},   {"B", "B", 0, -0.45},  {"N1", "N", 1, 0.51}, {"N2", "N", 2, 1.37},
                 {"O1", "O", 1, 0.97},  {"O2", "O", 2, 2.09},  {"F", "F", 2, 2.71},  {"Si", "Si", 1, 0.00},
                 {"P1", "P", 1, 0.19},  {"P2", "P", 2, 0.75},  {"S1", "S", 1, 0.46}, {"S2", "S", 2, 1.11},
                 {"Cl", "Cl", 2, 1.48}};
    const char* matrix = R"(
      C     B     N1    N2    O1    O2    F     Si    P1    P2    S1    S2    Cl
C   1.00
B   0.73  0.87
N1  1.02  0.66  1.09
N2  0.89  0.53  0.99  0.98
O1  1.06  0.60  1.14  1.13  1.26
O2  0.66  0.35  0.80  0.89  1.02  0.95
F   0.52  0.26  0.65  0.77  0.92  0.94  1.04
Si  0.75  0.57  0.72  0.43  0.65  0.24  0.17  0.64
P1  0.77  0.53  0.78  0.55  0.75  0.31  0.21  0.62  0.63
P2  0.76  0.54  0.81  0.64  0.82  0.39  0.22  0.52  0.58  0.63
S1  0.81  0.51  0.83  0.68  0.84  0.43  0.28  0.61  0.65  0.65  0.68
S2  0.69  0.44  0.78  0.73  0.85  0.54  0.32  0.40  0.48  0.60  0.58  0.63
Cl  0.62  0.41  0.77  0.80  0.88  0.70  0.51  0.34  0.35  0.55  0.52  0.59  0.68
)";
    PublishedSet set;
    std::istringstream rows(matrix);
    std::string line;
    std::getline(rows, line);  // the blank line after the opening quote
    std::getline(rows, line);  // the column heads
    for (const auto& row : types) {
        std::getline(rows, line);
        std::istringstream fields(line);
        std::string head;
        fields >> head;
        EXPECT_EQ(head, row.name) << "the matrix's rows follow the list of h";
        double k = 0;
        for (const auto& column : types) {
            if (!(fields >> k)) break;
            if (std::string(row.name) == "C") continue;  // the reference, in no set
            if (std::string(column.name) == "C")
                set.types.push_back({row.name, row.element, 0, row.electrons, row.h, k});
            else
                set.pairs.push_back({column.name, row.name, k});
        }
    }
    return set;
}

const PublishedSet* publishedTableOf(std::string_view setName) {
    static const PublishedSet streitwieserSet = streitwieser(), vanCatledgeSet = vanCatledge();
    if (setName == "streitwieser") return &streitwieserSet;
    if (setName == "van-catledge") return &vanCatledgeSet;
    return nullptr;
}

const pimol::PairParameter* rowOf(const pimol::ParameterTable& table, const PublishedPair& pair) {
    for (const pimol::PairParameter& row : table.pairs)
        if ((row.first == pair.first && row.second == pair.second) ||
            (row.first == pair.second && row.second == pair.first))
            return &row;
    return nullptr;
}

TEST(ShippedParameterSets, EveryRowIsThePublishedTables) {
    for (const pimol::ShippedSet& shipped : pimol::SHIPPED_SETS) {
        SCOPED_TRACE(shipped.name);
        const PublishedSet* published = publishedTableOf(shipped.name);
        ASSERT_NE(published, nullptr) << "a shipped set without its published table in this test";
        const pimol::ParameterTable table =
            pimol::readParameterTable(std::string(PARAMETER_SETS) + "/" + shipped.file, shipped.name);
        EXPECT_EQ(table.types.size(), published->types.size());
        EXPECT_EQ(table.pairs.size(), published->pairs.size());
        for (const PublishedType& type : published->types) {
            const pimol::AtomType* row = table.findType(type.element, type.charge, type.electrons);
            ASSERT_NE(row, nullptr) << type.name;
            EXPECT_EQ(row->name, type.name);
            EXPECT_EQ(row->h, type.h) << type.name << ": h";
            EXPECT_EQ(row->k, type.k) << type.name << ": k of its bond to carbon";
        }
        for (const PublishedPair& pair : published->pairs) {
            const pimol::PairParameter* row = rowOf(table, pair);
            ASSERT_NE(row, nullptr) << pair.first << "-" << pair.second;
            EXPECT_EQ(row->k, pair.k) << pair.first << "-" << pair.second << ": k";
        }
    }
}

}  // namespace
