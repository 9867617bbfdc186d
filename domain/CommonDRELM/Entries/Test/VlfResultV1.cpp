#include "CommonDRELM/Entries/Test/VlfResultV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/NestedEntryDefault.h>
#include <CommonDRELM/Entries/Test/TestPropertyNames.h>

#include <QIcon>
#include <QVector>

namespace CommonDRELM::Entries::Test {
namespace {
namespace VlfResultNames = TestPropertyNames::Result;
} // namespace

VlfResultV1::VlfResultV1()
    : DataEntry(Guid(), {{VlfResultNames::ShotDataRef, QString(), false, QIcon(), QString()},
                         {VlfResultNames::PeriodData,
                          NestedEntryDefault("CommonDRELM::Entries::Results::Space2D::PeriodV1"),
                          false, QIcon(), QString()},
                         {VlfResultNames::VoltageSamples, QVariant::fromValue(QVector<double>()),
                          false, QIcon(), QString()},
                         {VlfResultNames::TargetVoltage, 0.0, false, QIcon(), QString()},
                         {VlfResultNames::QMax, 0.0, false, QIcon(), QString()},
                         {VlfResultNames::Frequency, 0.0, false, QIcon(), QString()}})
{}

VlfResultV1::VlfResultV1(const VlfResultV1 &other) = default;

VlfResultV1 &VlfResultV1::operator=(const VlfResultV1 &other) = default;

VlfResultV1::~VlfResultV1() = default;

QString VlfResultV1::Category()
{
    return QStringLiteral("drelm_dac_shot_vlf_result");
}

QString VlfResultV1::Version()
{
    return QStringLiteral("v1");
}

QString VlfResultV1::Guid()
{
    return QStringLiteral("{C3AEFCC5-9ED5-4688-BDF1-0DFAD2E08004}");
}

namespace {
[[maybe_unused]] const DataEntryTypeSelfRegistration<VlfResultV1> VlfResultV1Registration;
} // namespace

QString VlfResultV1::shotDataRef() const
{
    return value(VlfResultNames::ShotDataRef);
}

void VlfResultV1::setShotDataRef(const QString &value)
{
    setValue(VlfResultNames::ShotDataRef, value);
}

QVector<double> VlfResultV1::voltageSamples() const
{
    return value(VlfResultNames::VoltageSamples);
}

void VlfResultV1::setVoltageSamples(const QVector<double> &value)
{
    setValue(VlfResultNames::VoltageSamples, value);
}

double VlfResultV1::targetVoltage() const
{
    return value(VlfResultNames::TargetVoltage);
}

void VlfResultV1::setTargetVoltage(double value)
{
    setValue(VlfResultNames::TargetVoltage, value);
}

double VlfResultV1::qMax() const
{
    return value(VlfResultNames::QMax);
}

void VlfResultV1::setQMax(double value)
{
    setValue(VlfResultNames::QMax, value);
}

double VlfResultV1::frequency() const
{
    return value(VlfResultNames::Frequency);
}

void VlfResultV1::setFrequency(double value)
{
    setValue(VlfResultNames::Frequency, value);
}

} // namespace CommonDRELM::Entries::Test
