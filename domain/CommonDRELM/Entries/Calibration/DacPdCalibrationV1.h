#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Export.h>

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVector>

#include <memory>

namespace CommonDRELM::Entries::Results::Space2D {
class DacPeakInformationV1;
}

namespace CommonDRELM::Entries::Calibration {

// The partial-discharge calibration derived from a calibration shot. Its values are read and
// written by name.
class TRASTOR_EXPORT DacPdCalibrationV1 : public DataEntry
{
public:
    DacPdCalibrationV1();
    DacPdCalibrationV1(const DacPdCalibrationV1 &other);
    DacPdCalibrationV1 &operator=(const DacPdCalibrationV1 &other);
    ~DacPdCalibrationV1() override;

    // Saved calibrations.
    static QString Category();
    // The calibration being evaluated for a device, in an entry named after the device.
    static QString LiveCategory();
    static QString Version();
    static QString Guid();

    QVector<double> calibrationData() const;
    void setCalibrationData(const QVector<double> &value);
    double sampleRate() const;
    void setSampleRate(double value);
    double pdHardwareCorrection() const;
    void setPdHardwareCorrection(double value);
    double pdCalibration() const;
    void setPdCalibration(double value);
    uint gain() const;
    void setGain(uint value);
    QString calibrationStatus() const;
    void setCalibrationStatus(const QString &value);
    QString signalInputLevel() const;
    void setSignalInputLevel(const QString &value);
    double saturation() const;
    void setSaturation(double value);
    double absoluteMaximumValue() const;
    void setAbsoluteMaximumValue(double value);
    QList<Results::Space2D::DacPeakInformationV1> peakData() const;
    void setPeakData(const QList<Results::Space2D::DacPeakInformationV1> &value);
};

using DacPdCalibrationV1Ptr = std::shared_ptr<DacPdCalibrationV1>;
using DacPdCalibrationV1ConstPtr = std::shared_ptr<const DacPdCalibrationV1>;

} // namespace CommonDRELM::Entries::Calibration

Q_DECLARE_METATYPE(CommonDRELM::Entries::Calibration::DacPdCalibrationV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Calibration::DacPdCalibrationV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Calibration::DacPdCalibrationV1ConstPtr)
