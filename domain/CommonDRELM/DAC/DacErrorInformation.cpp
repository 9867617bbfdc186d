/*
 * Turns the JSON error report of a test set into an identification and then into display text.
 * ParseDacErrorInformation reads the report and hands its id and 32-bit detail code to
 * IdentifyDacError, which picks a group by the id and narrows it down by the upper bytes of the
 * detail. GetErrorStringForDacErrorIdentification takes that result together with the same detail
 * and timestamp, because the identification alone no longer holds the numbers that some texts
 * show. Nothing is kept between calls except the constant sub-code tables.
 */
#include "DacErrorInformation.h"

#include <CommonDRELM/ParseJsonDocument.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QJsonObject>

namespace CommonDRELM::DAC::utils {

namespace {

// Values of error_id that select a group in IdentifyDacError; 0 is handled there as "no error",
// and other ids are unknown.
const int HardwareErrorGroup = 16;
const int SafetyShutdownGroup = 32;
const int CommunicationErrorGroup = 48;

// Sub-codes of the hardware error categories 1 (I2C) and 2 (DAC).
const QHash<uint, DacErrorIdentification> &I2cSubCodes()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QHash<uint, DacErrorIdentification> table{
        {1, I2cInitializationError}, {2, I2cWritingError}, {3, I2cReadingError}};
    return table;
}

// Sub-code 3 has a row for I2C but none here, so a DAC detail with it becomes
// UnknownDacHardwareError and reads "Unknown DAC error: 3".
const QHash<uint, DacErrorIdentification> &DacSubCodes()
{
    static const QHash<uint, DacErrorIdentification> table{{1, DacInitializationError},
                                                           {2, DacWritingError}};
    return table;
}

// The detail is split by bytes: the top one is the category, the next one the sub-code. With
// errorId 16 and detail 0x01020000 the category is 1 and the sub-code 2, which gives
// I2cWritingError.
DacErrorIdentification IdentifyDacError(const int &errorId, const uint &detail)
{
    const uint category = detail >> 24;
    const uint subCode = (detail >> 16) & 0xFF;
    switch (errorId) {
    case 0:
        return NoDacErrorReceived;
    case HardwareErrorGroup:
        // Sub-codes count only within these two categories; a sub-code without a row falls back to
        // the unknown value of its own category, which keeps the I2C or DAC origin visible.
        if (category == 1)
            return I2cSubCodes().value(subCode, UnknownI2cError);
        if (category == 2)
            return DacSubCodes().value(subCode, UnknownDacHardwareError);
        return UnknownHardwareError;
    // A shutdown is told apart by its category alone; the sub-code is ignored here.
    case SafetyShutdownGroup:
        switch (category) {
        case 1:
            return HighVoltageAboveOffLoadVoltage;
        case 2:
            return HighVoltageSlopeTooSmall;
        case 3:
            return NoTriggerOnHighVoltageSource;
        case 4:
            return HighVoltageNotActive;
        case 5:
            return StartDuringInvalidConfiguration;
        default:
            return UnknownSafetyShutdown;
        }
    case CommunicationErrorGroup:
        // This group has no categories: a nonzero detail, whatever its bits, means that the
        // failure came during a measurement.
        return detail != 0 ? CommunicationFailedDuringMeasurement : CommunicationFailed;
    default:
        return UnknownDacError;
    }
}

// Looks the text up in the "QObject" context. Without a matching translation Qt returns the
// English source text, so a changed literal also loses its translation until the catalogue
// follows.
QString DacErrorText(const char *text)
{
    return QCoreApplication::translate("QObject", text);
}

} // namespace

// Text that is not a JSON object gives UnknownDacError, whereas an object without a numeric
// error_id reads as id 0 and so gives NoDacErrorReceived.
DacErrorIdentification ParseDacErrorInformation(const QString &text, qint64 *timestamp,
                                                uint *errorDetail, uint *errorId)
{
    const QJsonDocument document = ParseJsonDocument(text.toUtf8());
    if (!document.isObject())
        return UnknownDacError;
    const QJsonObject report = document.object();
    const int id = report.value(QStringLiteral("error_id")).toInt(0);
    // Detail codes use all 32 bits; JSON numbers above the int range must not read as 0.
    const uint detail =
        uint(qint64(report.value(QStringLiteral("error_detail")).toDouble(0)) & 0xFFFFFFFF);
    bool ok = false;
    // The timestamp is expected as a string of decimal milliseconds. A missing one, a JSON number
    // or unreadable digits end as 0, which the display text shows as the Unix epoch.
    qint64 time = report.value(QStringLiteral("timestamp")).toString().toLongLong(&ok, 10);
    if (!ok)
        time = 0;
    if (timestamp)
        *timestamp = time;
    if (errorDetail)
        *errorDetail = detail;
    if (errorId)
        *errorId = uint(id);
    return IdentifyDacError(id, detail);
}

