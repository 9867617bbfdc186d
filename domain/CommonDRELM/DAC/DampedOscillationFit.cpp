#include "CommonDRELM/DAC/DampedOscillationFit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace CommonDRELM::DAC::utils {
namespace {

// The model's parameters over u = k / points: offset, cosine, sine, decay and angular frequency
// per record, so that all of them are of a moderate size whatever the record's length.
using OscillationParameters = std::array<double, 5>;
enum OscillationParameter { OscOffset, OscCosine, OscSine, OscDecay, OscFrequency };

// Decays beyond this over the record underflow every later value: no oscillation to fit.
constexpr double cOscillationDecayLimit = 700.0;
// The residual's RMS may be this part of the amplitude at most: noise, not another shape.
constexpr double cOscillationResidualLimit = 0.2;
constexpr int cOscillationIterations = 200;

// Solves a x = b by elimination with partial pivoting; false for a singular system.
template<std::size_t N>
bool SolveOscillationSystem(std::array<std::array<double, N>, N> a, std::array<double, N> b,
                            std::array<double, N> &x)
{
    for (std::size_t column = 0; column < N; ++column) {
        std::size_t pivot = column;
        for (std::size_t row = column + 1; row < N; ++row)
            if (std::abs(a[row][column]) > std::abs(a[pivot][column]))
                pivot = row;
        if (!(std::abs(a[pivot][column]) > 0.0))
            return false;
        std::swap(a[pivot], a[column]);
        std::swap(b[pivot], b[column]);
        for (std::size_t row = column + 1; row < N; ++row) {
            const double factor = a[row][column] / a[column][column];
            for (std::size_t k = column; k < N; ++k)
                a[row][k] -= factor * a[column][k];
            b[row] -= factor * b[column];
        }
    }
    for (std::size_t row = N; row-- > 0;) {
        double sum = b[row];
        for (std::size_t k = row + 1; k < N; ++k)
            sum -= a[row][k] * x[k];
        x[row] = sum / a[row][row];
    }
    for (const double value : x)
        if (!std::isfinite(value))
            return false;
    return true;
}

// Calls visit(index, u, damped cosine, damped sine) for every point. The damped cosine and sine
// are the parts of a complex exponential that one multiplication per point carries on.
template<typename Visit>
void VisitOscillationPoints(const QVector<double> &curve, double decay, double frequency,
                            Visit visit)
{
    const int points = curve.size();
    const double envelopeStep = std::exp(-decay / points);
    const double cosineStep = std::cos(frequency / points) * envelopeStep;
    const double sineStep = std::sin(frequency / points) * envelopeStep;
    double dampedCos = 1.0;
    double dampedSin = 0.0;
    for (int k = 0; k < points; ++k) {
        visit(k, double(k) / points, dampedCos, dampedSin);
        const double nextCos = dampedCos * cosineStep - dampedSin * sineStep;
        dampedSin = dampedCos * sineStep + dampedSin * cosineStep;
        dampedCos = nextCos;
        // Decayed away: zeros from here on, not ever slower subnormal numbers.
        if (std::abs(dampedCos) + std::abs(dampedSin) < 1e-200)
            dampedCos = dampedSin = 0.0;
    }
}

double OscillationSquares(const QVector<double> &curve, const OscillationParameters &p)
{
    double squares = 0.0;
    VisitOscillationPoints(curve, p[OscDecay], p[OscFrequency],
                           [&](int k, double, double dampedCos, double dampedSin) {
                               const double residual = curve.at(k) - p[OscOffset] -
                                                       p[OscCosine] * dampedCos -
                                                       p[OscSine] * dampedSin;
                               squares += residual * residual;
                           });
    return squares;
}

// Offset, cosine and sine of the least squares for a fixed decay and frequency, and the squares
// left (from the normal equations: no second pass over the curve).
bool FitOscillationLinearPart(const QVector<double> &curve, double curveSquares,
                              OscillationParameters &p, double &squares)
{
    std::array<std::array<double, 3>, 3> normal{};
    std::array<double, 3> right{};
    VisitOscillationPoints(curve, p[OscDecay], p[OscFrequency],
                           [&](int k, double, double dampedCos, double dampedSin) {
                               const std::array<double, 3> basis{1.0, dampedCos, dampedSin};
                               for (std::size_t i = 0; i < 3; ++i) {
                                   right[i] += basis[i] * curve.at(k);
                                   for (std::size_t j = i; j < 3; ++j)
                                       normal[i][j] += basis[i] * basis[j];
                               }
                           });
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < i; ++j)
            normal[i][j] = normal[j][i];
    std::array<double, 3> solution{};
    if (!SolveOscillationSystem(normal, right, solution))
        return false;
    squares = curveSquares;
    for (std::size_t i = 0; i < 3; ++i) {
        squares -= 2.0 * solution[i] * right[i];
        for (std::size_t j = 0; j < 3; ++j)
            squares += solution[i] * normal[i][j] * solution[j];
    }
    p[OscOffset] = solution[0];
    p[OscCosine] = solution[1];
    p[OscSine] = solution[2];
    return true;
}

