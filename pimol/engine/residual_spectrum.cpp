/*
 * The residual's energies from the secular equation; see residual_spectrum.h
 * for the equation and the method.
 *
 * Notation: the poles are the whole system's energies of nonzero weight,
 * p_0 < p_1 < ... (a degenerate level gives several, equal or nearly), with
 * weights w_k; root t lies between p_t and p_t+1. The nodes are the energies
 * of zero weight, which are the residual's as they are.
 */
#include "pimol/engine/residual_spectrum.h"

#include "pimol/engine/secular_sums.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace pimol {

namespace {

constexpr double EPSILON = std::numeric_limits<double>::epsilon();
// The model converges quadratically: a step this small relative to the distance from the
// origin, and within ten times the square of the step before it, leaves an error of the order
// of its own square (1e-12 of that distance), and is taken without another pass.
constexpr double QUADRATIC_STEP = 1e-6;
// A root takes some four passes (measured: 3.95 a root on a random 500-atom graph, 4.06 on a
// polyene); this many means the bracket has shrunk to the last bits by bisection alone.
constexpr int MAX_ESTIMATES = 100;

struct Poles {
    Eigen::ArrayXd energies;  // p_k, ascending
    Eigen::ArrayXd weights;   // w_k > NODE_WEIGHT
};

// The secular function's two parts at one point: psi over the poles at or below the interval,
// phi over those above it, each with its slope (both are increasing).
struct SecularParts {
    double psi = 0, psiSlope = 0, phi = 0, phiSlope = 0;
    double value() const { return psi + phi; }
};

// One residual's search: the poles, and the point as its distance from the interval's chosen
// end (its origin).
class SecularSearch {
public:
    explicit SecularSearch(const Poles& poles) : poles_(poles) {}

    // The root between poles t and t + 1.
    double rootBetween(Eigen::Index t) {
        double lower = poles_.energies(t), upper = poles_.energies(t + 1);
        double middle = lower + (upper - lower) / 2;
        if (upper - lower <= POLE_SEPARATION) return middle;
        // f rises through the interval: positive at its middle, the root is in the lower half,
        // and is carried as its distance from the lower pole; else from the upper one.
        origin_ = 0.0;
        SecularParts parts = partsAt(middle, t);
        bool fromLower = parts.value() >= 0.0;
        origin_ = fromLower ? lower : upper;
        // tau, the estimate's distance from the origin, within (low, high).
        double tau = middle - origin_;
        double low = fromLower ? 0.0 : tau, high = fromLower ? tau : 0.0;
        double lastStep = 1.0;
        for (int estimate = 0; estimate < MAX_ESTIMATES; ++estimate) {
            double next = modelRoot(parts, tau, t, fromLower);
            if (!(next > low && next < high)) next = low + (high - low) / 2;  // outside the bracket: bisect
            double step = std::abs(next - tau) / std::abs(next);
            bool settled = step <= 4 * EPSILON || (step <= QUADRATIC_STEP && step <= 10 * lastStep * lastStep);
            lastStep = step;
            tau = next;
            if (settled || high - low <= 4 * EPSILON * std::max(std::abs(low), std::abs(high))) break;
            parts = partsAt(tau, t);
            if (parts.value() == 0.0) break;
            (parts.value() < 0.0 ? low : high) = tau;
        }
        return origin_ + tau;
    }

private:
    // delta_k = p_k - origin.
    double distance(Eigen::Index k) const { return poles_.energies(k) - origin_; }

    // psi, phi and their slopes at distance tau from the origin:
    //   psi = sum_{k <= t} w_k / (delta_k - tau),   psi' = sum_{k <= t} w_k / (delta_k - tau)^2,
    // and phi, phi' the same over k > t. One pass over the poles (secular_sums.h).
    SecularParts partsAt(double tau, Eigen::Index t) const {
        SplitPoleSums sums = poleSums(poles_.energies.data(), poles_.weights.data(), poles_.energies.size(), t + 1,
                                      origin_, tau);
        return {sums.below.value, sums.below.slope, sums.above.value, sums.above.slope};
    }

    // The next estimate: psi modelled as a + b1 / (delta_t - y) and phi as c + b2 / (delta_t+1 - y),
    // each matching value and slope at tau (b1 = psi' (delta_t - tau)^2 >= w_t > 0, and b2 the
    // same above), so the model rises from -inf to +inf across the interval and has one root
    // there. With A = a + c, D = delta_t+1 - delta_t and the root u = y - delta_t from the lower
    // pole, or v = delta_t+1 - y from the upper one,
    //   A u^2 - (A D + b1 + b2) u + b1 D = 0,   A v^2 + (b1 + b2 - A D) v - b2 D = 0,
    // whose roots in (0, D) are taken in the form without cancellation,
    //   u = 2 b1 D / (A D + b1 + b2 + s),   v = 2 b2 D / (b1 + b2 - A D + s),
    //   s = sqrt((A D - b1 + b2)^2 + 4 b1 b2) (both discriminants), each denominator positive.
    double modelRoot(const SecularParts& parts, double tau, Eigen::Index t, bool fromLower) const {
        double toLower = distance(t) - tau, toUpper = distance(t + 1) - tau;
        double b1 = parts.psiSlope * toLower * toLower, b2 = parts.phiSlope * toUpper * toUpper;
        double a = parts.psi - b1 / toLower + parts.phi - b2 / toUpper;
        double width = distance(t + 1) - distance(t);
        double s = std::sqrt((a * width - b1 + b2) * (a * width - b1 + b2) + 4 * b1 * b2);
        if (fromLower) return distance(t) + 2 * b1 * width / (a * width + b1 + b2 + s);
        return distance(t + 1) - 2 * b2 * width / (b1 + b2 - a * width + s);
    }

    const Poles& poles_;
    double origin_ = 0.0;
};

}  // namespace

std::vector<double> lowestResidualEnergies(const Eigen::VectorXd& energies, const Eigen::VectorXd& weights, int count,
                                           double levelTolerance) {
    std::vector<double> poleEnergies, poleWeights, nodes;
    for (Eigen::Index j = 0; j < energies.size(); ++j) {
        if (weights(j) > NODE_WEIGHT) {
            poleEnergies.push_back(energies(j));
            poleWeights.push_back(weights(j));
        } else {
            nodes.push_back(energies(j));
        }
    }
    Poles poles{Eigen::Map<Eigen::ArrayXd>(poleEnergies.data(), static_cast<Eigen::Index>(poleEnergies.size())),
                Eigen::Map<Eigen::ArrayXd>(poleWeights.data(), static_cast<Eigen::Index>(poleWeights.size()))};
    SecularSearch search(poles);

    // The residual's energies in ascending order, the nodes merged with the roots as they come.
    Eigen::Index rootsLeft = std::max<Eigen::Index>(0, poles.energies.size() - 1), nextRoot = 0;
    std::size_t nextNode = 0;
    std::optional<double> root;
    auto next = [&]() -> std::optional<double> {
        if (!root && nextRoot < rootsLeft) root = search.rootBetween(nextRoot++);
        if (nextNode < nodes.size() && (!root || nodes[nextNode] <= *root)) return nodes[nextNode++];
        return std::exchange(root, std::nullopt);
    };

    std::vector<double> lowest;
    while (static_cast<int>(lowest.size()) < count)
        if (std::optional<double> energy = next()) lowest.push_back(*energy);
        else return lowest;
    if (lowest.empty()) return lowest;
    while (std::optional<double> energy = next()) {
        if (*energy - lowest.back() > levelTolerance) break;
        lowest.push_back(*energy);
    }
    return lowest;
}

}  // namespace pimol
