#pragma once

#include <CommonDRELM/Entries/Results/Space2D/DacPeakInformationV1.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleData.h>
#include <CommonDRELM/Export.h>
#include <Shared/Interval.h>

#include <QList>
#include <QPair>
#include <QVector>

namespace CommonDRELM::DAC::utils {

// (position, level) of each peak.
using PeakList = QVector<QPair<quint64, qint64>>;

// Feeds the samples of [smaller bound, larger bound) to an integer peak detector with the
// threshold and search time and appends every confirmed peak. False, with a warning, when the
// range reaches past the samples; false for an empty range; true otherwise, peaks or not.
TRASTOR_EXPORT bool PeakDetection(const QVector<Entries::Results::Space2D::SampleData> &samples,
                                  const double &threshold, const quint32 &searchTime,
                                  const Shared::Interval<quint64> &range, PeakList &peaks);

// Largest level first, or largest magnitude; equal ones in no defined order.
TRASTOR_EXPORT void SortPeaksByAmplitude(PeakList &peaks, const bool &byMagnitude);

// The pulse around a peak: its onset by the energy criterion in the search window before the
// peak (searchTime in microseconds, or the window sample count when that is not 0), its end six
// times the onset's distance from the peak further on, the area between them above the onset's
// magnitude, the peak value and width, scaled. A default entry when the peak lies past the
// samples, the window holds no sample or the onset lies at the peak.
TRASTOR_EXPORT Entries::Results::Space2D::DacPeakInformationV1
CalculateDacPeakInformation(const QVector<Entries::Results::Space2D::SampleData> &samples,
                            const double &sampleRate, const double &scale, const quint64 &peakIndex,
                            const double &widthLevel, const double &searchTime,
                            const double &searchRatio, const quint64 &windowSampleCount);

// The distance between the last samples on either side of the peak that are not above
// widthLevel times the peak's magnitude (1 for a zero peak). The left edge is not tested at
// index 0 unless the peak is there, when it may reach -1. 0 for an index outside the samples.
TRASTOR_EXPORT quint64
CalculateDacPeakWidth(const QVector<Entries::Results::Space2D::SampleData> &samples,
                      const int &peakIndex, const double &widthLevel);

// The largest sample of the reference sample's polarity in [searchStart, searchStart +
// searchLength) above twice the noise of [0, referenceIndex / 2) and above minimumLevel;
// foundIndex is one past it. False, foundIndex 0, when there is none; false, foundIndex
// untouched, for a reference before the search start or outside the samples, or a search
// reaching the last sample.
TRASTOR_EXPORT bool
FindPeakReflection(const QVector<Entries::Results::Space2D::SampleData> &samples,
                   const double &minimumLevel, const quint64 &referenceIndex,
                   const quint64 &searchStart, const quint64 &searchLength, quint64 &foundIndex);

// Counts of the (distance, amplitude) pairs of the curves with |amplitude| >= |threshold| in
// binCount equal bins up to maximumDistance (distances beyond count in the outer bins), as
// (upper edge, count) pairs. Curves of odd length are skipped; empty for fewer than 1 bin.
TRASTOR_EXPORT QVector<double> CalculateReflectionsHistogram(const double &maximumDistance,
                                                             const int &binCount,
                                                             const QList<QVector<double>> &curves,
                                                             const double &amplitudeThreshold);
TRASTOR_EXPORT QVector<double>
CalculateReflectionsHistogram(const double &maximumDistance, const int &binCount,
                              const QVector<double> &first, const QVector<double> &second,
                              const QVector<double> &third, const double &amplitudeThreshold);

// length / 1375 + 3 / 44, within [0.05, 3.0].
TRASTOR_EXPORT double CalculateSearchTimeFromCableLength(const double &cableLength);

} // namespace CommonDRELM::DAC::utils
