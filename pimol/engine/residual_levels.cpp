/*
 * The residual's energies from the secular equation; see residual_levels.h
 * for the equation and the method.
 *
 * Notation: the poles are the whole system's energies of nonzero weight,
 * p_0 < p_1 < ... (a degenerate level gives several, equal or nearly), with
 * weights w_k; root t lies between p_t and p_t+1. The nodes are the energies
 * of zero weight, which are the residual's as they are.
 */
#include "pimol/engine/residual_levels.h"

#include "pimol/engine/linear_algebra.h"
#include "pimol/engine/secular_sums.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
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

std::vector<double> residualEnergiesFrom(const Eigen::VectorXd& energies, const Eigen::VectorXd& weights, int first,
                                         int count, double levelTolerance) {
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
    // Passes the next energy by, its root unfound where its interval (p_t, p_t+1) places it
    // against the next node.
    auto skip = [&] {
        bool rootNext = !root && nextRoot < rootsLeft;
        if (rootNext && nextNode < nodes.size() && nodes[nextNode] > poles.energies(nextRoot) &&
            nodes[nextNode] < poles.energies(nextRoot + 1))
            rootNext = false;  // the node lies in the root's interval: find the root
        if (rootNext && (nextNode >= nodes.size() || nodes[nextNode] >= poles.energies(nextRoot + 1))) {
            ++nextRoot;
            return;
        }
        if (rootNext && nodes[nextNode] <= poles.energies(nextRoot)) {
            ++nextNode;
            return;
        }
        next();
    };
    for (int i = 0; i < first; ++i) skip();

    std::vector<double> lowest;
    while (first + static_cast<int>(lowest.size()) < count)
        if (std::optional<double> energy = next()) lowest.push_back(*energy);
        else return lowest;
    if (lowest.empty()) return lowest;
    while (std::optional<double> energy = next()) {
        if (*energy - lowest.back() > levelTolerance) break;
        lowest.push_back(*energy);
    }
    return lowest;
}

std::vector<double> lowestResidualEnergies(const Eigen::VectorXd& energies, const Eigen::VectorXd& weights, int count,
                                           double levelTolerance) {
    return residualEnergiesFrom(energies, weights, 0, count, levelTolerance);
}

namespace {

// The rule of lowestResidualSums: POINTS points from t = e^FIRST_LOG in steps of STEP in ln t
// (an odd count, so that the rule of twice the step ends on the same point), to e^8.1.
constexpr double FIRST_LOG = -34.5, STEP = 0.3;
constexpr int POINTS = 143;

// h sum_{i >= 1} of the integrand's asymptotic form t (-L_2/t^2 + L_4/t^4) at t = T e^{i h}:
// the trapezoid rule's points beyond the last, summed as geometric series.
double ruleTail(double l2, double l4, double last, double step) {
    double ratio = std::exp(-step), cube = ratio * ratio * ratio;
    return step * (-l2 / last * ratio / (1 - ratio) + l4 / (last * last * last) * cube / (1 - cube));
}

}  // namespace

ResidualSums lowestResidualSums(const Eigen::VectorXd& energies, const Eigen::MatrixXd& squares, int k) {
    const double a = energies(k);
    const Eigen::Index orbitals = energies.size();
    const int points = POINTS;
    constexpr int MOMENTS = 5;  // m_0 to m_4
    // Each orbital's terms: t^2 / (t^2 + d^2) and t d / (t^2 + d^2) at every point, then d^0 to d^4.
    Eigen::MatrixXd terms(orbitals, 2 * points + MOMENTS);
    Eigen::VectorXd t(points);
    for (int q = 0; q < points; ++q) t(q) = std::exp(FIRST_LOG + q * STEP);
    for (Eigen::Index j = 0; j < orbitals; ++j) {
        double d = energies(j) - a;
        for (int q = 0; q < points; ++q) {
            double denominator = t(q) * t(q) + d * d;
            terms(j, q) = t(q) * t(q) / denominator;
            terms(j, points + q) = t(q) * d / denominator;
        }
        double power = 1.0;
        for (int i = 0; i < MOMENTS; ++i, power *= d) terms(j, 2 * points + i) = power;
    }
    Eigen::MatrixXd values = matrixProduct(squares, terms);
    const double last = t(points - 1);
    ResidualSums result{Eigen::VectorXd(squares.rows()), Eigen::VectorXd(squares.rows())};
    // The tail's first neglected term, -L_6/(5 T^5), |L_6| within a few D^6, D = max |d_j|.
    double reach = std::max(std::abs(energies(0) - a), std::abs(energies(orbitals - 1) - a));
    double tailBound = 10 * std::pow(reach, 6) / std::pow(t(points - 1), 5);
    double below = 0.0;
    for (int j = 0; j < k; ++j) below += energies(j);
    for (Eigen::Index r = 0; r < squares.rows(); ++r) {
        double m0 = values(r, 2 * points);
        double m[MOMENTS];
        for (int i = 0; i < MOMENTS; ++i) m[i] = values(r, 2 * points + i) / m0;
        double fine = 0.0, coarse = 0.0;
        for (int q = 0; q < points; ++q) {
            double re = values(r, q) / m0, im = values(r, points + q) / m0;
            double term = t(q) * 0.5 * std::log(re * re + im * im);
            fine += term;
            if (q % 2 == 0) coarse += term;
        }
        double l2 = m[2] - m[1] * m[1] / 2;
        double l4 = m[4] - m[1] * m[3] - m[2] * m[2] / 2 + m[1] * m[1] * m[2] - m[1] * m[1] * m[1] * m[1] / 4;
        double integral = STEP * fine + ruleTail(l2, l4, last, STEP);
        double coarseIntegral = 2 * STEP * coarse + ruleTail(l2, l4, last, 2 * STEP);
        result.sums(r) = below - m[1] / 2 - integral / std::numbers::pi;
        result.errors(r) = std::abs(integral - coarseIntegral) / std::numbers::pi + tailBound;
    }
    return result;
}

}  // namespace pimol
