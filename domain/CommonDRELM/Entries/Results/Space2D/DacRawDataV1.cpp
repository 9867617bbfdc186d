#include "CommonDRELM/Entries/Results/Space2D/DacRawDataV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/NestedEntryDefault.h>

#include <QIcon>
#include <QObject>

namespace CommonDRELM::Entries::Results::Space2D {
namespace {

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<DacRawDataV1>
    DacRawDataV1Registration;

} // namespace

DacRawDataV1::DacRawDataV1()
    : DataEntry(Guid(),
                {{QStringLiteral("SampleRate"), 0U, false, QIcon(), QString()},
                 {QStringLiteral("PdHardwareCorrection"), 0.0, false, QIcon(), QString()},
                 {QStringLiteral("PdCalibration"), 0.0, false, QIcon(), QString()},
                 {QStringLiteral("TvHardwareCorrection"), 0.0, false, QIcon(), QString()},
                 {QStringLiteral("TvCalibration"), 0.0, false, QIcon(), QString()},
                 {QStringLiteral("Comment"), QString(), false, QIcon(), QString()},
                 {QStringLiteral("SamplesPd"),
                  NestedEntryDefault("CommonDRELM::Entries::Results::Space2D::SampleInformationV1"),
                  false, QIcon(), QString()},
                 {QStringLiteral("SamplesTv"),
                  NestedEntryDefault("CommonDRELM::Entries::Results::Space2D::SampleInformationV1"),
                  false, QIcon(), QString()}})
{
    customize(QStringLiteral("SampleRate"), QIcon(), [] { return QObject::tr("Sample rate"); });
    customize(QStringLiteral("PdHardwareCorrection"), QIcon(),
              [] { return QObject::tr("PD hardware correction"); });
    customize(QStringLiteral("PdCalibration"), QIcon(),
              [] { return QObject::tr("PD calibration"); });
    customize(QStringLiteral("TvHardwareCorrection"), QIcon(),
              [] { return QObject::tr("TV hardware correction"); });
    customize(QStringLiteral("TvCalibration"), QIcon(),
              [] { return QObject::tr("TV calibration"); });
    customize(QStringLiteral("Comment"), QIcon(), [] { return QObject::tr("Comment"); });
}

DacRawDataV1::DacRawDataV1(const DacRawDataV1 &other) = default;

DacRawDataV1 &DacRawDataV1::operator=(const DacRawDataV1 &other) = default;

DacRawDataV1::~DacRawDataV1() = default;

QString DacRawDataV1::Category()
{
    return QStringLiteral("drelm_dac_raw_data");
}

QString DacRawDataV1::Version()
{
    return QStringLiteral("v1");
}

QString DacRawDataV1::Guid()
{
    return QStringLiteral("{18D8E67E-6C05-1014-BB4F-C6697F47A826}");
}

bool DacRawDataV1::containsHighVoltageData() const
{
    DataEntryProperty count;
    if (!findNestedProperty({QStringLiteral("SamplesTv"), QStringLiteral("Count")}, count))
        return false;
    return count.getValue().toULongLong() != 0;
}

} // namespace CommonDRELM::Entries::Results::Space2D
