#pragma once

#include <QList>
#include <QtGlobal>

#include <cmath>
#include <functional>

// Arithmetic of the logarithmic scale engines; b is taken by its magnitude.
namespace LogScaleMath {

constexpr double cvTiny = 1e-12;

// x itself near 0, 0 below magnitude 1, else the signed logarithm of the magnitude.
inline double SignedLog(const double &b, const double &x)
{
    if (std::abs(x) <= cvTiny)
        return x;
    if (std::abs(x) < 1.0)
        return 0.0;
    return std::copysign(std::log(std::abs(x)) / std::log(std::abs(b)), x);
}

inline double SignedPower(const double &b, const double &y)
{
    if (std::abs(y) <= cvTiny)
        return y;
    return std::copysign(std::pow(std::abs(b), std::abs(y)), y);
}

// -12 near 0 and for negative values (-0.0 included).
inline double PositiveLog(const double &b, const double &x)
{
    if (std::abs(x) <= cvTiny || std::signbit(x))
        return -12.0;
    return std::log(x) / std::log(std::abs(b));
}

// Minor and medium ticks of several decades per major step: each major tick multiplied t times
// by f. divide is the engine's divideInterval.
inline void BuildDecadeMinorTicks(const QList<double> &majors, const double &base,
                                  const double &stepSize, const int &maxMinorSteps,
                                  const std::function<double(double, int)> &divide,
                                  QList<double> &minors, QList<double> &mediums)
{
    double m = divide(stepSize, maxMinorSteps);
    if (m == 0.0)
        return;
    if (m < 1.0)
        m = 1.0;
    int t = qRound(stepSize / m) - 1;
    if ((t + 1) * m - stepSize > std::abs(stepSize * 1e-6))
        t = 0;
    if (t < 1)
        return;
    const int medium = (t > 2 && t % 2 == 1) ? t / 2 : -1;
    const double f = std::max(std::pow(base, m), base);
    for (double tick : majors) {
        for (int index = 0; index < t; ++index) {
            tick *= f;
            (index == medium ? mediums : minors) << tick;
        }
    }
}

// Minor and medium ticks of one decade per major step, from the major ticks but the last.
// reference gives the reference values of a major tick in order.
inline void BuildSubDecadeMinorTicks(const QList<double> &majors, const double &base,
                                     const double &stepSize, const int &maxMinorSteps,
                                     const std::function<double(double, int)> &divide,
                                     const std::function<QList<double>(int, double)> &references,
                                     QList<double> &minors, QList<double> &mediums)
{
    const double m = divide(stepSize, maxMinorSteps + 1);
    if (m == 0.0)
        return;
    const int k = qRound(stepSize / m);
    const int medium = (k > 2 && k % 2 == 0) ? k / 2 : -1;
    const double s = base / k;
    for (int position = 0; position + 1 < majors.size(); ++position) {
        for (double d : references(position, majors.at(position))) {
            if (s >= 1.0) {
                if (!qFuzzyCompare(s, 1.0))
                    minors << s * d;
                for (int j = 2; j < k; ++j)
                    minors << j * d * s;
            } else {
                for (int j = 1; j < k; ++j)
                    (j == medium ? mediums : minors) << d + j * d * (base - 1.0) / k;
            }
        }
    }
}

} // namespace LogScaleMath

#include <qwt_interval.h>
#include <qwt_scale_div.h>
#include <qwt_scale_engine.h>
#include <qwt_transform.h>

namespace LogScaleMath {

// A value and its logarithm in one of the two logarithmic scales.
struct LogScale
{
    std::function<double(double)> log;
    std::function<double(double)> power;

