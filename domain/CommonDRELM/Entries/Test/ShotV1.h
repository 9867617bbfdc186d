#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Test/ShotPropertyNames.h>
#include <CommonDRELM/Export.h>

#include <QDataStream>
#include <QList>
#include <QMetaType>
#include <QString>

#include <memory>

namespace CommonDRELM::Entries::Test {

// One shot of a DAC test: core, test, raw data (or a reference to where it is stored),
// environment, target voltage, attenuator, kind of shot, PD calibrations and test set.
// After every read (value type, lists, parser, an element without bytes) an empty "CoreName"
// becomes "L1". ShotV1::hasRawDataReference looks the reference type up by name.
class TRASTOR_EXPORT ShotV1 : public DataEntry
{
public:
    ShotV1();

    static QString Category();
    // Named for imported shots; entries are stored and looked up under Category().
    static QString ImportedCategory();
    static QString Version();
    static QString Guid();

    // Whether "RawData" converts to a raw-data reference rather than holding the samples.
    bool hasRawDataReference() const;
    // Whether the shot equals a new shot, nested entries compared property by property.
    bool isEmpty() const;
    // The ADC resolution of the shot's device in bits: 14 for an empty shot or a device entry
    // without one, 0 for one that is no number up to 255.
    quint8 adcResolution() const;

    QString coreName() const { return value(ShotPropertyNames::CoreName); }
    void setCoreName(const QString &coreName) { setValue(ShotPropertyNames::CoreName, coreName); }
    QString testRef() const { return value(ShotPropertyNames::TestRef); }
    void setTestRef(const QString &testRef) { setValue(ShotPropertyNames::TestRef, testRef); }
    // The samples or a reference to where they are stored.
    QVariant rawData() const { return value(ShotPropertyNames::RawData); }
    void setRawData(const QVariant &rawData) { setValue(ShotPropertyNames::RawData, rawData); }
    Results::Space1D::DacEnvironmentConditionV1 environment() const;
    void setEnvironment(const Results::Space1D::DacEnvironmentConditionV1 &environment);
    double targetVoltage() const { return value(ShotPropertyNames::TargetVoltage); }
    void setTargetVoltage(double voltage) { setValue(ShotPropertyNames::TargetVoltage, voltage); }
    int gain() const { return value(ShotPropertyNames::Gain); }
    void setGain(int gain) { setValue(ShotPropertyNames::Gain, gain); }
    int measurementType() const { return value(ShotPropertyNames::MeasurementType); }
    void setMeasurementType(int type) { setValue(ShotPropertyNames::MeasurementType, type); }
    QList<Calibration::DacPdCalibrationV1> pdCalibrations() const;
    void setPdCalibrations(const QList<Calibration::DacPdCalibrationV1> &calibrations);
    Device::DacDeviceV1 device() const;
    void setDevice(const Device::DacDeviceV1 &device);
};

using ShotV1Ptr = std::shared_ptr<ShotV1>;
using ShotV1ConstPtr = std::shared_ptr<const ShotV1>;

// Reads like the base reader; an empty core name then reads as "L1".
TRASTOR_EXPORT QDataStream &operator>>(QDataStream &stream, ShotV1 &shot);
TRASTOR_EXPORT void ReadEmptyRawData(ShotV1 &shot);

} // namespace CommonDRELM::Entries::Test

Q_DECLARE_METATYPE(CommonDRELM::Entries::Test::ShotV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Test::ShotV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Test::ShotV1ConstPtr)
