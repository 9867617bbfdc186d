/*
 * Declares an entry whose getters and setters are thin typed views on the named properties kept by
 * the DataEntry base, so it has no data members of its own. The peak list goes in through
 * setPeakData, which also fills the extremes and the average that the getters then return. The
 * single setters each write one property and leave the derived ones to their caller.
 */
#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Results/Space2D/PdPeakInformationV1.h>
#include <CommonDRELM/Entries/Results/Space2D/PeakData.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodPropertyNames.h>
#include <CommonDRELM/Export.h>

#include <QMetaType>
#include <QString>
#include <QVector>

#include <memory>

namespace CommonDRELM::Entries::Results::Space2D {

// One PD period: its acquisition frame, the correction and calibration factors of its PD and
// test-voltage channels, its flags, its peaks (a nested PdPeakInformationV1) and the scaled
// statistics of their amplitudes.
class TRASTOR_EXPORT PeriodV1 : public DataEntry
{
public:
    // Public and without arguments, as Q_DECLARE_METATYPE needs of a type held by value.
    PeriodV1();

    static QString Category();
    static QString Version();
    static QString Guid();

    // Stores the peaks with the statistics of their amplitudes; "Count" is left to the caller.
    bool setPeakData(const QVector<PeakData> &peaks);

    void setStartTime(qint64 value);
    qint64 endTime() const { return value(PeriodPropertyNames::EndTime); }
    void setEndTime(qint64 value);
    double sampleRate() const { return value(PeriodPropertyNames::SampleRate); }
    void setSampleRate(double value);
    // Zero, or a value within about 1e-12 of it, means no correction to setPeakData, which then
    // leaves the factor out instead of scaling the extremes to zero.
    double pdHardwareCorrection() const { return value(PeriodPropertyNames::PdHardwareCorrection); }
    void setPdHardwareCorrection(double value);
    double pdCalibration() const { return value(PeriodPropertyNames::PdCalibration); }
    void setPdCalibration(double value);
    // The test-voltage factors are only kept here; setPeakData scales with the PD pair alone.
    double tvHardwareCorrection() const { return value(PeriodPropertyNames::TvHardwareCorrection); }
    void setTvHardwareCorrection(double value);
    double tvCalibration() const { return value(PeriodPropertyNames::TvCalibration); }
    void setTvCalibration(double value);
    // Signed here, while PeriodV2 holds its flags unsigned.
    int flags() const { return value(PeriodPropertyNames::Flags); }
    void setFlags(int value);
    quint64 maximumIndex() const { return value(PeriodPropertyNames::MaximumIndex); }
    void setMaximumIndex(quint64 value);
    void setMaximumValue(double value);
    void setMinimumIndex(quint64 value);
    double minimumValue() const { return value(PeriodPropertyNames::MinimumValue); }
    void setMinimumValue(double value);
    void setAbsoluteMaximumIndex(quint64 value);
    double absoluteMaximumValue() const { return value(PeriodPropertyNames::AbsoluteMaximumValue); }
    void setAbsoluteMaximumValue(double value);
    quint64 absoluteMinimumIndex() const
    {
        return value(PeriodPropertyNames::AbsoluteMinimumIndex);
    }
    void setAbsoluteMinimumIndex(quint64 value);
    void setAbsoluteMinimumValue(double value);
    quint64 count() const { return value(PeriodPropertyNames::Count); }
    void setCount(quint64 value);
    double average() const { return value(PeriodPropertyNames::Average); }
    void setAverage(double value);
};

using PeriodV1Ptr = std::shared_ptr<PeriodV1>;
using PeriodV1ConstPtr = std::shared_ptr<const PeriodV1>;

} // namespace CommonDRELM::Entries::Results::Space2D

// Placed outside the namespace because the macro specialises a Qt template; with it the entry and
// both pointer forms can travel in a QVariant.
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::PeriodV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::PeriodV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::PeriodV1ConstPtr)
