#pragma once

#include <CommonDRELM/DataEntry.h>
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
};

using PeriodV1Ptr = std::shared_ptr<PeriodV1>;
using PeriodV1ConstPtr = std::shared_ptr<const PeriodV1>;

} // namespace CommonDRELM::Entries::Results::Space2D

Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::PeriodV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::PeriodV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::PeriodV1ConstPtr)
