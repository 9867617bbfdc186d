#include "CommonDRELM/Entries/Test/ShotV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Calibration/DacPdCalibrationV1.h>
#include <CommonDRELM/Entries/Device/DacDeviceV1.h>
#include <CommonDRELM/Entries/NestedEntryDefault.h>
#include <CommonDRELM/Entries/Test/DefaultCoreName.h>

#include <QIcon>
#include <QObject>

namespace CommonDRELM::Entries::Test {

ShotV1::ShotV1()
    : DataEntry(
          Guid(),
          {{QStringLiteral("CoreName"), QString(), false, QIcon(), QString()},
           {QStringLiteral("TestRef"), QString(), false, QIcon(), QString()},
           {QStringLiteral("RawData"),
            NestedEntryDefault("CommonDRELM::Entries::Results::Space2D::DacRawDataV1"), false,
            QIcon(), QString()},
           {QStringLiteral("Environment"),
            NestedEntryDefault("CommonDRELM::Entries::Results::Space1D::DacEnvironmentConditionV1"),
            false, QIcon(), QString()},
           {QStringLiteral("TargetVoltage"), 0.0, true, QIcon(), QString()},
           {QStringLiteral("Gain"), 0U, false, QIcon(), QString()},
           {QStringLiteral("MeasurementType"), 0U, false, QIcon(), QString()},
           {QStringLiteral("AvailableForAnalysis"), 0U, false, QIcon(), QString()},
           {QStringLiteral("PdCalibrations"),
            QVariant::fromValue(QList<Calibration::DacPdCalibrationV1>()), false, QIcon(),
            QString()},
           {QStringLiteral("Device"), QVariant::fromValue(Device::DacDeviceV1()), false, QIcon(),
            QString()}})
{
    customize(QStringLiteral("TargetVoltage"), QIcon(),
              [] { return QObject::tr("Target Voltage"); });
}

ShotV1::ShotV1(const ShotV1 &other) = default;

ShotV1 &ShotV1::operator=(const ShotV1 &other) = default;

ShotV1::~ShotV1() = default;

QString ShotV1::Category()
{
    return QStringLiteral("drelm_dac_shot");
}

QString ShotV1::ImportedCategory()
{
    return QStringLiteral("drelm_dac_shot_imported");
}

QString ShotV1::Version()
{
    return QStringLiteral("v1");
}

QString ShotV1::Guid()
{
    return QStringLiteral("{4193A729-6BFC-1014-82D3-5B618592054E}");
}

bool ShotV1::hasRawDataReference() const
{
    // The reference type comes with the raw-data entries; without it no value is one.
    const int referenceType =
        QMetaType::type("CommonDRELM::Entries::Results::Space2D::DacRawDataReferenceV1");
    if (referenceType == QMetaType::UnknownType)
        return false;
    return get(QStringLiteral("RawData")).canConvert(referenceType);
}

QDataStream &operator>>(QDataStream &stream, ShotV1 &shot)
{
    stream >> static_cast<DataEntry &>(shot);
    ApplyDefaultCoreName(shot);
    return stream;
}

void ReadEmptyRawData(ShotV1 &shot)
{
    ApplyDefaultCoreName(shot);
}

namespace {
[[maybe_unused]] const DataEntryTypeSelfRegistration<ShotV1> ShotV1Registration;
} // namespace

} // namespace CommonDRELM::Entries::Test
