// The pass over the poles in the machine's fastest form against the quotient
// itself, at every length around the vector's width and split anywhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <random>
#include <vector>

#include "pimol/engine/secular_sums.h"

TEST(PimolSecularSums, EveryFormIsTheQuotientsToRounding) {
    std::mt19937 random(32);
    std::uniform_real_distribution<double> level(-3.0, 3.0), weight(0.0, 0.1);
    for (int length = 0; length <= 40; ++length) {
        std::vector<double> energies(length), weights(length);
        for (int k = 0; k < length; ++k) {
            energies[k] = level(random);
            weights[k] = weight(random);
        }
        // Split anywhere (at either end too), at a point between poles and at one near the
        // origin (a distance of 1e-9).
        for (auto [split, origin, tau] : {std::tuple{0, 0.0, 0.3171}, std::tuple{length / 3, 1.25, -1e-9},
                                          std::tuple{length, -0.5, 0.01}, std::tuple{length / 2 + 1, 0.0, 1e-3}}) {
            split = std::min(split, length);
            pimol::SplitPoleSums fast = pimol::poleSums(energies.data(), weights.data(), length, split, origin, tau);
            pimol::SplitPoleSums exact =
                pimol::quotientPoleSums(energies.data(), weights.data(), length, split, origin, tau);
            // Each term within an ulp or two: the sums within a few ulps of their terms' magnitudes.
            for (auto [part, from, to] : {std::tuple{0, 0, split}, std::tuple{1, split, length}}) {
                double magnitude = 0, slopes = 0;
                for (int k = from; k < to; ++k) {
                    double inverse = 1.0 / ((energies[k] - origin) - tau);
                    magnitude += std::abs(weights[k] * inverse);
                    slopes += weights[k] * inverse * inverse;
                }
                const pimol::PoleSums& got = part == 0 ? fast.below : fast.above;
                const pimol::PoleSums& expected = part == 0 ? exact.below : exact.above;
                EXPECT_NEAR(got.value, expected.value, 1e-15 * magnitude) << length << " split at " << split << ", part " << part;
                EXPECT_NEAR(got.slope, expected.slope, 1e-15 * slopes) << length << " split at " << split << ", part " << part;
            }
        }
    }
}
