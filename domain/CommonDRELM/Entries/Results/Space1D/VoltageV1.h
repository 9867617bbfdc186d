#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Results/Space1D/ScalarResultPropertyNames.h>
#include <QList>
#include <QMetaType>
#include <QString>

#include <memory>

namespace CommonDRELM::Entries::Results::Space1D {

// RMS and peak of a voltage scope.
class VoltageV1 : public DataEntry
{
public:
    VoltageV1();

    static QString Category();
    static QString Version();
    static QString Guid();

    double rms() const { return value(ScalarResultPropertyNames::Rms); }
    void setRms(double value);
    double peak() const { return value(ScalarResultPropertyNames::Peak); }
    void setPeak(double value);
    QString unit() const { return value(ScalarResultPropertyNames::Unit); }
    void setUnit(const QString &value) { setValue(ScalarResultPropertyNames::Unit, value); }
};

using VoltageV1Ptr = std::shared_ptr<VoltageV1>;
using VoltageV1ConstPtr = std::shared_ptr<const VoltageV1>;

} // namespace CommonDRELM::Entries::Results::Space1D

Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space1D::VoltageV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space1D::VoltageV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space1D::VoltageV1ConstPtr)
