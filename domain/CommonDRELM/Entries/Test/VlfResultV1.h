#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Test/TestPropertyNames.h>
#include <QList>
#include <QMetaType>
#include <QString>

#include <memory>

namespace CommonDRELM::Entries::Test {

// The evaluation of one shot of a VLF test.
class VlfResultV1 : public DataEntry
{
public:
    VlfResultV1();

    static QString Category();
    static QString Version();
    static QString Guid();

    QString shotDataRef() const { return value(TestPropertyNames::Result::Vlf::ShotDataRef); }
    void setShotDataRef(const QString &value)
    {
        setValue(TestPropertyNames::Result::Vlf::ShotDataRef, value);
    }
    QVector<double> voltageSamples() const
    {
        return value(TestPropertyNames::Result::VoltageSamples);
    }
    void setVoltageSamples(const QVector<double> &value)
    {
        setValue(TestPropertyNames::Result::VoltageSamples, value);
    }
    double targetVoltage() const { return value(TestPropertyNames::Result::TargetVoltage); }
    void setTargetVoltage(double value)
    {
        setValue(TestPropertyNames::Result::TargetVoltage, value);
    }
    double qMax() const { return value(TestPropertyNames::Result::QMax); }
    void setQMax(double value) { setValue(TestPropertyNames::Result::QMax, value); }
    double frequency() const { return value(TestPropertyNames::Result::Frequency); }
    void setFrequency(double value) { setValue(TestPropertyNames::Result::Frequency, value); }
};

using VlfResultV1Ptr = std::shared_ptr<VlfResultV1>;
using VlfResultV1ConstPtr = std::shared_ptr<const VlfResultV1>;

} // namespace CommonDRELM::Entries::Test

Q_DECLARE_METATYPE(CommonDRELM::Entries::Test::VlfResultV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Test::VlfResultV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Test::VlfResultV1ConstPtr)
