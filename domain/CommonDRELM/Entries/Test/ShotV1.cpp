/*
 * Implements the shot entry on top of the generic property storage of DataEntry: the constructor
 * declares the properties, and the accessors read and write them by key. Reading from a stream
 * fills the base first and then supplies the default core name, which a newly constructed shot
 * does not get. The emptiness test compares with a new shot, and the ADC resolution relies on it
 * before looking into the nested device.
 */
#include "CommonDRELM/Entries/Test/ShotV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Calibration/DacPdCalibrationV1.h>
#include <CommonDRELM/Entries/Device/DacDeviceV1.h>
#include <CommonDRELM/Entries/NestedEntryDefault.h>
#include <CommonDRELM/Entries/Results/Space1D/DacEnvironmentConditionV1.h>
#include <CommonDRELM/Entries/Test/DefaultCoreName.h>
#include <CommonDRELM/Entries/Test/ShotPropertyNames.h>

namespace CommonDRELM::Entries::Test {

ShotV1::ShotV1()
    : DataEntry(Guid(), ShotPropertyNames::CoreName, ShotPropertyNames::TestRef,
                ShotPropertyNames::RawData, ShotPropertyNames::Environment,
                ShotPropertyNames::TargetVoltage, ShotPropertyNames::Gain,
                ShotPropertyNames::MeasurementType, ShotPropertyNames::AvailableForAnalysis,
                ShotPropertyNames::PdCalibrations, ShotPropertyNames::Device)
{}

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
    // Only the held type is asked for a conversion; whether converting the actual value would
    // succeed is not tested.
    return variant(ShotPropertyNames::RawData).canConvert(referenceType);
}

bool ShotV1::isEmpty() const
{
    // Built once and kept for later calls. A shot that has been read carries "L1" where this one
    // has no core name, so it does not count as empty.
    static const ShotV1 emptyShot;
    return EntriesEqualByProperties(*this, emptyShot);
}

quint8 ShotV1::adcResolution() const
{
    constexpr quint8 defaultResolution = 14;
    DataEntryProperty property;
    // The path descends from the shot's device entry to its resolution; property is used only when
    // that lookup succeeds.
    if (isEmpty() || !findNestedProperty({ShotPropertyNames::Device.name(),
                                          Device::DevicePropertyNames::AdcResolution.name()},
                                         property))
        return defaultResolution;
    const QVariant resolution = property.getValue();
    if (resolution.userType() == qMetaTypeId<quint8>())
        return resolution.value<quint8>();
    bool ok = false;
    const uint bits = resolution.toUInt(&ok);
    // The range is checked before narrowing: 270 cast to quint8 would become 14 and pass for a
    // real resolution, whereas here it gives 0. A stored 12 gives 12.
    return ok && bits <= 0xFF ? quint8(bits) : 0;
}

QDataStream &operator>>(QDataStream &stream, ShotV1 &shot)
{
    // The cast selects the base reader; without it this operator would call itself without end.
    // The default must follow the read, which fills in the core name it tests.
    stream >> static_cast<DataEntry &>(shot);
    ApplyDefaultCoreName(shot);
    return stream;
}

// With no bytes there is nothing to stream, so only the step that follows a normal read remains.
void ReadEmptyRawData(ShotV1 &shot)
{
    ApplyDefaultCoreName(shot);
}

namespace {
// Registration happens in this object's constructor during static initialisation; no other code
// names the object, hence the attribute.
[[maybe_unused]] const DataEntryTypeSelfRegistration<ShotV1> ShotV1Registration;
} // namespace

// This and the other accessors for nested entries are defined here because the property names
// header only forward-declares their types, and passing them by value needs the full definitions
// included above.
Results::Space1D::DacEnvironmentConditionV1 ShotV1::environment() const
{
    return value(ShotPropertyNames::Environment);
}

void ShotV1::setEnvironment(const Results::Space1D::DacEnvironmentConditionV1 &value)
{
    setValue(ShotPropertyNames::Environment, value);
}

QList<Calibration::DacPdCalibrationV1> ShotV1::pdCalibrations() const
{
    return value(ShotPropertyNames::PdCalibrations);
}

void ShotV1::setPdCalibrations(const QList<Calibration::DacPdCalibrationV1> &value)
{
    setValue(ShotPropertyNames::PdCalibrations, value);
}

Device::DacDeviceV1 ShotV1::device() const
{
    return value(ShotPropertyNames::Device);
}

void ShotV1::setDevice(const Device::DacDeviceV1 &value)
{
    setValue(ShotPropertyNames::Device, value);
}

} // namespace CommonDRELM::Entries::Test
