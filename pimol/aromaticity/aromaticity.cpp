/*
 * The aromaticity values gathered from their steps, each given where its
 * bound allows and otherwise absent with its reason; see aromaticity.h.
 */
#include "pimol/aromaticity/aromaticity.h"

#include <algorithm>
#include <map>
#include <numbers>
#include <utility>

#include "pimol/aromaticity/circuit_resonance.h"
#include "pimol/aromaticity/london_response.h"
#include "pimol/aromaticity/reference_roots.h"
#include "pimol/aromaticity/topological_resonance.h"

namespace pimol {

namespace {

// The area of benzene's ring, a regular hexagon of unit bonds.
const double BENZENE_AREA = 3 * std::numbers::sqrt3 / 2;

void leaveOut(Aromaticity& aromaticity, std::string_view value, const std::string& reason) {
    aromaticity.undefined.push_back({value, reason});
}

// A pi system without circuits (a chain, a tree) is its own reference: its characteristic
// polynomial has no circuit's term to strike out. So E_ref = E_pi, at any size.
void addTopological(Aromaticity& aromaticity, const PiSystem& system, const CompoundResult& result, bool acyclic) {
    double reference = result.totalPiEnergy;
    if (!acyclic) {
        ReferenceSpectrum spectrum = referenceSpectrum(system);
        if (spectrum.roots.empty()) {
            leaveOut(aromaticity, TOPOLOGICAL_RESONANCE_ENERGY_NAME, spectrum.reason);
            leaveOut(aromaticity, PERCENT_TOPOLOGICAL_RESONANCE_ENERGY_NAME, spectrum.reason);
            return;
        }
        reference = filledEnergy(spectrum.roots, result.electrons);
    }
    aromaticity.topologicalResonanceEnergy = reference - result.totalPiEnergy;
    if (reference < 0)
        aromaticity.percentTopologicalResonanceEnergy = 100 * *aromaticity.topologicalResonanceEnergy / -reference;
    else
        leaveOut(aromaticity, PERCENT_TOPOLOGICAL_RESONANCE_ENERGY_NAME,
                 "the reference energy E_ref is not bonding, so there is nothing to take a percentage of");
}

// Every bond of an acyclic pi system is a bridge, whose energy is 0 with no diagonalisation.
void addBondResonance(Aromaticity& aromaticity, const PiSystem& system, const CompoundResult& result, bool acyclic) {
    if (!acyclic && static_cast<int>(system.atoms.size()) > MAX_BOND_RESONANCE_PI_ATOMS) {
        leaveOut(aromaticity, TOPOLOGICAL_BOND_RESONANCE_NAME,
                 "the pi system has more than " + std::to_string(MAX_BOND_RESONANCE_PI_ATOMS) +
                     " atoms, beyond which the bond resonance energies are not computed");
        return;
    }
    std::vector<double> energies = topologicalBondResonanceEnergies(system, result);
    for (std::size_t b = 0; b < energies.size(); ++b) aromaticity.bonds[b].topological = energies[b];
}

// Why the magnetic values are not given for `result`, or empty when they are.
std::string magneticReason(const CompoundResult& result) {
    if (result.partlyFilledLevels.empty()) return "";
    return "a degenerate level is partly filled, which the magnetic field splits at first order: the response of "
           "Hueckel-London theory is not defined there";
}

void addLondon(Aromaticity& aromaticity, const PiSystem& system, const CompoundResult& result, const PlaneGeometry& geometry) {
    if (std::string reason = magneticReason(result); !reason.empty()) {
        leaveOut(aromaticity, SUSCEPTIBILITY_NAME, reason);
        leaveOut(aromaticity, CURRENT_NAME, reason);
        return;
    }
    if (!geometry.places) {
        leaveOut(aromaticity, SUSCEPTIBILITY_NAME, geometry.reason);
        leaveOut(aromaticity, CURRENT_NAME, geometry.reason);
        return;
    }
    LondonResponse response = londonResponse(system, result, *geometry.places);
    aromaticity.susceptibility = response.susceptibility;
    if (!geometry.currentsReason.empty()) {
        leaveOut(aromaticity, CURRENT_NAME, geometry.currentsReason);
        return;
    }
    for (std::size_t b = 0; b < response.bondCurrents.size(); ++b) aromaticity.bonds[b].current = response.bondCurrents[b];
}

// The circuits in their order for the user, clockwise where the places are known.
std::vector<Circuit> orderedCircuits(std::vector<Circuit> circuits, const PlaneGeometry& geometry) {
    if (geometry.places)
        for (Circuit& circuit : circuits) circuit = clockwise(std::move(circuit), *geometry.places);
    std::sort(circuits.begin(), circuits.end(), [](const Circuit& a, const Circuit& b) {
        return std::pair(a.atoms.size(), a.atoms) < std::pair(b.atoms.size(), b.atoms);
    });
    return circuits;
}

// The bond of each pair of consecutive atoms of `circuit`, as an index into the pi system's bonds.
std::vector<std::size_t> bondsOf(const Circuit& circuit, const std::map<std::pair<int, int>, std::size_t>& bondIndex) {
    std::vector<std::size_t> bonds;
    for (std::size_t i = 0; i < circuit.atoms.size(); ++i) {
        int a = circuit.atoms[i], b = circuit.atoms[(i + 1) % circuit.atoms.size()];
        bonds.push_back(bondIndex.at({std::min(a, b), std::max(a, b)}));
    }
    return bonds;
}

std::string circuitReason(const PiSystem& system, const CompoundResult& result) {
    if (std::string reason = magneticReason(result); !reason.empty()) return reason;
    if (static_cast<int>(system.atoms.size()) > MAX_CIRCUIT_PI_ATOMS)
        return "the pi system has more than " + std::to_string(MAX_CIRCUIT_PI_ATOMS) +
               " atoms, beyond which its circuits are not enumerated";
    return "the pi system has more than " + std::to_string(MAX_CIRCUITS) + " circuits, beyond which they are not "
           "enumerated";
}

void addCircuits(Aromaticity& aromaticity, const PiSystem& system, const CompoundResult& result,
                 const PlaneGeometry& geometry, bool acyclic) {
    std::optional<std::vector<Circuit>> found;
    if (result.partlyFilledLevels.empty() && acyclic) found.emplace();  // none, at any size
    else if (result.partlyFilledLevels.empty() && static_cast<int>(system.atoms.size()) <= MAX_CIRCUIT_PI_ATOMS)
        found = enumerateCircuits(neighboursOf(system));
    if (!found) {
        std::string reason = circuitReason(system, result);
        for (std::string_view value : {CIRCUITS_NAME, MAGNETIC_RESONANCE_ENERGY_NAME, MAGNETIC_BOND_RESONANCE_NAME})
            leaveOut(aromaticity, value, reason);
        return;
    }
    std::vector<Circuit> circuits = orderedCircuits(std::move(*found), geometry);
    std::vector<double> energies = circuitResonanceEnergies(system, result, circuits);
    std::map<std::pair<int, int>, std::size_t> bondIndex;
    for (std::size_t b = 0; b < system.bonds.size(); ++b) {
        bondIndex[{system.bonds[b].first - 1, system.bonds[b].second - 1}] = b;
        aromaticity.bonds[b].magnetic = 0.0;
    }
    aromaticity.magneticResonanceEnergy = 0.0;
    aromaticity.circuits.emplace();
    for (std::size_t r = 0; r < circuits.size(); ++r) {
        AromaticCircuit& circuit = aromaticity.circuits->emplace_back();
        for (int atom : circuits[r].atoms) circuit.atoms.push_back(atom + 1);
        circuit.resonanceEnergy = energies[r];
        *aromaticity.magneticResonanceEnergy += energies[r];
        for (std::size_t b : bondsOf(circuits[r], bondIndex)) *aromaticity.bonds[b].magnetic += energies[r];
        if (!geometry.places || !geometry.currentsReason.empty()) continue;
        circuit.area = -signedArea(circuits[r].atoms, *geometry.places) / BENZENE_AREA;
        circuit.current = energies[r] * *circuit.area / BENZENE_CIRCUIT_RESONANCE;
    }
    // Without places, or for a cage, the circuits' currents are absent for the bonds' reason, given already.
    if (!geometry.places && !circuits.empty()) leaveOut(aromaticity, AREA_NAME, geometry.reason);
    else if (!geometry.currentsReason.empty() && !circuits.empty()) leaveOut(aromaticity, AREA_NAME, geometry.currentsReason);
}

}  // namespace

Aromaticity computeAromaticity(const PiSystem& system, const CompoundResult& result, const PlaneGeometry& geometry) {
    Aromaticity aromaticity;
    aromaticity.bonds.resize(system.bonds.size());
    bool acyclic = cycleRank(neighboursOf(system)) == 0;
    addTopological(aromaticity, system, result, acyclic);
    addBondResonance(aromaticity, system, result, acyclic);
    addLondon(aromaticity, system, result, geometry);
    addCircuits(aromaticity, system, result, geometry, acyclic);
    return aromaticity;
}

}  // namespace pimol
