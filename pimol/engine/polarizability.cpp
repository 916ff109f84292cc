/*
 * The polarisabilities' two routes; see polarizability.h for the formulas
 * and the bound on their difference. Both fill the lower triangle of pi and
 * copy it to the upper one at the end.
 */
#include "pimol/engine/polarizability.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "pimol/engine/engine_threads.h"
#include "pimol/engine/linear_algebra.h"

namespace pimol {

namespace {

// The columns of one symmetric rank update of the sum, as many as fill this many doubles
// (32 MB): enough for OpenBLAS to run at full speed, and from 500 atoms on several threads
// (WORK_PER_THREAD).
constexpr Eigen::Index SUM_BLOCK = 4 << 20;

// The most terms of K's low-rank form worth taking: R terms cost R N^2 (O + V) / 2
// multiply-adds in rank updates of O and of V columns, and R N^2 more in clearing A_k and B_k
// and adding their product, against N^2 O V / 2 for the sum in larger updates. Measured on
// polyenes (one thread), the two break even near this many terms: at 60 atoms, 12 terms
// against 14, the low-rank form took 0.078 ms and the sum 0.092 ms; at 300 atoms, 18 terms
// against 74, 10 ms and 44 ms; at 1,000 atoms, 22 against 249, 0.41 s and 4.5 s.
Eigen::Index mostTerms(Eigen::Index o, Eigen::Index v) { return o * v / (o + v + 2); }

// gram = C diag(w) C^T on the lower triangle: the rank update of the columns sqrt(w_i) c_i
// where w_i > 0, less that of the columns sqrt(-w_i) c_i where w_i < 0. `scaled` has room for
// every column of C.
void weightedGram(const Eigen::MatrixXd& c, const Eigen::VectorXd& w, Eigen::MatrixXd& gram, Eigen::MatrixXd& scaled) {
    Eigen::Index count = w.size(), positive = 0, firstNegative = count;
    for (Eigen::Index i = 0; i < count; ++i) {
        if (w(i) > 0.0) scaled.col(positive++) = c.col(i) * std::sqrt(w(i));
        else if (w(i) < 0.0) scaled.col(--firstNegative) = c.col(i) * std::sqrt(-w(i));
    }
    gram.setZero();
    if (positive > 0) addSymmetricProduct(gram, scaled.leftCols(positive), 1.0);
    if (firstNegative < count) addSymmetricProduct(gram, scaled.rightCols(count - firstNegative), -1.0);
}

// The memory the terms' slots may hold at once: each holds four N x N matrices (its sum, A_k,
// B_k and the scaled columns), 32 N^2 bytes.
constexpr double TERM_SLOTS_BYTES = 1e9;

// How many slots share the terms among the engine's threads: one while each rank update warrants
// threads of its own (WORK_PER_THREAD), whose calls from several slots at once would contend
// for the library's threads; else one for every WORK_PER_THREAD multiply-adds of all the terms,
// at most engineThreads(), the terms, and what TERM_SLOTS_BYTES holds.
int termSlots(Eigen::Index n, Eigen::Index o, Eigen::Index v, int terms) {
    double rows = static_cast<double>(n), update = rows * rows * static_cast<double>(std::max(o, v)) / 2;
    if (update >= WORK_PER_THREAD || terms < 2) return 1;
    double work = rows * rows * static_cast<double>(o + v) / 2 * terms;
    double most = std::min({static_cast<double>(engineThreads()), static_cast<double>(terms),
                            std::floor(TERM_SLOTS_BYTES / (32 * rows * rows))});
    return static_cast<int>(std::clamp(std::floor(work / WORK_PER_THREAD), 1.0, std::max(1.0, most)));
}

Eigen::MatrixXd symmetricFromLower(Eigen::MatrixXd pi) {
    pi.triangularView<Eigen::StrictlyUpper>() = pi.transpose();
    return pi;
}

}  // namespace

Eigen::MatrixXd summedPolarizabilities(const OrbitalColumns& occupied, const OrbitalColumns& empty) {
    Eigen::Index n = occupied.coefficients.rows(), o = occupied.energies.size(), v = empty.energies.size();
    Eigen::Index perBlock = std::clamp<Eigen::Index>(SUM_BLOCK / std::max<Eigen::Index>(1, n * v), 1, o);
    Eigen::MatrixXd pi = Eigen::MatrixXd::Zero(n, n);
    Eigen::MatrixXd block(n, perBlock * v);
    for (Eigen::Index first = 0; first < o; first += perBlock) {
        Eigen::Index count = std::min(perBlock, o - first);
        for (Eigen::Index k = 0; k < count; ++k) {
            Eigen::Index i = first + k;
            Eigen::ArrayXd scale = (empty.energies.array() - occupied.energies(i)).sqrt().inverse();
            block.middleCols(k * v, v) =
                ((empty.coefficients.array().colwise() * occupied.coefficients.col(i).array()).rowwise() *
                 scale.transpose())
                    .matrix();
        }
        addSymmetricProduct(pi, block.leftCols(count * v), 4.0);
    }
    return symmetricFromLower(std::move(pi));
}

// The cross approximation of K with complete pivoting (Gaussian elimination stopped early): the
// residual R starts as K; each term takes R's largest entry p = R_ij as its pivot, u = R(:, j) / p
// and v = R(i, :), and leaves R - u v^T, whose row i and column j are zero, so that every term
// takes away the largest part left. |u| <= 1 and |v| <= |p|, so a term's rounding changes no
// entry of R by more than 3 eps |p|: with the pivots so far, E = K - sum_k u_k v_k^T is within
// max|R| + 3 eps sum_k |p_k| of zero, and the terms stop when that falls to CAUCHY_TOLERANCE.
// The first pivot is K's largest entry, 1 / gap, so a gap below some 3.7 eps / CAUCHY_TOLERANCE
// (7e-4) never gets there.
std::optional<CauchyFactors> cauchyFactors(const Eigen::VectorXd& occupied, const Eigen::VectorXd& empty) {
    constexpr double EPSILON = std::numeric_limits<double>::epsilon();
    Eigen::Index o = occupied.size(), v = empty.size(), limit = mostTerms(o, v);
    Eigen::MatrixXd residual(o, v);
    for (Eigen::Index j = 0; j < v; ++j)
        residual.col(j) = (empty(j) - occupied.array()).inverse().matrix();
    std::vector<Eigen::VectorXd> us, vs;
    double pivots = 0.0;  // sum_k |p_k|
    for (;;) {
        Eigen::Index i = 0, j = 0;
        double largest = residual.size() == 0 ? 0.0 : residual.cwiseAbs().maxCoeff(&i, &j);
        if (largest + 3 * EPSILON * pivots <= CAUCHY_TOLERANCE) break;
        if (static_cast<Eigen::Index>(us.size()) == limit) return std::nullopt;
        us.push_back(residual.col(j) / residual(i, j));
        vs.push_back(residual.row(i).transpose());
        residual.noalias() -= us.back() * vs.back().transpose();
        pivots += largest;
    }
    CauchyFactors factors{Eigen::MatrixXd(o, us.size()), Eigen::MatrixXd(v, vs.size())};
    for (std::size_t k = 0; k < us.size(); ++k) {
        factors.occupied.col(k) = us[k];
        factors.empty.col(k) = vs[k];
    }
    return factors;
}

Eigen::MatrixXd lowRankPolarizabilities(const OrbitalColumns& occupied, const OrbitalColumns& empty,
                                        const CauchyFactors& factors) {
    Eigen::Index n = occupied.coefficients.rows(), o = occupied.coefficients.cols(), v = empty.coefficients.cols();
    int terms = static_cast<int>(factors.occupied.cols()), slots = termSlots(n, o, v, terms);
    // Slot w takes the terms w, w + slots, ... in order, into a sum of its own; the slots' sums
    // are added in order, so that pi is the same on any threads for a given number of slots.
    std::vector<Eigen::MatrixXd> sums(slots);
    parallelFor(slots, [&](int w) {
        Eigen::MatrixXd sum = Eigen::MatrixXd::Zero(n, n), a(n, n), b(n, n), scaledOccupied(n, o), scaledEmpty(n, v);
        for (int k = w; k < terms; k += slots) {
            weightedGram(occupied.coefficients, factors.occupied.col(k), a, scaledOccupied);
            weightedGram(empty.coefficients, factors.empty.col(k), b, scaledEmpty);
            for (Eigen::Index s = 0; s < n; ++s)
                sum.col(s).tail(n - s) += a.col(s).tail(n - s).cwiseProduct(b.col(s).tail(n - s));
        }
        sums[w] = std::move(sum);
    });
    Eigen::MatrixXd pi = Eigen::MatrixXd::Zero(n, n);
    for (const Eigen::MatrixXd& sum : sums) pi += sum;
    pi *= 4.0;
    return symmetricFromLower(std::move(pi));
}

Eigen::MatrixXd polarizabilityMatrix(const OrbitalColumns& occupied, const OrbitalColumns& empty) {
    if (std::optional<CauchyFactors> factors = cauchyFactors(occupied.energies, empty.energies))
        return lowRankPolarizabilities(occupied, empty, *factors);
    return summedPolarizabilities(occupied, empty);
}

}  // namespace pimol
