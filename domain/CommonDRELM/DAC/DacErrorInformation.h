#pragma once

#include <CommonDRELM/Export.h>

#include <QString>

namespace CommonDRELM::DAC {

// What an error report of a DAC test set names; 0 for a report that cannot be read.
enum DacErrorIdentification : int {
    UnknownDacError = 0,
    NoDacErrorReceived = 1,
    I2cInitializationError = 2,
    I2cWritingError = 3,
    I2cReadingError = 4,
    UnknownI2cError = 5,
    DacInitializationError = 6,
    DacWritingError = 7,
    UnknownDacHardwareError = 8,
    UnknownHardwareError = 9,
    HighVoltageAboveOffLoadVoltage = 10,
    HighVoltageSlopeTooSmall = 11,
    NoTriggerOnHighVoltageSource = 12,
    HighVoltageNotActive = 13,
    StartDuringInvalidConfiguration = 14,
    UnknownSafetyShutdown = 15,
    CommunicationFailedDuringMeasurement = 16,
    CommunicationFailed = 17
};

namespace utils {

// Reads an error report ({"error_id", "error_detail", "timestamp"}). The out values are written
// only when the text is a JSON object; each may be null.
TRASTOR_EXPORT DacErrorIdentification ParseDacErrorInformation(const QString &text,
                                                               qint64 *timestamp = nullptr,
                                                               uint *errorDetail = nullptr,
                                                               uint *errorId = nullptr);

// "[<local time>] <title>: <detail>", or without ": <detail>" when there is none.
TRASTOR_EXPORT QString GetErrorStringForDacErrorIdentification(
    const DacErrorIdentification &identification, const qint64 &timestamp, const uint &errorDetail,
    QString *title = nullptr, QString *detail = nullptr);

} // namespace utils
} // namespace CommonDRELM::DAC
