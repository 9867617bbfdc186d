#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Results/Space2D/DacPeakInformationV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacTdrDampingCurveInformationV1.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>
#include <CommonDRELM/Export.h>

#include <Shared/Interval.h>

#include <QDataStream>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVector>

#include <memory>

namespace CommonDRELM::Entries::Results::Space2D {

// The reflection search of one shot: the period searched and the candidates found in it.
// Vectors of reflection candidates (and of Shared::DoubleInterval, two doubles and a qint32)
// stream as a 32-bit count and their elements, read all or nothing. A candidate stores only its
// leading flag, peaks, window, window samples and damping curves; the rest reads back at
// defaults. Request and response register these value types once, on first construction.
class TRASTOR_EXPORT DacAnalysisResponseV1 : public DataEntry
{
public:
    // One reflection found in the window after a signal peak.
    struct TRASTOR_EXPORT ReflectionCandidate
    {
        ReflectionCandidate();
        ReflectionCandidate(const ReflectionCandidate &other);
        ReflectionCandidate(ReflectionCandidate &&other) noexcept;
        ReflectionCandidate &operator=(const ReflectionCandidate &other);
        ReflectionCandidate &operator=(ReflectionCandidate &&other) noexcept;
        ~ReflectionCandidate();

        bool leadingFlag = true;
        DacPeakInformationV1 signalPeak;
        DacPeakInformationV1 reflectionPeak;
        // 1: the peak distance matches the calibration's, 2: it does not, 0: not checked.
        qint32 distanceCheck = 0;
        // 2 once the damping curve is computed; 1 or 4 after the comparison with a calibration.
        qint32 classification = 0;
        QVector<double> windowSpectrum;
        QVector<double> calibrationSpectrum;
        Shared::Interval<quint64> window;
        SampleInformationV1 windowSamples;
        Shared::Interval<quint64> searchRange;
        DacTdrDampingCurveInformationV1 dampingCurve;
        bool hasCalibration = false;
        bool hasMalformedSamples = false;
        DacTdrDampingCurveInformationV1 calibrationDampingCurve;
        SampleInformationV1 calibrationSamples;
        DacPeakInformationV1 calibrationSignalPeak;
        DacPeakInformationV1 calibrationReflectionPeak;
        // Set when the operator moved the reflection ruler: the candidate is then placed by its
        // travel time.
        bool travelTimeLocation = false;
    };

    DacAnalysisResponseV1();

    static QString Category();
    static QString Version();
    static QString Guid();

    QString reference() const;
    void setReference(const QString &value);
    QString shotDataRef() const;
    void setShotDataRef(const QString &value);
    int periodIndex() const;
    void setPeriodIndex(int value);
    qlonglong periodBeginSampleIndex() const;
    void setPeriodBeginSampleIndex(qlonglong value);
    qlonglong periodEndSampleIndex() const;
    void setPeriodEndSampleIndex(qlonglong value);
    QVector<Shared::DoubleInterval> searchedPhaseRanges() const;
    void setSearchedPhaseRanges(const QVector<Shared::DoubleInterval> &value);
    QVector<ReflectionCandidate> reflectionCandidates() const;
    void setReflectionCandidates(const QVector<ReflectionCandidate> &value);
};

using DacAnalysisResponseV1Ptr = std::shared_ptr<DacAnalysisResponseV1>;
using DacAnalysisResponseV1ConstPtr = std::shared_ptr<const DacAnalysisResponseV1>;

// The count (32-bit), then per candidate its leading flag, both peaks, the window (lower and
// upper as qint64, border flags as qint32), the window's samples and both damping curves. The
// other fields are not stored and read back at their defaults.
TRASTOR_EXPORT QDataStream &
operator<<(QDataStream &stream,
           const QVector<DacAnalysisResponseV1::ReflectionCandidate> &candidates);
TRASTOR_EXPORT QDataStream &
operator>>(QDataStream &stream, QVector<DacAnalysisResponseV1::ReflectionCandidate> &candidates);

} // namespace CommonDRELM::Entries::Results::Space2D

Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::DacAnalysisResponseV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::DacAnalysisResponseV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::DacAnalysisResponseV1ConstPtr)
Q_DECLARE_METATYPE(
    CommonDRELM::Entries::Results::Space2D::DacAnalysisResponseV1::ReflectionCandidate)
