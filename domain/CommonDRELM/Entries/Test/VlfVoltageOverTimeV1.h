#pragma once

#include <CommonDRELM/Entries/Test/CoreSamplesOverTime.h>
#include <CommonDRELM/Entries/Test/TestPropertyNames.h>
#include <CommonDRELM/Export.h>

#include <QList>
#include <QMetaType>
#include <QString>

#include <memory>

namespace CommonDRELM::Entries::Test {

// The VLF test voltage of one core over a test, as time and value pairs.
class TRASTOR_EXPORT VlfVoltageOverTimeV1 : public CoreSamplesOverTime
{
public:
    VlfVoltageOverTimeV1();

    static QString Category();
    static QString Version();
    static QString Guid();

    QVector<double> samples() const
    {
        return value(TestPropertyNames::OverTime::VoltageOverTimeSamples);
    }
    void setSamples(const QVector<double> &value)
    {
        setValue(TestPropertyNames::OverTime::VoltageOverTimeSamples, value);
    }
};

using VlfVoltageOverTimeV1Ptr = std::shared_ptr<VlfVoltageOverTimeV1>;
using VlfVoltageOverTimeV1ConstPtr = std::shared_ptr<const VlfVoltageOverTimeV1>;

} // namespace CommonDRELM::Entries::Test

Q_DECLARE_METATYPE(CommonDRELM::Entries::Test::VlfVoltageOverTimeV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Test::VlfVoltageOverTimeV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Test::VlfVoltageOverTimeV1ConstPtr)
