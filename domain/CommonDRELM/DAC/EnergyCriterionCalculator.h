#pragma once

#include <QVector>

namespace CommonDRELM {

// Where a pulse starts: the point of the search window before a peak at which the cumulative
// energy lies furthest below the line from 0 to a fraction (1 / slope divisor) of the window's
// total energy.
class EnergyCriterionCalculator
{
public:
    // searchTime in microseconds; searchRatio is the part of the window before the peak.
    EnergyCriterionCalculator(const double &searchTime = 2.5, const double &searchRatio = 0.4,
                              const double &slopeDivisor = 5.0);
    EnergyCriterionCalculator(const EnergyCriterionCalculator &other);
    virtual ~EnergyCriterionCalculator();

    // searchTime / 10^6 x sampleRate, truncated; 0 when that is no positive number.
    quint64 getSearchWindowSizeForSampleRate(const double &sampleRate) const;
    // peakIndex minus the part of the window before the peak, at least 0.
    quint64 getSearchWindowStartForPeakIndex(const double &sampleRate,
                                             const quint64 &peakIndex) const;
    // Sets the search time to that of the given window; returns it.
    double setSearchWindowSizeForSampleRate(const double &sampleRate, const quint64 &samples);

private:
    bool calculateEnergyCurveInternal(const QVector<double> &samples, const double &sampleRate,
                                      const quint64 &peakIndex, quint64 &onsetIndex,
                                      quint64 &minimumIndex, QVector<double> &curve) const;

    double m_searchTime = 2.5;
    double m_searchRatio = 0.4;
    double m_slopeDivisor = 5.0;
};

} // namespace CommonDRELM