// The linear part of the decay and frequency given when it fits better than the best so far.
void TryOscillationStart(const QVector<double> &curve, double curveSquares, const double decay,
                         const double frequency, OscillationParameters &best, double &bestSquares,
                         bool &found)
{
    OscillationParameters p{};
    p[OscDecay] = decay;
    p[OscFrequency] = frequency;
    double squares = 0.0;
    if (!FitOscillationLinearPart(curve, curveSquares, p, squares) ||
        (found && !(squares < bestSquares)))
        return;
    found = true;
    bestSquares = squares;
    best = p;
}

// Coarse scans, for the refinement to start in the basin of the best fit: the decay (per record,
// from 0 to a few hundred) at the starting frequency, the frequency within 15 % at that decay,
// and the decay again at that frequency.
bool StartOscillationParameters(const QVector<double> &curve, double frequency,
                                OscillationParameters &best)
{
    double curveSquares = 0.0;
    for (const double value : curve)
        curveSquares += value * value;
    bool found = false;
    double bestSquares = 0.0;
    const auto scanDecay = [&](const double atFrequency) {
        for (int step = -1; step < 24; ++step)
            TryOscillationStart(curve, curveSquares,
                                step < 0 ? 0.0 : 1e-3 * std::pow(10.0, step / 4.0), atFrequency,
                                best, bestSquares, found);
    };
    scanDecay(frequency);
    if (!found)
        return false;
    const double decay = best[OscDecay];
    for (int step = -15; step <= 15; ++step)
        TryOscillationStart(curve, curveSquares, decay, frequency * (1.0 + 0.01 * step), best,
                            bestSquares, found);
    scanDecay(best[OscFrequency]);
    return true;
}

// Levenberg-Marquardt steps from the start; the squares left.
double RefineOscillation(const QVector<double> &curve, OscillationParameters &p)
{
    double squares = OscillationSquares(curve, p);
    double damping = 1e-3;
    for (int iteration = 0; iteration < cOscillationIterations; ++iteration) {
        std::array<std::array<double, 5>, 5> normal{};
        std::array<double, 5> right{};
        VisitOscillationPoints(curve, p[OscDecay], p[OscFrequency],
                               [&](int k, double u, double dampedCos, double dampedSin) {
                                   const double wave =
                                       p[OscCosine] * dampedCos + p[OscSine] * dampedSin;
                                   const double quadrature =
                                       -p[OscCosine] * dampedSin + p[OscSine] * dampedCos;
                                   const std::array<double, 5> gradient{1.0, dampedCos, dampedSin,
                                                                        -u * wave, u * quadrature};
                                   const double residual = curve.at(k) - p[OscOffset] - wave;
                                   for (std::size_t i = 0; i < 5; ++i) {
                                       right[i] += gradient[i] * residual;
                                       for (std::size_t j = 0; j < 5; ++j)
                                           normal[i][j] += gradient[i] * gradient[j];
                                   }
                               });
        bool improved = false;
        bool converged = false;
        while (!improved && damping < 1e12) {
            std::array<std::array<double, 5>, 5> system = normal;
            for (std::size_t i = 0; i < 5; ++i)
                system[i][i] += damping * std::max(normal[i][i], 1e-12);
            std::array<double, 5> step{};
            if (SolveOscillationSystem(system, right, step)) {
                OscillationParameters next = p;
                for (std::size_t i = 0; i < 5; ++i)
                    next[i] += step[i];
                const double nextSquares =
                    std::abs(next[OscDecay]) < cOscillationDecayLimit && next[OscFrequency] > 0.0
                        ? OscillationSquares(curve, next)
                        : squares;
                if (nextSquares < squares) {
                    // A small gain of a heavily damped step is no sign of the minimum.
                    converged = squares - nextSquares <= 1e-12 * squares && damping <= 1e-3;
                    p = next;
                    squares = nextSquares;
                    damping = std::max(damping * 0.3, 1e-12);
                    improved = true;
                    break;
                }
            }
            damping *= 10.0;
        }
        if (!improved || converged)
            break;
    }
    return squares;
}

} // namespace

double DampedOscillation::halfWaveDecay() const
{
    return angularFrequency > 0.0 ? 1.0 - std::exp(-decayRate * M_PI / angularFrequency) : 0.0;
}

DampedOscillation FitDampedOscillation(const QVector<double> &curve,
                                       const double &initialAngularFrequency)
{
    DampedOscillation result;
    const int points = curve.size();
    if (points < 8 || !(initialAngularFrequency > 0.0) || !(initialAngularFrequency < M_PI))
        return result;
    OscillationParameters p{};
    if (!StartOscillationParameters(curve, initialAngularFrequency * points, p))
        return result;
    const double squares = RefineOscillation(curve, p);
    const double amplitude = std::hypot(p[OscCosine], p[OscSine]);
    const double frequency = p[OscFrequency] / points;
    for (const double value : p)
        if (!std::isfinite(value))
            return result;
    if (!(amplitude > 0.0) || !(frequency > 0.0) || !(frequency < M_PI) ||
        std::sqrt(squares / points) > cOscillationResidualLimit * amplitude)
        return result;
    result.valid = true;
    result.offset = p[OscOffset];
    result.decayRate = p[OscDecay] / points;
    result.angularFrequency = frequency;
    result.cosine = p[OscCosine];
    result.sine = p[OscSine];
    result.residual = std::sqrt(squares / points);
    return result;
}

} // namespace CommonDRELM::DAC::utils
