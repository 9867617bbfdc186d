#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Results/Space2D/PdPeakInformationV1.h>
#include <CommonDRELM/Entries/Results/Space2D/PeakData.h>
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
    PeriodV1();
    PeriodV1(const PeriodV1 &other);
    PeriodV1 &operator=(const PeriodV1 &other);
    ~PeriodV1() override;

    static QString Category();
    static QString Version();
    static QString Guid();

    // Stores the peaks with the statistics of their amplitudes; "Count" is left to the caller.
    bool setPeakData(const QVector<PeakData> &peaks);

    qint64 startTime() const;
    void setStartTime(qint64 value);
    qint64 endTime() const;
    void setEndTime(qint64 value);
    double sampleRate() const;
    void setSampleRate(double value);
    double pdHardwareCorrection() const;
    void setPdHardwareCorrection(double value);
    double pdCalibration() const;
    void setPdCalibration(double value);
    double tvHardwareCorrection() const;
    void setTvHardwareCorrection(double value);
    double tvCalibration() const;
    void setTvCalibration(double value);
    int flags() const;
    void setFlags(int value);
    PdPeakInformationV1 peaks() const;
    void setPeaks(const PdPeakInformationV1 &value);
    quint64 maximumIndex() const;
    void setMaximumIndex(quint64 value);
    double maximumValue() const;
    void setMaximumValue(double value);
    quint64 minimumIndex() const;
    void setMinimumIndex(quint64 value);
    double minimumValue() const;
    void setMinimumValue(double value);
    quint64 absoluteMaximumIndex() const;
    void setAbsoluteMaximumIndex(quint64 value);
    double absoluteMaximumValue() const;
    void setAbsoluteMaximumValue(double value);
    quint64 absoluteMinimumIndex() const;
    void setAbsoluteMinimumIndex(quint64 value);
    double absoluteMinimumValue() const;
    void setAbsoluteMinimumValue(double value);
    quint64 count() const;
    void setCount(quint64 value);
    double average() const;
    void setAverage(double value);
};

using PeriodV1Ptr = std::shared_ptr<PeriodV1>;
using PeriodV1ConstPtr = std::shared_ptr<const PeriodV1>;

} // namespace CommonDRELM::Entries::Results::Space2D

Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::PeriodV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::PeriodV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::PeriodV1ConstPtr)
