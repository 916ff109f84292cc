/*
 * TRE from the reference spectrum, and BRE from the molecule's matrix with
 * one bond's phase turned a quarter round; see topological_resonance.h.
 */
#include "pimol/aromaticity/topological_resonance.h"

#include <Eigen/Eigenvalues>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/biconnected_components.hpp>

#include <algorithm>
#include <complex>
#include <map>

#include "pimol/engine/occupation.h"

namespace pimol {

namespace {

using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS, boost::no_property,
                                    boost::property<boost::edge_index_t, std::size_t>>;

// Whether each bond lies in a ring: its biconnected component holds more than it alone.
std::vector<bool> bondsInRings(const PiSystem& system) {
    Graph graph(system.atoms.size());
    // Atom numbers start at 1 and graph vertices at 0, hence the shift. The bond's index b travels
    // with the edge as its edge_index property, so results can be stored in the order of
    // system.bonds.
    for (std::size_t b = 0; b < system.bonds.size(); ++b)
        boost::add_edge(system.bonds[b].first - 1, system.bonds[b].second - 1, b, graph);
    std::vector<std::size_t> component(system.bonds.size());
    // The map writes each edge's component number to component[b] through that index; it does not
    // grow the vector, which must already have one place a bond.
    boost::biconnected_components(graph, boost::make_iterator_property_map(component.begin(),
                                                                            boost::get(boost::edge_index, graph)));
    std::map<std::size_t, int> size;
    for (std::size_t c : component) ++size[c];
    std::vector<bool> inRing;
    // In styrene the six ring bonds share a component of size 6, while the two side-chain bonds
    // are components of size 1 and give false.
    for (std::size_t c : component) inRing.push_back(size[c] > 1);
    return inRing;
}

// Entries are -h and -k, so bonding eigenvalues come out negative: ethylene with h = 0 and k = 1
// gives -1 and 1. The type is complex only to let a bond take an imaginary entry later.
Eigen::MatrixXcd complexHuckelMatrix(const PiSystem& system) {
    int n = static_cast<int>(system.atoms.size());
    Eigen::MatrixXcd matrix = Eigen::MatrixXcd::Zero(n, n);
    for (const PiAtom& atom : system.atoms) matrix(atom.number - 1, atom.number - 1) = -atom.h;
    for (const PiBond& bond : system.bonds)
        matrix(bond.first - 1, bond.second - 1) = matrix(bond.second - 1, bond.first - 1) = -bond.k;
    return matrix;
}

}  // namespace

// Occupations are matched to energies by position, so the by-value copy is sorted before the
// levels are formed. Benzene's -2, -1, -1, 1, 1, 2 with 6 electrons gives 2(-2 - 1 - 1) = -8.
double filledEnergy(std::vector<double> energies, int electrons) {
    std::sort(energies.begin(), energies.end());
    Occupation occupation = occupy(levelsOf(energies, DEGENERACY_TOLERANCE), electrons);
    double energy = 0.0;
    for (std::size_t j = 0; j < energies.size(); ++j) energy += occupation.electrons[j] * energies[j];
    return energy;
}

double topologicalResonanceEnergy(const CompoundResult& result, const std::vector<double>& referenceRoots) {
    return filledEnergy(referenceRoots, result.electrons) - result.totalPiEnergy;
}

// The size limit in the header is not tested here, so a caller that wants it must test first.
// `result` must belong to the same system, as its energy is subtracted from each turned one.
std::vector<double> topologicalBondResonanceEnergies(const PiSystem& system, const CompoundResult& result) {
    std::vector<bool> inRing = bondsInRings(system);
    Eigen::MatrixXcd matrix = complexHuckelMatrix(system);
    std::vector<double> energies;
    for (std::size_t b = 0; b < system.bonds.size(); ++b) {
        if (!inRing[b]) {
            energies.push_back(0.0);  // a bridge's phase is a change of gauge
            continue;
        }
        const PiBond& bond = system.bonds[b];
        int p = bond.first - 1, q = bond.second - 1;
        Eigen::MatrixXcd turned = matrix;
        // The two entries stay conjugate, so the matrix is Hermitian and its eigenvalues real.
        // Their product (-ik)(ik) is still k squared, which keeps the matchings' terms, while a
        // circuit run both ways gets i and -i, which cancel.
        turned(p, q) = std::complex<double>(0, -bond.k);
        turned(q, p) = std::complex<double>(0, bond.k);
        Eigen::VectorXd x =
            Eigen::SelfAdjointEigenSolver<Eigen::MatrixXcd>(turned, Eigen::EigenvaluesOnly).eigenvalues();
        // The levels are filled afresh for each bond, since turning the phase can shift them and
        // split degenerate ones.
        energies.push_back(filledEnergy(std::vector<double>(x.begin(), x.end()), result.electrons) - result.totalPiEnergy);
    }
    return energies;
}

}  // namespace pimol
