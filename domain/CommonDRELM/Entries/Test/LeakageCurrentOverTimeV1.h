#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Test/TestPropertyNames.h>
#include <CommonDRELM/Export.h>

#include <QDataStream>
#include <QList>
#include <QMetaType>
#include <QString>

#include <memory>

namespace CommonDRELM::Entries::Test {

// The leakage current of one core over a test, as time and value pairs.
class TRASTOR_EXPORT LeakageCurrentOverTimeV1 : public DataEntry
{
public:
    LeakageCurrentOverTimeV1();
    LeakageCurrentOverTimeV1(const LeakageCurrentOverTimeV1 &other);
    LeakageCurrentOverTimeV1 &operator=(const LeakageCurrentOverTimeV1 &other);
    ~LeakageCurrentOverTimeV1() override;

    static QString Category();
    static QString Version();
    static QString Guid();

    QString testRef() const { return value(TestPropertyNames::OverTime::TestRef); }
    void setTestRef(const QString &value) { setValue(TestPropertyNames::OverTime::TestRef, value); }
    QString coreName() const { return value(TestPropertyNames::OverTime::CoreName); }
    void setCoreName(const QString &value)
    {
        setValue(TestPropertyNames::OverTime::CoreName, value);
    }
    QVector<double> samples() const
    {
        return value(TestPropertyNames::OverTime::LeakageCurrentOverTimeSamples);
    }
    void setSamples(const QVector<double> &value)
    {
        setValue(TestPropertyNames::OverTime::LeakageCurrentOverTimeSamples, value);
    }
};

using LeakageCurrentOverTimeV1Ptr = std::shared_ptr<LeakageCurrentOverTimeV1>;
using LeakageCurrentOverTimeV1ConstPtr = std::shared_ptr<const LeakageCurrentOverTimeV1>;

// Reads like the base reader; an empty core name then reads as "L1".
TRASTOR_EXPORT QDataStream &operator>>(QDataStream &stream, LeakageCurrentOverTimeV1 &entry);
TRASTOR_EXPORT void ReadEmptyRawData(LeakageCurrentOverTimeV1 &entry);

} // namespace CommonDRELM::Entries::Test

Q_DECLARE_METATYPE(CommonDRELM::Entries::Test::LeakageCurrentOverTimeV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Test::LeakageCurrentOverTimeV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Test::LeakageCurrentOverTimeV1ConstPtr)
