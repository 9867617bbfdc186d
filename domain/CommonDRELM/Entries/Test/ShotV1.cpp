#include "CommonDRELM/Entries/Test/ShotV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Calibration/DacPdCalibrationV1.h>
#include <CommonDRELM/Entries/Device/DacDeviceV1.h>
#include <CommonDRELM/Entries/NestedEntryDefault.h>
#include <CommonDRELM/Entries/Results/Space1D/DacEnvironmentConditionV1.h>
#include <CommonDRELM/Entries/Test/DefaultCoreName.h>
#include <CommonDRELM/Entries/Test/ShotPropertyNames.h>

#include <QIcon>
#include <QObject>

namespace CommonDRELM::Entries::Test {

ShotV1::ShotV1()
    : DataEntry(
          Guid(),
          {{ShotPropertyNames::CoreName, QString(), false, QIcon(), QString()},
           {ShotPropertyNames::TestRef, QString(), false, QIcon(), QString()},
           {ShotPropertyNames::RawData,
            NestedEntryDefault("CommonDRELM::Entries::Results::Space2D::DacRawDataV1"), false,
            QIcon(), QString()},
           {ShotPropertyNames::Environment,
            NestedEntryDefault("CommonDRELM::Entries::Results::Space1D::DacEnvironmentConditionV1"),
            false, QIcon(), QString()},
           {ShotPropertyNames::TargetVoltage, 0.0, true, QIcon(), QString()},
           {ShotPropertyNames::Gain, 0U, false, QIcon(), QString()},
           {ShotPropertyNames::MeasurementType, 0U, false, QIcon(), QString()},
           {ShotPropertyNames::AvailableForAnalysis, 0U, false, QIcon(), QString()},
           {ShotPropertyNames::PdCalibrations,
            QVariant::fromValue(QList<Calibration::DacPdCalibrationV1>()), false, QIcon(),
            QString()},
           {ShotPropertyNames::Device, QVariant::fromValue(Device::DacDeviceV1()), false, QIcon(),
            QString()}})
{
    customize(ShotPropertyNames::TargetVoltage, QIcon(),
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
    return get(ShotPropertyNames::RawData).canConvert(referenceType);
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

QString ShotV1::coreName() const
{
    return ReadEntryProperty(*this, ShotPropertyNames::CoreName);
}

void ShotV1::setCoreName(const QString &value)
{
    WriteEntryProperty(*this, ShotPropertyNames::CoreName, value);
}

QString ShotV1::testRef() const
{
    return ReadEntryProperty(*this, ShotPropertyNames::TestRef);
}

void ShotV1::setTestRef(const QString &value)
{
    WriteEntryProperty(*this, ShotPropertyNames::TestRef, value);
}

QVariant ShotV1::rawData() const
{
    return ReadEntryProperty(*this, ShotPropertyNames::RawData);
}

void ShotV1::setRawData(const QVariant &value)
{
    WriteEntryProperty(*this, ShotPropertyNames::RawData, value);
}

Results::Space1D::DacEnvironmentConditionV1 ShotV1::environment() const
{
    return ReadEntryProperty(*this, ShotPropertyNames::Environment);
}

void ShotV1::setEnvironment(const Results::Space1D::DacEnvironmentConditionV1 &value)
{
    WriteEntryProperty(*this, ShotPropertyNames::Environment, value);
}

double ShotV1::targetVoltage() const
{
    return ReadEntryProperty(*this, ShotPropertyNames::TargetVoltage);
}

void ShotV1::setTargetVoltage(double value)
{
    WriteEntryProperty(*this, ShotPropertyNames::TargetVoltage, value);
}

int ShotV1::gain() const
{
    return ReadEntryProperty(*this, ShotPropertyNames::Gain);
}

void ShotV1::setGain(int value)
{
    WriteEntryProperty(*this, ShotPropertyNames::Gain, value);
}

int ShotV1::measurementType() const
{
    return ReadEntryProperty(*this, ShotPropertyNames::MeasurementType);
}

void ShotV1::setMeasurementType(int value)
{
    WriteEntryProperty(*this, ShotPropertyNames::MeasurementType, value);
}

QList<Calibration::DacPdCalibrationV1> ShotV1::pdCalibrations() const
{
    return ReadEntryProperty(*this, ShotPropertyNames::PdCalibrations);
}

void ShotV1::setPdCalibrations(const QList<Calibration::DacPdCalibrationV1> &value)
{
    WriteEntryProperty(*this, ShotPropertyNames::PdCalibrations, value);
}

Device::DacDeviceV1 ShotV1::device() const
{
    return ReadEntryProperty(*this, ShotPropertyNames::Device);
}

void ShotV1::setDevice(const Device::DacDeviceV1 &value)
{
    WriteEntryProperty(*this, ShotPropertyNames::Device, value);
}

} // namespace CommonDRELM::Entries::Test
