#pragma once

#include <CommonDRELM/Entries/Results/Space1D/ScalarResultPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space1D/ValueWithUnit.h>

#include <QList>
#include <QMetaType>
#include <QString>

#include <memory>

namespace CommonDRELM::Entries::Results::Space1D {

// The frequency of an evaluated period, with its unit and where it came from.
class FrequencyV1 : public ValueWithUnit
{
public:
    FrequencyV1();

    static QString Category();
    static QString Version();
    static QString Guid();

    QString source() const { return value(ScalarResultPropertyNames::Source); }
    void setSource(const QString &value) { setValue(ScalarResultPropertyNames::Source, value); }
};

using FrequencyV1Ptr = std::shared_ptr<FrequencyV1>;
using FrequencyV1ConstPtr = std::shared_ptr<const FrequencyV1>;

} // namespace CommonDRELM::Entries::Results::Space1D

Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space1D::FrequencyV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space1D::FrequencyV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space1D::FrequencyV1ConstPtr)