// Pass the errorDetail that the identification was parsed from: the placeholders are filled from
// it without checking that the two match.
QString GetErrorStringForDacErrorIdentification(const DacErrorIdentification &identification,
                                                const qint64 &timestamp, const uint &errorDetail,
                                                QString *title, QString *detail)
{
    // Same byte as in IdentifyDacError, taken out again because the unknown I2C and DAC texts show
    // it.
    const uint subCode = (errorDetail >> 16) & 0xFF;
    const QString hardware = DacErrorText("Hardware error");
    const QString safety = DacErrorText("Safety shutdown");
    const QString communication = DacErrorText("Communication error");
    QString titleText;
    QString detailText;
    switch (identification) {
    case NoDacErrorReceived:
        titleText = DacErrorText("no error received");
        break;
    case I2cInitializationError:
        titleText = hardware;
        detailText = DacErrorText("I2C error: initialization");
        break;
    case I2cWritingError:
        titleText = hardware;
        detailText = DacErrorText("I2C error: writing");
        break;
    case I2cReadingError:
        titleText = hardware;
        detailText = DacErrorText("I2C error: reading");
        break;
    case UnknownI2cError:
        titleText = hardware;
        detailText = DacErrorText("Unknown I2C error: %1").arg(subCode);
        break;
    case DacInitializationError:
        titleText = hardware;
        detailText = DacErrorText("DAC error: initialization");
        break;
    case DacWritingError:
        titleText = hardware;
        detailText = DacErrorText("DAC error: writing");
        break;
    case UnknownDacHardwareError:
        titleText = hardware;
        detailText = DacErrorText("Unknown DAC error: %1").arg(subCode);
        break;
    case UnknownHardwareError:
        titleText = hardware;
        detailText = DacErrorText("Unknown error (%1)").arg(errorDetail);
        break;
    case HighVoltageAboveOffLoadVoltage:
        titleText = safety;
        // Only the low 16 bits are shown, as the upper ones hold the category and sub-code: detail
        // 0x01000064 prints 100.
        detailText = DacErrorText("High voltage is above the off-load voltage during idle or "
                                  "calibration mode (%1)!")
                         .arg(errorDetail & 0xFFFF);
        break;
    case HighVoltageSlopeTooSmall:
        titleText = safety;
        detailText = DacErrorText("High voltage slope is to small!");
        break;
    case NoTriggerOnHighVoltageSource:
        titleText = safety;
        detailText = DacErrorText("No trigger on hv source after the high voltage value was "
                                  "higher than the target voltage!");
        break;
    case HighVoltageNotActive:
        titleText = safety;
        detailText = DacErrorText("High voltage is not active!");
        break;
    case StartDuringInvalidConfiguration:
        titleText = safety;
        detailText = DacErrorText("Error start measurement during invalid configuration detected.");
        break;
    case UnknownSafetyShutdown:
        titleText = safety;
        detailText = DacErrorText("unknown error (%1)").arg(errorDetail);
        break;
    case CommunicationFailedDuringMeasurement:
        titleText = communication;
        detailText = DacErrorText("communication failed during measurement");
        break;
    case CommunicationFailed:
        titleText = communication;
        detailText = DacErrorText("communication failed");
        break;
    default:
        // UnknownDacError ends here, as does any value outside the enumeration; the whole detail
        // code is shown as a plain decimal number.
        titleText = DacErrorText("Unknown error");
        detailText = DacErrorText("%1").arg(errorDetail);
        break;
    }
    if (title)
        *title = titleText;
    if (detail)
        *detail = detailText;
    const QString time =
        QDateTime::fromMSecsSinceEpoch(timestamp).toLocalTime().toString(Qt::TextDate);
    // Of the cases above only NoDacErrorReceived sets no detail text.
    if (detailText.isEmpty())
        return QStringLiteral("[%1] %2").arg(time, titleText);
    // The three texts go into one arg call, which replaces the markers in a single pass; chained
    // calls would also replace a "%2" that occurs inside an inserted text.
    return QStringLiteral("[%1] %2: %3").arg(time, titleText, detailText);
}

} // namespace CommonDRELM::DAC::utils
