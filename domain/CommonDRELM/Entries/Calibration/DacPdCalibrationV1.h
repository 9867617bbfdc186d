#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Calibration/CalibrationPropertyNames.h>
#include <CommonDRELM/Export.h>

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVector>

#include <memory>

namespace CommonDRELM::Entries::Calibration {

// The partial-discharge calibration derived from a calibration shot. Its values are read and
// written by name.
class TRASTOR_EXPORT DacPdCalibrationV1 : public DataEntry
{
public:
    DacPdCalibrationV1();

    // Saved calibrations.
    static QString Category();
    // The calibration being evaluated for a device, in an entry named after the device.
    static QString LiveCategory();
    static QString Version();
    static QString Guid();

    QVector<double> calibrationData() const
    {
        return value(CalibrationPropertyNames::Pd::CalibrationData);
    }
    void setCalibrationData(const QVector<double> &value)
    {
        setValue(CalibrationPropertyNames::Pd::CalibrationData, value);
    }
    double sampleRate() const { return value(CalibrationPropertyNames::Pd::SampleRate); }
    void setSampleRate(double value) { setValue(CalibrationPropertyNames::Pd::SampleRate, value); }
    double pdHardwareCorrection() const
    {
        return value(CalibrationPropertyNames::Pd::PdHardwareCorrection);
    }
    void setPdHardwareCorrection(double value)
    {
        setValue(CalibrationPropertyNames::Pd::PdHardwareCorrection, value);
    }
    double pdCalibration() const { return value(CalibrationPropertyNames::Pd::PdCalibration); }
    void setPdCalibration(double value)
    {
        setValue(CalibrationPropertyNames::Pd::PdCalibration, value);
    }
    uint gain() const { return value(CalibrationPropertyNames::Pd::Gain); }
    void setGain(uint value) { setValue(CalibrationPropertyNames::Pd::Gain, value); }
    QString calibrationStatus() const
    {
        return value(CalibrationPropertyNames::Pd::CalibrationStatus);
    }
    void setCalibrationStatus(const QString &value)
    {
        setValue(CalibrationPropertyNames::Pd::CalibrationStatus, value);
    }
    QString signalInputLevel() const
    {
        return value(CalibrationPropertyNames::Pd::SignalInputLevel);
    }
    void setSignalInputLevel(const QString &value)
    {
        setValue(CalibrationPropertyNames::Pd::SignalInputLevel, value);
    }
    double saturation() const { return value(CalibrationPropertyNames::Pd::Saturation); }
    void setSaturation(double value) { setValue(CalibrationPropertyNames::Pd::Saturation, value); }
    double absoluteMaximumValue() const
    {
        return value(CalibrationPropertyNames::Pd::AbsoluteMaximumValue);
    }
    void setAbsoluteMaximumValue(double value)
    {
        setValue(CalibrationPropertyNames::Pd::AbsoluteMaximumValue, value);
    }
    QList<Results::Space2D::DacPeakInformationV1> peakData() const;
};

using DacPdCalibrationV1Ptr = std::shared_ptr<DacPdCalibrationV1>;
using DacPdCalibrationV1ConstPtr = std::shared_ptr<const DacPdCalibrationV1>;

} // namespace CommonDRELM::Entries::Calibration

Q_DECLARE_METATYPE(CommonDRELM::Entries::Calibration::DacPdCalibrationV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Calibration::DacPdCalibrationV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Calibration::DacPdCalibrationV1ConstPtr)
