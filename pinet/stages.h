/*
 * The stages of one topology run, in the order the driver calls them. Each
 * works on the storage it is handed by reference and returns nothing.
 *
 * huckelMatrix: its upper triangle with the diagonal holds the parent compound
 * (written only by readTopology); its strictly lower triangle, with eigenvalues
 * for the diagonal, is the working copy of the current compound.
 */
#pragma once

#include <cstdint>

#include "pinet/storage.h"

namespace pinet {

void runPinet();

// topology.cpp
void readTopology(std::int32_t& orbitalCount, std::int32_t& filledOrbitals, OrbitalMatrix& huckelMatrix);
void setUpCompound(const std::int32_t& orbitalCount, OrbitalMatrix& huckelMatrix, OrbitalVector& eigenvalues);

// modifications.cpp
void readModifications(OrbitalMatrix& huckelMatrix, OrbitalVector& eigenvalues);

// jacobi.cpp
void jacobiDiagonalise(const std::int32_t& orbitalCount, OrbitalMatrix& huckelMatrix,
                       OrbitalVector& eigenvalues, OrbitalMatrix& eigenvectors,
                       const std::int32_t& eigenvectorsPreset, const float& rotationThreshold);

// root_ordering.cpp
void orderRoots(const std::int32_t& orbitalCount, OrbitalVector& eigenvalues, OrbitalMatrix& eigenvectors);

// bond_orders.cpp
// The free valency index's reference: sqrt(3), the largest sum of bond orders a carbon reaches, to
// the digits the program keeps.
inline constexpr float MAX_BOND_ORDER_SUM = 1.732f;
void computeBondOrders(const std::int32_t& orbitalCount, const std::int32_t& filledOrbitals,
                       const OrbitalMatrix& eigenvectors, OrbitalMatrix& bondOrders);
void computeFreeValences(const std::int32_t& orbitalCount, const OrbitalMatrix& bondOrders,
                         OrbitalVector& freeValences, const OrbitalMatrix& huckelMatrix);

// report.cpp
void printReport(const std::int32_t& orbitalCount, const std::int32_t& filledOrbitals,
                 const OrbitalVector& eigenvalues, const OrbitalMatrix& eigenvectors,
                 const OrbitalMatrix& bondOrders, const OrbitalVector& freeValences);

}  // namespace pinet
