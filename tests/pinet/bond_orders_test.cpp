/*
 * Bond orders and free valency indices: the two-atom molecule, the precision of
 * both sums, no filled orbital, and the neighbour test, which reads the parent
 * compound only.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "pinet/stages.h"
#include "tests/pinet/stage_checks.h"

using namespace pinet;

namespace {

using namespace stage_checks;

struct Storage {
    OrbitalMatrix eigenvectors;
    OrbitalMatrix bondOrders;
    OrbitalVector freeValences;
    OrbitalMatrix huckelMatrix;
};

Storage sentinelStorage() {
    Storage storage;
    fillWithSentinels(storage.eigenvectors);
    fillWithSentinels(storage.bondOrders);
    fillWithSentinels(storage.freeValences);
    fillWithSentinels(storage.huckelMatrix);
    return storage;
}

// The parent's element for the pair: upper triangle, minus the entered digit.
void setParentDigit(Storage& storage, int i, int j, int digit) { storage.huckelMatrix(i, j) = static_cast<float>(-digit); }

void clearParent(Storage& storage, int order) {
    for (int j = 1; j <= order; ++j)
        for (int i = 1; i <= j; ++i) storage.huckelMatrix(i, j) = 0.0f;
}

// Ethylene's filled orbital: both coefficients 1/sqrt(2). Bond orders of 1 and free valences
// of 1.732 - 1 within rounding; the trace is the electron count.
TEST(BondOrders, TwoAtomMoleculeWithOneFilledOrbital) {
    Storage storage = sentinelStorage();
    clearParent(storage, 2);
    setParentDigit(storage, 1, 2, 1);
    const float c = 0.70710677f;
    storage.eigenvectors(1, 1) = c;
    storage.eigenvectors(2, 1) = c;
    storage.eigenvectors(1, 2) = -c;
    storage.eigenvectors(2, 2) = c;

    computeBondOrders(2, 1, storage.eigenvectors, storage.bondOrders);
    computeFreeValences(2, storage.bondOrders, storage.freeValences, storage.huckelMatrix);

    EXPECT_NEAR(storage.bondOrders(1, 1), 1.0f, 1e-7);
    EXPECT_NEAR(storage.bondOrders(2, 1), 1.0f, 1e-7);
    EXPECT_NEAR(storage.bondOrders(2, 2), 1.0f, 1e-7);
    EXPECT_EQ(storage.bondOrders(1, 2), sentinel(1, 2)) << "nothing is written above the diagonal";
    EXPECT_NEAR(storage.freeValences(1), 0.732f, 1e-6);
    EXPECT_NEAR(storage.freeValences(2), 0.732f, 1e-6);
    EXPECT_EQ(storage.freeValences(3), sentinel(3, 0)) << "nothing is written beyond N";
}

// The sum of products is carried unrounded: 1 + 2^-24 + 2^-24 is 1 + 2^-23, and twice that,
// 2 + 2^-22, is a float. Rounding after each term would lose both small terms (ties to even)
// and give 2.0.
TEST(BondOrders, SumOfProductsIsRoundedOnlyOnce) {
    Storage storage = sentinelStorage();
    const float small = std::ldexp(1.0f, -12);
    storage.eigenvectors(1, 1) = 1.0f;
    storage.eigenvectors(1, 2) = small;
    storage.eigenvectors(1, 3) = small;

    computeBondOrders(1, 3, storage.eigenvectors, storage.bondOrders);

    EXPECT_EQ(storage.bondOrders(1, 1), 2.0f + std::ldexp(1.0f, -22));
}

// With no filled orbital every bond order is 0.0 and every free valency index exactly 1.732,
// bonds or not.
TEST(BondOrders, NoFilledOrbitalGivesZeroOrdersAndFullFreeValence) {
    for (int filled : {0, -3}) {
        SCOPED_TRACE(filled);
        Storage storage = sentinelStorage();
        clearParent(storage, 3);
        setParentDigit(storage, 1, 2, 1);
        setParentDigit(storage, 2, 3, 1);

        computeBondOrders(3, filled, storage.eigenvectors, storage.bondOrders);
        computeFreeValences(3, storage.bondOrders, storage.freeValences, storage.huckelMatrix);

        for (int i = 1; i <= 3; ++i) {
            for (int j = 1; j <= i; ++j) EXPECT_EQ(bits(storage.bondOrders(i, j)), bits(0.0f)) << "(" << i << ", " << j << ")";
            EXPECT_EQ(storage.freeValences(i), 1.732f) << "atom " << i;
        }
    }
}

// Neighbours come from the parent digits above the diagonal: a digit 2 counts like 1, a pair
// whose bond a derivative set to 0.0 below the diagonal still counts, and a pair that a
// derivative gave a value but whose parent digit is 0 does not. The chosen bond orders make
// every 1.732 - sum exact.
TEST(FreeValences, NeighboursAreTheParentsBonds) {
    Storage storage = sentinelStorage();
    clearParent(storage, 4);
    setParentDigit(storage, 1, 2, 2);
    setParentDigit(storage, 2, 3, 1);
    setParentDigit(storage, 3, 4, 1);
    storage.huckelMatrix(2, 1) = 0.0f;   // the derivative's working copy: bond 1-2 set to 0
    storage.huckelMatrix(3, 1) = -0.8f;  // a value for 1-3, which the parent does not bond
    storage.huckelMatrix(4, 3) = -1.0f;
    storage.bondOrders(2, 1) = 0.5f;
    storage.bondOrders(3, 1) = 0.25f;
    storage.bondOrders(3, 2) = 0.125f;
    storage.bondOrders(4, 1) = 0.0625f;
    storage.bondOrders(4, 2) = 0.03125f;
    storage.bondOrders(4, 3) = 0.375f;

    computeFreeValences(4, storage.bondOrders, storage.freeValences, storage.huckelMatrix);

    EXPECT_EQ(storage.freeValences(1), 1.732f - 0.5f);
    EXPECT_EQ(storage.freeValences(2), 1.732f - 0.625f);
    EXPECT_EQ(storage.freeValences(3), 1.732f - 0.5f);
    EXPECT_EQ(storage.freeValences(4), 1.732f - 0.375f);
}

// The running sum is a float: 1 + 2^-24 rounds back to 1 (tie to even) after each addition,
// where an extended sum would reach 1 + 2^-23 and give a free valence one bit lower.
TEST(FreeValences, RunningSumIsRoundedAfterEveryAddition) {
    Storage storage = sentinelStorage();
    clearParent(storage, 4);
    for (int j = 2; j <= 4; ++j) setParentDigit(storage, 1, j, 1);
    storage.bondOrders(2, 1) = 1.0f;
    storage.bondOrders(3, 1) = std::ldexp(1.0f, -24);
    storage.bondOrders(4, 1) = std::ldexp(1.0f, -24);

    computeFreeValences(4, storage.bondOrders, storage.freeValences, storage.huckelMatrix);

    EXPECT_EQ(storage.freeValences(1), 1.732f - 1.0f);
}

}  // namespace