    // The interval widened to whole decades: the lower bound down, the upper bound up.
    QwtInterval align(const QwtInterval &interval) const
    {
        return QwtInterval(power(std::floor(log(interval.minValue()))),
                           power(std::ceil(log(interval.maxValue()))));
    }
};

// A base-10 linear engine with the attributes, reference and margins of the given engine.
inline void CopyLinearScaleSettings(const QwtScaleEngine &engine, QwtLinearScaleEngine &linear)
{
    linear.setAttributes(engine.attributes());
    linear.setReference(engine.reference());
    linear.setMargins(engine.lowerMargin(), engine.upperMargin());
}

// autoScale of both logarithmic engines.
inline void AutoScaleLogarithmic(const QwtScaleEngine &engine, const LogScale &scale,
                                 const std::function<double(double, int)> &divide,
                                 const std::function<QwtInterval(double)> &buildInterval,
                                 int maxNumSteps, double &x1, double &x2, double &stepSize)
{
    const double base = double(engine.base());
    if (x1 > x2)
        std::swap(x1, x2);
    QwtInterval interval(x1 / std::pow(base, engine.lowerMargin()),
                         x2 * std::pow(base, engine.upperMargin()));
    if (interval.maxValue() / interval.minValue() < base) {
        QwtLinearScaleEngine linear(10);
        CopyLinearScaleSettings(engine, linear);
        linear.autoScale(maxNumSteps, x1, x2, stepSize);
        const QwtInterval linearInterval = QwtInterval(x1, x2).normalized();
        if (linearInterval.maxValue() / linearInterval.minValue() < base) {
            stepSize = scale.log(stepSize);
            return;
        }
        interval = linearInterval;
    }
    double reference = 1.0;
    if (engine.reference() > 5e-101)
        reference = std::min(engine.reference(), 5e99);
    if (engine.testAttribute(QwtScaleEngine::Symmetric)) {
        const double delta =
            std::max(reference / interval.minValue(), interval.maxValue() / reference);
        interval.setInterval(reference / delta, reference * delta);
    }
    if (engine.testAttribute(QwtScaleEngine::IncludeReference))
        interval = interval.extend(reference);
    if (interval.width() == 0.0)
        interval = buildInterval(interval.minValue());
    stepSize = divide(QwtInterval(scale.log(interval.minValue()), scale.log(interval.maxValue()))
                          .normalized()
                          .width(),
                      std::max(maxNumSteps, 1));
    stepSize = std::max(stepSize, 1.0);
    if (!engine.testAttribute(QwtScaleEngine::Floating))
        interval = scale.align(interval);
    x1 = interval.minValue();
    x2 = interval.maxValue();
    if (engine.testAttribute(QwtScaleEngine::Inverted)) {
        std::swap(x1, x2);
        stepSize = -stepSize;
    }
}

} // namespace LogScaleMath

namespace LogScaleMath {

// The transformation of a logarithmic engine: signed logarithm and signed power, or positive
// logarithm and power.
template<bool Signed> class LogScaleTransform : public QwtTransform
{
public:
    double transform(double value) const override
    {
        return Signed ? SignedLog(m_base, value) : PositiveLog(m_base, value);
    }
    double invTransform(double value) const override
    {
        return Signed ? SignedPower(m_base, value) : std::pow(m_base, value);
    }
    QwtTransform *copy() const override { return new LogScaleTransform; }

private:
    double m_base = 10.0;
};

// What the two logarithmic engines share: base 10, their transformation and autoScale.
template<bool Signed> class LogScaleEngine : public QwtScaleEngine
{
public:
    LogScaleEngine() : QwtScaleEngine(10) { setTransformation(new LogScaleTransform<Signed>); }

    void autoScale(int maxNumSteps, double &x1, double &x2, double &stepSize) const override
    {
        AutoScaleLogarithmic(
            *this, logScale(),
            [this](double size, int steps) { return divideInterval(size, steps); },
            [this](double value) { return buildInterval(value); }, maxNumSteps, x1, x2, stepSize);
    }

protected:
    // Reference values of a major tick (its position, its value) for one-decade minor ticks.
    using MinorTickReferences = std::function<QList<double>(int, double)>;

    // The division from the major ticks: with minor steps, minor and medium ticks for one decade
    // per major step (stepSize below 1.1) or several; every list stripped to the interval.
    QwtScaleDiv finishDivision(const QList<double> &majors, const QwtInterval &interval,
                               const double &stepSize, const int &maxMinorSteps,
                               const MinorTickReferences &references, const bool &inverted) const
    {
        QList<double> ticks[QwtScaleDiv::NTickTypes];
        ticks[QwtScaleDiv::MajorTick] = majors;
        if (maxMinorSteps > 0) {
            const auto divide = [this](double size, int steps) {
                return divideInterval(size, steps);
            };
            if (stepSize < 1.1)
                BuildSubDecadeMinorTicks(majors, double(base()), stepSize, maxMinorSteps, divide,
                                         references, ticks[QwtScaleDiv::MinorTick],
                                         ticks[QwtScaleDiv::MediumTick]);
            else
                BuildDecadeMinorTicks(majors, double(base()), stepSize, maxMinorSteps, divide,
                                      ticks[QwtScaleDiv::MinorTick],
                                      ticks[QwtScaleDiv::MediumTick]);
        }
        for (QList<double> &list : ticks)
            list = strip(list, interval);
        QwtScaleDiv division(interval, ticks);
        if (inverted)
            division.invert();
        return division;
    }

    LogScale logScale() const
    {
        const double b = base();
        if (Signed)
            return {[b](double value) { return SignedLog(b, value); },
                    [b](double value) { return SignedPower(b, value); }};
        return {[b](double value) { return PositiveLog(b, value); },
                [b](double value) { return std::pow(std::abs(b), value); }};
    }
};

} // namespace LogScaleMath
