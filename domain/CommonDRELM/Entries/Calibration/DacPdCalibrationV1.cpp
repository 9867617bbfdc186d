#include "CommonDRELM/Entries/Calibration/DacPdCalibrationV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Calibration/CalibrationPropertyNames.h>
#include <CommonDRELM/Entries/NestedEntryDefault.h>
#include <CommonDRELM/Entries/Results/Space2D/DacPeakInformationV1.h>

#include <QIcon>
#include <QVector>

namespace CommonDRELM::Entries::Calibration {
namespace {

namespace PdCalibrationNames = CalibrationPropertyNames::Pd;

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<DacPdCalibrationV1>
    DacPdCalibrationV1Registration;

} // namespace

DacPdCalibrationV1::DacPdCalibrationV1()
    : DataEntry(
          Guid(),
          {{PdCalibrationNames::CalibrationData, QVector<double>(), false, QIcon(), QString()},
           {PdCalibrationNames::SampleRate, 0U, false, QIcon(), QString()},
           {PdCalibrationNames::PdHardwareCorrection, 0.0, false, QIcon(), QString()},
           {PdCalibrationNames::PdCalibration, 0.0, false, QIcon(), QString()},
           {PdCalibrationNames::Gain, 0U, false, QIcon(), QString()},
           {PdCalibrationNames::CalibrationStatus, QString(), false, QIcon(), QString()},
           {PdCalibrationNames::SignalInputLevel, QString(), false, QIcon(), QString()},
           {PdCalibrationNames::Saturation, 0.0, false, QIcon(), QString()},
           {PdCalibrationNames::AbsoluteMaximumValue, 0.0, false, QIcon(), QString()},
           {PdCalibrationNames::PeakData,
            NestedEntryDefault(
                "QList<CommonDRELM::Entries::Results::Space2D::DacPeakInformationV1>"),
            false, QIcon(), QString()}})
{}

DacPdCalibrationV1::DacPdCalibrationV1(const DacPdCalibrationV1 &other) = default;

DacPdCalibrationV1 &DacPdCalibrationV1::operator=(const DacPdCalibrationV1 &other) = default;

DacPdCalibrationV1::~DacPdCalibrationV1() = default;

QString DacPdCalibrationV1::Category()
{
    return QStringLiteral("drelm_dac_pd_calibration");
}

QString DacPdCalibrationV1::LiveCategory()
{
    return QStringLiteral("drelm_dac_pd_calibration_live");
}

QString DacPdCalibrationV1::Version()
{
    return QStringLiteral("v1");
}

QString DacPdCalibrationV1::Guid()
{
    return QStringLiteral("{981A1445-6BF4-1014-AC87-BED17E47A826}");
}

QVector<double> DacPdCalibrationV1::calibrationData() const
{
    return value(PdCalibrationNames::CalibrationData);
}

void DacPdCalibrationV1::setCalibrationData(const QVector<double> &value)
{
    setValue(PdCalibrationNames::CalibrationData, value);
}

double DacPdCalibrationV1::sampleRate() const
{
    return value(PdCalibrationNames::SampleRate);
}

void DacPdCalibrationV1::setSampleRate(double value)
{
    setValue(PdCalibrationNames::SampleRate, value);
}

double DacPdCalibrationV1::pdHardwareCorrection() const
{
    return value(PdCalibrationNames::PdHardwareCorrection);
}

void DacPdCalibrationV1::setPdHardwareCorrection(double value)
{
    setValue(PdCalibrationNames::PdHardwareCorrection, value);
}

double DacPdCalibrationV1::pdCalibration() const
{
    return value(PdCalibrationNames::PdCalibration);
}

void DacPdCalibrationV1::setPdCalibration(double value)
{
    setValue(PdCalibrationNames::PdCalibration, value);
}

uint DacPdCalibrationV1::gain() const
{
    return value(PdCalibrationNames::Gain);
}

void DacPdCalibrationV1::setGain(uint value)
{
    setValue(PdCalibrationNames::Gain, value);
}

QString DacPdCalibrationV1::calibrationStatus() const
{
    return value(PdCalibrationNames::CalibrationStatus);
}

void DacPdCalibrationV1::setCalibrationStatus(const QString &value)
{
    setValue(PdCalibrationNames::CalibrationStatus, value);
}

QString DacPdCalibrationV1::signalInputLevel() const
{
    return value(PdCalibrationNames::SignalInputLevel);
}

void DacPdCalibrationV1::setSignalInputLevel(const QString &value)
{
    setValue(PdCalibrationNames::SignalInputLevel, value);
}

double DacPdCalibrationV1::saturation() const
{
    return value(PdCalibrationNames::Saturation);
}

void DacPdCalibrationV1::setSaturation(double value)
{
    setValue(PdCalibrationNames::Saturation, value);
}

double DacPdCalibrationV1::absoluteMaximumValue() const
{
    return value(PdCalibrationNames::AbsoluteMaximumValue);
}

void DacPdCalibrationV1::setAbsoluteMaximumValue(double value)
{
    setValue(PdCalibrationNames::AbsoluteMaximumValue, value);
}

QList<Results::Space2D::DacPeakInformationV1> DacPdCalibrationV1::peakData() const
{
    return value(PdCalibrationNames::PeakData);
}

void DacPdCalibrationV1::setPeakData(const QList<Results::Space2D::DacPeakInformationV1> &value)
{
    setValue(PdCalibrationNames::PeakData, value);
}

} // namespace CommonDRELM::Entries::Calibration
