#pragma once

#include <CommonDRELM/Entries/Device/DacDeviceV1.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>
#include <CommonDRELM/Export.h>
#include <DacDeviceSeriesEntry.h>

#include <Shared/GuiContexts/ReaderInterface.h>

#include <QMap>
#include <QMutex>
#include <QString>
#include <QVector>

// The series of DAC test sets and the calibrations per serial number: inductance and VLF cut-off
// time. The calibrations come from a file of lines "serial;inductance[;cut-off time]", read once
// on first use (a failed read is tried again by the next use); inductances set at run time stay
// in memory. Serial numbers are looked up in their normalised form
// (CheckAndFixDacSerialNumberFormat); the file's keys are taken as written. The process-wide
// mapping reads the calibration file of the device-update resources.
class TRASTOR_EXPORT DacDeviceHardwareMapping
{
public:
    explicit DacDeviceHardwareMapping(const QString &calibrationFile);
    DacDeviceHardwareMapping(const DacDeviceHardwareMapping &) = delete;
    DacDeviceHardwareMapping &operator=(const DacDeviceHardwareMapping &) = delete;

    static DacDeviceHardwareMapping &Instance();
    static QString DefaultCalibrationFile();

    // Whether the calibrations are loaded; loads them when they are not.
    bool checkAndTryLoadingDacDeviceCalibrations();
    // False for an empty serial number.
    bool setDacDeviceInductanceCalibrationForSerial(const QString &serialNumber,
                                                    const double &inductance);
    // Whether the serial number has a calibrated value; found values go to the out parameter.
    bool findInductanceForSerial(const QString &serialNumber, double &inductance) const;
    bool findVlfCutOffTimeForSerial(const QString &serialNumber, double &cutOffTime) const;
    // The first series whose range holds the maximum high voltage (kV); found false for none.
    DacDeviceSeriesEntry findSeries(const double &maximumHighVoltage) const;

private:
    // Reads one of the maps under the mutex.
    bool findCalibration(const QMap<QString, double> &calibrations, const QString &serialNumber,
                         double &value) const;

    const QString m_calibrationFile;
    const QVector<DacDeviceSeriesEntry> m_series;
    mutable QMutex m_mutex;
    bool m_calibrationsLoaded = false;
    QMap<QString, double> m_inductances;
    QMap<QString, double> m_vlfCutOffTimes;
};

namespace CommonDRELM::DAC::utils {

// Keeps the inductance a test set reported, also without a calibration file (a file read later
// does not replace it); false for an empty serial number.
TRASTOR_EXPORT bool SetDeviceInductanceForSerial(const QString &serialNumber,
                                                 const double &inductance);
// The reported or calibrated inductance of the serial number, else the default.
TRASTOR_EXPORT double ExtractDeviceInductanceForSerial(const QString &serialNumber,
                                                       const double &defaultInductance);
// The inductance the shot's test set reported when above 0; else, for a device with a type, the
// calibrated one of its serial number, falling back to the default of the series its type names;
// 0.99 otherwise.
TRASTOR_EXPORT double ExtractDeviceInductanceFromShot(const Entries::Test::ShotV1 &shot);
// Whether that inductance is the test set's own, reported or calibrated for its serial number;
// false when it is a default (a protocol without an inductance query and an unknown serial).
TRASTOR_EXPORT bool HasDeviceOwnInductance(const Entries::Test::ShotV1 &shot);
// The operator's warning that the shot's capacitance is computed with a default inductance;
// empty when the inductance is the test set's own.
TRASTOR_EXPORT QString DefaultInductanceWarning(const Entries::Test::ShotV1 &shot);
// The calibrated VLF cut-off time of the shot's test set, for a device with a type; else 100.0.
TRASTOR_EXPORT double ExtractDeviceVlfCutOffTimeFromShot(const Entries::Test::ShotV1 &shot);
// The picture of the series, that of the first series when none holds the voltage (kV).
TRASTOR_EXPORT QString GetDacDeviceImageForMaximumHighVoltage(const double &maximumHighVoltage);
// The maximum high voltage the device reported below its response context, in kV; -1 kV when
// there is none.
TRASTOR_EXPORT double
GetDacDeviceMaximumVoltage(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                           const QString &serialNumber);

} // namespace CommonDRELM::DAC::utils
