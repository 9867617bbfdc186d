#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Results/Space1D/ScalarResultPropertyNames.h>
#include <QList>
#include <QMetaType>
#include <QString>

#include <memory>

namespace CommonDRELM::Entries::Results::Space1D {

// The largest charges of either polarity since the last reset.
class QmaxInformationV1 : public DataEntry
{
public:
    QmaxInformationV1();

    static QString Category();
    static QString Version();
    static QString Guid();

    double absoluteMaximumValue() const
    {
        return value(ScalarResultPropertyNames::AbsoluteMaximumValue);
    }
    void setAbsoluteMaximumValue(double value);
    double absoluteMinimumValue() const
    {
        return value(ScalarResultPropertyNames::AbsoluteMinimumValue);
    }
    void setAbsoluteMinimumValue(double value);
    double absolutePeakValue() const { return value(ScalarResultPropertyNames::AbsolutePeakValue); }
    void setAbsolutePeakValue(double value);
    QString unit() const { return value(ScalarResultPropertyNames::Unit); }
    void setUnit(const QString &value) { setValue(ScalarResultPropertyNames::Unit, value); }
};

using QmaxInformationV1Ptr = std::shared_ptr<QmaxInformationV1>;
using QmaxInformationV1ConstPtr = std::shared_ptr<const QmaxInformationV1>;

} // namespace CommonDRELM::Entries::Results::Space1D

Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space1D::QmaxInformationV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space1D::QmaxInformationV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space1D::QmaxInformationV1ConstPtr)
