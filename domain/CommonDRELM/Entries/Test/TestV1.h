#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Test/TestPropertyNames.h>
#include <CommonDRELM/Export.h>

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <memory>

namespace CommonDRELM::Entries::Test {

// One complete test: its meta information and configuration by value, the test sets used and
// the measure mode.
// Its validity runs every check, so that an incomplete configuration is always logged.
class TRASTOR_EXPORT TestV1 : public DataEntry
{
public:
    TestV1();

    // Valid meta information and configuration, at least one device and a measure mode. Every
    // check runs, so an invalid configuration is always logged.
    bool isValid() const override;

    static QString Category();
    static QString Version();
    static QString Guid();

    MetaInformationV1 metaData() const;
    void setMetaData(const MetaInformationV1 &value);
    ConfigurationV1 configuration() const;
    void setConfiguration(const ConfigurationV1 &value);
    QStringList usedDevices() const { return value(TestPropertyNames::UsedDevices); }
    void setUsedDevices(const QStringList &value)
    {
        setValue(TestPropertyNames::UsedDevices, value);
    }
    QString measureMode() const { return value(TestPropertyNames::MeasureMode); }
    void setMeasureMode(const QString &value) { setValue(TestPropertyNames::MeasureMode, value); }
};

using TestV1Ptr = std::shared_ptr<TestV1>;
using TestV1ConstPtr = std::shared_ptr<const TestV1>;

} // namespace CommonDRELM::Entries::Test

Q_DECLARE_METATYPE(CommonDRELM::Entries::Test::TestV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Test::TestV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Test::TestV1ConstPtr)
