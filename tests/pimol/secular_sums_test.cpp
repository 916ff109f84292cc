// The pass over the poles in the machine's fastest form against the quotient
// itself, at every length around the vector's width and for split ranges.
#include <gtest/gtest.h>

#include <cmath>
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
        // A point between poles, near one of them (a distance of 1e-9 from the origin).
        for (auto [from, origin, tau] : {std::tuple{0, 0.0, 0.3171}, std::tuple{length / 3, 1.25, -1e-9}}) {
            pimol::PoleSums fast = pimol::poleSums(energies.data(), weights.data(), from, length, origin, tau);
            pimol::PoleSums exact = pimol::quotientPoleSums(energies.data(), weights.data(), from, length, origin, tau);
            // Each term within an ulp or two: the sums within a few ulps of their terms' magnitudes.
            double magnitude = 0, slopes = 0;
            for (int k = from; k < length; ++k) {
                double inverse = 1.0 / ((energies[k] - origin) - tau);
                magnitude += std::abs(weights[k] * inverse);
                slopes += weights[k] * inverse * inverse;
            }
            EXPECT_NEAR(fast.value, exact.value, 1e-15 * magnitude + 1e-300) << length << " from " << from;
            EXPECT_NEAR(fast.slope, exact.slope, 1e-15 * slopes + 1e-300) << length << " from " << from;
        }
    }
}
