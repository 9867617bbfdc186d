#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Results/Space2D/AnalysisRequestPropertyNames.h>
#include <CommonDRELM/Export.h>

#include <Shared/Interval.h>

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

namespace CommonDRELM::Entries::Results::Space2D {

// A reflection search over shots: which shots, the phase ranges to search, the peak tolerance in
// percent and the dead time in samples (0: automatic).
class TRASTOR_EXPORT DacAnalysisRequestV1 : public DataEntry
{
public:
    DacAnalysisRequestV1();

    static QString Category();
    static QString Version();
    static QString Guid();

    QStringList shotDataRefs() const { return value(AnalysisRequestPropertyNames::ShotDataRefs); }
    void setShotDataRefs(const QStringList &value)
    {
        setValue(AnalysisRequestPropertyNames::ShotDataRefs, value);
    }
    QVector<Shared::DoubleInterval> phaseRanges() const
    {
        return value(AnalysisRequestPropertyNames::PhaseRanges);
    }
    void setPhaseRanges(const QVector<Shared::DoubleInterval> &value)
    {
        setValue(AnalysisRequestPropertyNames::PhaseRanges, value);
    }
    int ratio() const { return value(AnalysisRequestPropertyNames::Ratio); }
    void setRatio(int value);
    qulonglong reflectionDeadTime() const
    {
        return value(AnalysisRequestPropertyNames::ReflectionDeadTime);
    }
    void setReflectionDeadTime(qulonglong value);
};

using DacAnalysisRequestV1Ptr = std::shared_ptr<DacAnalysisRequestV1>;
using DacAnalysisRequestV1ConstPtr = std::shared_ptr<const DacAnalysisRequestV1>;

} // namespace CommonDRELM::Entries::Results::Space2D

Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::DacAnalysisRequestV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::DacAnalysisRequestV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::DacAnalysisRequestV1ConstPtr)
