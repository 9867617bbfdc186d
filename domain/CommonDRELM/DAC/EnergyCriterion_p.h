#pragma once

#include <CommonDRELM/DAC/NumericConversion_p.h>

#include <QVector>
#include <QtGlobal>

#include <limits>

namespace CommonDRELM::EnergyCriterion {

// The energy curve of the window of `window` samples from `start`: cumulative sums of the
// squared samples, each point i from 1 on lowered by i x (total / window / slopeDivisor).
// A window that reaches the end of the samples ends before the last sample. minimumIndex is
// the first i from 1 with the lowest point (0 for a window of one sample). False when the
// window holds no sample.
// valueAt(i) is sample i of count samples.
template<typename ValueAt>
bool EnergyCurve(quint64 count, ValueAt valueAt, quint64 start, quint64 window, double slopeDivisor,
                 quint64 &minimumIndex, QVector<double> *curve)
{
    if (window == 0 || start >= count)
        return false;
    if (start + window >= count)
        window = count - start - 1;
    if (window == 0)
        return false;
    QVector<double> points(static_cast<int>(window));
    double sum = 0.0;
    for (quint64 i = 0; i < window; ++i) {
        const double value = valueAt(int(start + i));
        sum += value * value;
        points[int(i)] = sum;
    }
    const double slope = sum / double(window) / slopeDivisor;
    minimumIndex = 0;
    double lowest = std::numeric_limits<double>::infinity();
    for (quint64 i = 1; i < window; ++i) {
        const double point = points.at(int(i)) - double(i) * slope;
        points[int(i)] = point;
        if (point < lowest || minimumIndex == 0) {
            lowest = point;
            minimumIndex = i;
        }
    }
    if (curve)
        curve->swap(points);
    return true;
}

} // namespace CommonDRELM::EnergyCriterion
