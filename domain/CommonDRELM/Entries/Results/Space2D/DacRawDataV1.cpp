#include "CommonDRELM/Entries/Results/Space2D/DacRawDataV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/NestedEntryDefault.h>
#include <CommonDRELM/Entries/Results/Space2D/RawDataPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>

#include <QIcon>
#include <QObject>

namespace CommonDRELM::Entries::Results::Space2D {
namespace {

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<DacRawDataV1>
    DacRawDataV1Registration;

} // namespace

DacRawDataV1::DacRawDataV1()
    : DataEntry(Guid(),
                {{RawDataPropertyNames::SampleRate, 0U, false, QIcon(), QString()},
                 {RawDataPropertyNames::PdHardwareCorrection, 0.0, false, QIcon(), QString()},
                 {RawDataPropertyNames::PdCalibration, 0.0, false, QIcon(), QString()},
                 {RawDataPropertyNames::TvHardwareCorrection, 0.0, false, QIcon(), QString()},
                 {RawDataPropertyNames::TvCalibration, 0.0, false, QIcon(), QString()},
                 {RawDataPropertyNames::Comment, QString(), false, QIcon(), QString()},
                 {RawDataPropertyNames::SamplesPd,
                  NestedEntryDefault("CommonDRELM::Entries::Results::Space2D::SampleInformationV1"),
                  false, QIcon(), QString()},
                 {RawDataPropertyNames::SamplesTv,
                  NestedEntryDefault("CommonDRELM::Entries::Results::Space2D::SampleInformationV1"),
                  false, QIcon(), QString()}})
{
    customize(RawDataPropertyNames::SampleRate, QIcon(), [] { return QObject::tr("Sample rate"); });
    customize(RawDataPropertyNames::PdHardwareCorrection, QIcon(),
              [] { return QObject::tr("PD hardware correction"); });
    customize(RawDataPropertyNames::PdCalibration, QIcon(),
              [] { return QObject::tr("PD calibration"); });
    customize(RawDataPropertyNames::TvHardwareCorrection, QIcon(),
              [] { return QObject::tr("TV hardware correction"); });
    customize(RawDataPropertyNames::TvCalibration, QIcon(),
              [] { return QObject::tr("TV calibration"); });
    customize(RawDataPropertyNames::Comment, QIcon(), [] { return QObject::tr("Comment"); });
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
    if (!findNestedProperty(
            {RawDataPropertyNames::SamplesTv, SampleInformationPropertyNames::Count}, count))
        return false;
    return count.getValue().toULongLong() != 0;
}

SampleInformationV1 DacRawDataV1::samplesPd() const
{
    return value(RawDataPropertyNames::SamplesPd);
}

void DacRawDataV1::setSamplesPd(const SampleInformationV1 &value)
{
    setValue(RawDataPropertyNames::SamplesPd, value);
}

SampleInformationV1 DacRawDataV1::samplesTv() const
{
    return value(RawDataPropertyNames::SamplesTv);
}

void DacRawDataV1::setSamplesTv(const SampleInformationV1 &value)
{
    setValue(RawDataPropertyNames::SamplesTv, value);
}

double DacRawDataV1::sampleRate() const
{
    return value(RawDataPropertyNames::SampleRate);
}

void DacRawDataV1::setSampleRate(double value)
{
    setValue(RawDataPropertyNames::SampleRate, value);
}

double DacRawDataV1::pdHardwareCorrection() const
{
    return value(RawDataPropertyNames::PdHardwareCorrection);
}

void DacRawDataV1::setPdHardwareCorrection(double value)
{
    setValue(RawDataPropertyNames::PdHardwareCorrection, value);
}

double DacRawDataV1::pdCalibration() const
{
    return value(RawDataPropertyNames::PdCalibration);
}

void DacRawDataV1::setPdCalibration(double value)
{
    setValue(RawDataPropertyNames::PdCalibration, value);
}

double DacRawDataV1::tvHardwareCorrection() const
{
    return value(RawDataPropertyNames::TvHardwareCorrection);
}

void DacRawDataV1::setTvHardwareCorrection(double value)
{
    setValue(RawDataPropertyNames::TvHardwareCorrection, value);
}

double DacRawDataV1::tvCalibration() const
{
    return value(RawDataPropertyNames::TvCalibration);
}

void DacRawDataV1::setTvCalibration(double value)
{
    setValue(RawDataPropertyNames::TvCalibration, value);
}

} // namespace CommonDRELM::Entries::Results::Space2D
