#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodV2.h>
#include <QDataStream>
#include <QMetaType>
#include <QString>
#include <QVector>

#include <memory>

namespace CommonDRELM::Entries::Results::Space2D {

// The periods of one channel as a block: "Periods" holds shared PeriodV2 objects, so a copied
// block refers to the same periods.
class PeriodBlockV1 : public DataEntry
{
public:
    PeriodBlockV1();

    static QString Category();
    static QString Version();
    static QString Guid();

    QVector<PeriodV2Ptr> periods() const { return value(PeriodPropertyNames::Periods); }
    void setPeriods(const QVector<PeriodV2Ptr> &periods)
    {
        setValue(PeriodPropertyNames::Periods, periods);
    }
};

using PeriodBlockV1Ptr = std::shared_ptr<PeriodBlockV1>;
using PeriodBlockV1ConstPtr = std::shared_ptr<const PeriodBlockV1>;

// A 32-bit count and each period's entry form; a null period is skipped and not counted.
// Reading fails the whole vector (empty, stream in error) on a count that the remaining bytes
// cannot hold, on an element of another type than PeriodV2, or on any damaged element.
QDataStream &operator<<(QDataStream &stream, const QVector<PeriodV2Ptr> &periods);
QDataStream &operator>>(QDataStream &stream, QVector<PeriodV2Ptr> &periods);

} // namespace CommonDRELM::Entries::Results::Space2D

Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::PeriodBlockV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::PeriodBlockV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::PeriodBlockV1ConstPtr)
