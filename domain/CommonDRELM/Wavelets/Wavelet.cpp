#include "CommonDRELM/Wavelets/Wavelet.h"

#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

namespace CommonDRELM::Wavelets {
namespace {

using WaveletReal = long double;
using WaveletComplex = std::complex<long double>;

// The roots of a real polynomial (coefficients from the constant term up) by the simultaneous
// iteration of Aberth and Ehrlich.
std::vector<WaveletComplex> WaveletPolynomialRoots(const std::vector<WaveletReal> &coefficients)
{
    const int degree = int(coefficients.size()) - 1;
    std::vector<WaveletComplex> roots(size_t(std::max(degree, 0)));
    if (degree < 1)
        return roots;
    const auto evaluate = [&](const WaveletComplex &x, WaveletComplex &derivative) {
        WaveletComplex value = coefficients[size_t(degree)];
        derivative = 0;
        for (int k = degree - 1; k >= 0; --k) {
            derivative = derivative * x + value;
            value = value * x + coefficients[size_t(k)];
        }
        return value;
    };
    // Starting points spread on a circle, off the real axis where the roots pair up.
    const WaveletReal pi = std::acos(WaveletReal(-1));
    for (int i = 0; i < degree; ++i)
        roots[size_t(i)] = std::polar(WaveletReal(0.5) + WaveletReal(0.1) * i / degree,
                                      2 * pi * i / degree + WaveletReal(0.4));
    // Converges within about 25 passes; past order 32 the last digits of long double keep the
    // steps from falling below the bound, and further passes change nothing.
    for (int iteration = 0; iteration < 100; ++iteration) {
        WaveletReal largestStep = 0;
        for (int i = 0; i < degree; ++i) {
            WaveletComplex derivative;
            const WaveletComplex value = evaluate(roots[size_t(i)], derivative);
            if (value == WaveletComplex(0))
                continue;
            const WaveletComplex newton = value / derivative;
            WaveletComplex repulsion = 0;
            for (int j = 0; j < degree; ++j) {
                if (j != i)
                    repulsion += WaveletReal(1) / (roots[size_t(i)] - roots[size_t(j)]);
            }
            const WaveletComplex step = newton / (WaveletReal(1) - newton * repulsion);
            roots[size_t(i)] -= step;
            largestStep = std::max(
                largestStep, std::abs(step) / std::max(WaveletReal(1), std::abs(roots[size_t(i)])));
        }
        if (largestStep < WaveletReal(1e-19))
            break;
    }
    return roots;
}

// The minimum-phase Daubechies scaling filter with the given number of vanishing moments,
// normalised to the sum sqrt(2), largest taps first: (1 + 1/z)^N times the factors of the
// zeros inside the unit circle of the half-band polynomial
// sum over k < N of binomial(N - 1 + k, k) y^k with y = (2 - z - 1/z) / 4.
QVector<double> DaubechiesScalingFilter(int order)
{
    std::vector<WaveletReal> halfBand(static_cast<size_t>(order));
    for (int k = 0; k < order; ++k) {
        WaveletReal binomial = 1;
        for (int i = 1; i <= k; ++i)
            binomial = binomial * (order - 1 + i) / i;
        halfBand[size_t(k)] = binomial;
    }
    std::vector<WaveletComplex> filter{WaveletComplex(1)};
    const auto multiplyByFactor = [&filter](const WaveletComplex &zero) {
        std::vector<WaveletComplex> product(filter.size() + 1, WaveletComplex(0));
        for (size_t i = 0; i < filter.size(); ++i) {
            product[i] += filter[i];
            product[i + 1] -= zero * filter[i];
        }
        filter.swap(product);
    };
    for (int i = 0; i < order; ++i)
        multiplyByFactor(WaveletComplex(-1));
    for (const WaveletComplex &y : WaveletPolynomialRoots(halfBand)) {
        // z + 1/z = 2 - 4y: two zeros z and 1/z; the one inside the circle.
        const WaveletComplex sum = WaveletReal(2) - WaveletReal(4) * y;
        const WaveletComplex root = std::sqrt(sum * sum - WaveletReal(4));
        const WaveletComplex first = (sum + root) / WaveletReal(2);
        const WaveletComplex second = (sum - root) / WaveletReal(2);
        multiplyByFactor(std::abs(first) < 1 ? first : second);
    }
    WaveletReal total = 0;
    for (const WaveletComplex &tap : filter)
        total += tap.real();
    const WaveletReal scale = std::sqrt(WaveletReal(2)) / total;
    QVector<double> taps;
    taps.reserve(int(filter.size()));
    for (const WaveletComplex &tap : filter)
        taps.append(double(tap.real() * scale));
    return taps;
}

// Each order's filter is made on its first use.
QVector<double> CachedDaubechiesScalingFilter(int order)
{
    static QMutex mutex;
    static QVector<QVector<double>> filters(Wavelet::MaximumDaubechiesOrder);
    QMutexLocker locker(&mutex);
    QVector<double> &filter = filters[order - 1];
    if (filter.isEmpty())
        filter = DaubechiesScalingFilter(order);
    return filter;
}

int DaubechiesOrderFromName(const QString &name)
{
    if (name == QLatin1String("haar"))
        return 1;
    if (!name.startsWith(QLatin1String("db")))
        return 0;
    const QString digits = name.mid(2);
    bool ok = false;
    const int order = digits.toInt(&ok);
    if (!ok || order < 1 || order > Wavelet::MaximumDaubechiesOrder ||
        QString::number(order) != digits)
        return 0;
    return order;
}

} // namespace

Wavelet Wavelet::FromName(const QString &name)
{
    Wavelet wavelet;
    const int order = DaubechiesOrderFromName(name);
    if (order == 0)
        return wavelet;
    wavelet.m_name = name;
    wavelet.m_reconstructionLowPass = CachedDaubechiesScalingFilter(order);
    const int length = wavelet.m_reconstructionLowPass.size();
    wavelet.m_decompositionLowPass.resize(length);
    wavelet.m_decompositionHighPass.resize(length);
    wavelet.m_reconstructionHighPass.resize(length);
    for (int j = 0; j < length; ++j) {
        const double low = wavelet.m_reconstructionLowPass.at(length - 1 - j);
        wavelet.m_decompositionLowPass[j] = low;
        // Quadrature mirror: alternating signs on the reversed low pass.
        wavelet.m_decompositionHighPass[j] =
            (j % 2 == 0 ? -1.0 : 1.0) * wavelet.m_reconstructionLowPass.at(j);
    }
    for (int j = 0; j < length; ++j)
        wavelet.m_reconstructionHighPass[j] = wavelet.m_decompositionHighPass.at(length - 1 - j);
    return wavelet;
}

bool Wavelet::isValid() const
{
    return !m_reconstructionLowPass.isEmpty();
}

QString Wavelet::name() const
{
    return m_name;
}

int Wavelet::filterLength() const
{
    return m_reconstructionLowPass.size();
}

const QVector<double> &Wavelet::decompositionLowPass() const
{
    return m_decompositionLowPass;
}

const QVector<double> &Wavelet::decompositionHighPass() const
{
    return m_decompositionHighPass;
}

const QVector<double> &Wavelet::reconstructionLowPass() const
{
    return m_reconstructionLowPass;
}

const QVector<double> &Wavelet::reconstructionHighPass() const
{
    return m_reconstructionHighPass;
}

} // namespace CommonDRELM::Wavelets
