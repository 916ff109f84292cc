/*
 * Root ordering: ascending values, each column moved with its value, the ties
 * resolved by the selection (lowest position among equal smallest values), an
 * exact comparison, and nothing outside the first N values and the N x N block
 * touched.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "pinet/stages.h"
#include "tests/pinet/stage_checks.h"

using namespace pinet;

namespace {

using namespace stage_checks;

struct Case {
    const char* name;
    int order;
    std::vector<float> values;  // eigenvalues(1..order) on entry
    std::vector<int> sources;   // position k on return holds what position sources[k - 1] held
};

// Column k of the eigenvectors is marked by its sentinels, so every column is recognisable
// after the exchanges.
TEST(RootOrdering, SortsValuesAndCarriesTheirColumns) {
    const float justAboveOne = std::nextafter(1.0f, 2.0f);
    const Case cases[] = {
        {"equal values end reversed", 3, {2.0f, 2.0f, 1.0f}, {3, 2, 1}},
        {"equal values keep their order", 3, {3.0f, 1.0f, 1.0f}, {2, 3, 1}},
        {"ascending with equal neighbours", 4, {1.0f, 1.0f, 2.0f, 2.0f}, {1, 2, 3, 4}},
        {"four-atom chain exchanges 2 and 4", 4, {-1.618034f, 1.618034f, 0.618034f, -0.618034f}, {1, 4, 3, 2}},
        {"values one bit apart", 2, {justAboveOne, 1.0f}, {2, 1}},
        {"zero and negative zero are equal", 2, {0.0f, -0.0f}, {1, 2}},
        {"descending", 5, {5.0f, 4.0f, 3.0f, 2.0f, 1.0f}, {5, 4, 3, 2, 1}},
        {"order one", 1, {7.0f}, {1}},
        {"order zero", 0, {}, {}},
        {"negative order", -2, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrbitalVector values;
        OrbitalMatrix vectors;
        fillWithSentinels(values);
        fillWithSentinels(vectors);
        for (int k = 1; k <= c.order; ++k) values(k) = c.values[k - 1];
        OrbitalVector expectedValues = values;
        OrbitalMatrix expectedVectors = vectors;
        for (int k = 1; k <= c.order; ++k) {
            int source = c.sources[k - 1];
            expectedValues(k) = c.values[source - 1];
            for (int row = 1; row <= c.order; ++row) expectedVectors(row, k) = sentinel(row, source);
        }

        orderRoots(c.order, values, vectors);

        EXPECT_TRUE(sameBits(values, expectedValues)) << "eigenvalues";
        EXPECT_TRUE(sameBits(vectors, expectedVectors)) << "eigenvectors";
    }
}

}  // namespace
