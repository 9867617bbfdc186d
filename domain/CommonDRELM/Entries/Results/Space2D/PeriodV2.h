#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Results/Space2D/PeakData.h>
#include <CommonDRELM/Export.h>
#include <CommonDRELM/StatisticsCalculator.h>

#include <QMetaType>
#include <QString>
#include <QVector>

#include <memory>

namespace CommonDRELM::Entries::Results::Space2D {

// One PD period as PeriodV1, but holding its peaks as a typed list, without an average, and with
// statistics its writer supplies.
class TRASTOR_EXPORT PeriodV2 : public DataEntry
{
public:
    PeriodV2();

    static QString Category();
    static QString Version();
    static QString Guid();

    // Stores the peaks, their count and the given statistics, scaled by the amplitude factor.
    bool setPeakData(const QVector<PeakData> &peaks, const MinMaxCalculator<int> &statistics);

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
    uint flags() const;
    void setFlags(uint value);
    QVector<PeakData> peaks() const;
    void setPeaks(const QVector<PeakData> &value);
};

using PeriodV2Ptr = std::shared_ptr<PeriodV2>;
using PeriodV2ConstPtr = std::shared_ptr<const PeriodV2>;

} // namespace CommonDRELM::Entries::Results::Space2D

Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::PeriodV2)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::PeriodV2Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::PeriodV2ConstPtr)
