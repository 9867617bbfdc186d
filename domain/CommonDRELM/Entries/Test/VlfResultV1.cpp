#include "CommonDRELM/Entries/Test/VlfResultV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/NestedEntryDefault.h>

#include <QIcon>
#include <QVector>

namespace CommonDRELM::Entries::Test {

VlfResultV1::VlfResultV1()
    : DataEntry(Guid(), {{QStringLiteral("ShotDataRef"), QString(), false, QIcon(), QString()},
                         {QStringLiteral("PeriodData"),
                          NestedEntryDefault("CommonDRELM::Entries::Results::Space2D::PeriodV1"),
                          false, QIcon(), QString()},
                         {QStringLiteral("VoltageSamples"), QVariant::fromValue(QVector<double>()),
                          false, QIcon(), QString()},
                         {QStringLiteral("TargetVoltage"), 0.0, false, QIcon(), QString()},
                         {QStringLiteral("QMax"), 0.0, false, QIcon(), QString()},
                         {QStringLiteral("Frequency"), 0.0, false, QIcon(), QString()}})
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

} // namespace CommonDRELM::Entries::Test
