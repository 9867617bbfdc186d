/*
 * Supplies inductance, VLF cut-off time, picture and maximum voltage for DAC test sets. One
 * process-wide mapping holds the fixed series table and two maps keyed by serial number; a mutex
 * guards the maps, which are filled from the calibration file and, for inductances, by what test
 * sets report. The find methods do not load the file, so the free functions call
 * checkAndTryLoadingDacDeviceCalibrations() before they look up a calibration. For a shot, the
 * inductance is sought in the shot, then by serial number, then by series, then as a constant.
 */
#include "DacDeviceHardwareMapping.h"

#include <CommonDRELM/ConfigurationAttributes.h>
#include <CommonDRELM/DAC/ShotDataExtraction.h>
#include <CommonDRELM/DataEntryProperty.h>
#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>
#include <CommonDRELM/Entries/Device/DevicePropertyNames.h>
#include <CommonDRELM/Entries/Test/ShotPropertyNames.h>

#include <Shared/Conversion/UnitConversion/SiPrefix.h>
#include <Shared/Logging/Log.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QStringList>

namespace {

// The last resort when neither shot, calibration nor series gives an inductance; in henry, as the
// operator's warning prints it.
constexpr double DefaultDeviceInductance = 0.99;
constexpr double DefaultVlfCutOffTime = 100.0;

} // namespace

// The series table is copied once and stays const, which is why findSeries() can read it without
// the mutex.
DacDeviceHardwareMapping::DacDeviceHardwareMapping(const QString &calibrationFile)
    : m_calibrationFile(calibrationFile), m_series(DacDeviceSeriesTable())
{}

DacDeviceHardwareMapping &DacDeviceHardwareMapping::Instance()
{
    // Built on the first call, in a way the language makes safe for concurrent callers, and then
    // shared by the whole process.
    static DacDeviceHardwareMapping mapping(DefaultCalibrationFile());
    return mapping;
}

QString DacDeviceHardwareMapping::DefaultCalibrationFile()
{
    return QStringLiteral(":/DeviceUpdates/Files/DacDeviceCalibrations.csv");
}

bool DacDeviceHardwareMapping::checkAndTryLoadingDacDeviceCalibrations()
{
    // The lock is held for the whole read, so a second thread waits and then finds the flag set.
    // The mutex is not recursive: calling the setter or a find method from in here would deadlock.
    const QMutexLocker locker(&m_mutex);
    if (m_calibrationsLoaded)
        return true;
    MODULE_LOG().debug() << "DacDeviceHardwareMapping::checkAndTryLoadingDacDeviceCalibrations() "
                            "file="
                         << m_calibrationFile;
    QFile file(m_calibrationFile);
    if (!file.open(QIODevice::ReadOnly)) {
        MODULE_LOG().debug() << "DacDeviceHardwareMapping::checkAndTryLoadingDacDeviceCalibrations"
                                "() failed to open"
                             << " the calibration file due to error=" << file.errorString();
        return false;
    }
    // Inductances that test sets reported before the file was read stay theirs.
    const QMap<QString, double> reported = m_inductances;
    while (!file.atEnd()) {
        // A line "123;1.02;95.5" fills both maps. "123;;95.5" fills only the cut-off time, since
        // an empty field does not convert to a number, and a heading without numbers adds nothing.
        // If a key occurs twice, the later valid value replaces the earlier one.
        const QStringList fields = QString::fromUtf8(file.readLine()).split(QLatin1Char(';'));
        if (fields.size() < 2)
            continue;
        // The key as written: a serial number the file lists in another form is not found.
        const QString &key = fields.at(0);
        bool ok = false;
        // Trimming removes the line break that stays on the last field. The conversion expects a
        // decimal point, so "1,02" is not taken.
        const double inductance = fields.at(1).trimmed().toDouble(&ok);
        if (ok)
            m_inductances.insert(key, inductance);
        if (fields.size() < 3)
            continue;
        const double cutOffTime = fields.at(2).trimmed().toDouble(&ok);
        if (ok)
            m_vlfCutOffTimes.insert(key, cutOffTime);
    }
    // The loop may have replaced these values, so they are written back last: with 1.05 reported
    // and 0.99 in the file, 1.05 remains.
    for (auto inductance = reported.cbegin(); inductance != reported.cend(); ++inductance)
        m_inductances.insert(inductance.key(), inductance.value());
    MODULE_LOG().debug() << "DacDeviceHardwareMapping::checkAndTryLoadingDacDeviceCalibrations() "
                            "loaded "
                         << m_inductances.size() << " inductance calibrations and "
                         << m_vlfCutOffTimes.size() << " vlf cut off times";
    // Set only after the maps are complete; from then on the file is not read again.
    m_calibrationsLoaded = true;
    return true;
}

bool DacDeviceHardwareMapping::setDacDeviceInductanceCalibrationForSerial(
    const QString &serialNumber, const double &inductance)
{
    if (serialNumber.isEmpty())
        return false;
    const QMutexLocker locker(&m_mutex);
    // The key must be normalised as in findCalibration(), or the stored value would not be found
    // again.
    const QString key = CommonDRELM::DAC::utils::CheckAndFixDacSerialNumberFormat(serialNumber);
    // An existing value only causes a warning; the new one replaces it below.
    if (m_inductances.contains(key))
        MODULE_LOG().warning()
            << "DacDeviceHardwareMapping::setDacDeviceInductanceCalibrationForSerial() overwriting "
            << " inductance=" << inductance << " for serial=" << key;
    MODULE_LOG().debug()
        << "DacDeviceHardwareMapping::setDacDeviceInductanceCalibrationForSerial() setting "
        << " inductance=" << inductance << " for serial=" << key;
    m_inductances.insert(key, inductance);
    return true;
}

bool DacDeviceHardwareMapping::findInductanceForSerial(const QString &serialNumber,
                                                       double &inductance) const
{
    return findCalibration(m_inductances, serialNumber, inductance);
}

bool DacDeviceHardwareMapping::findVlfCutOffTimeForSerial(const QString &serialNumber,
                                                          double &cutOffTime) const
{
    return findCalibration(m_vlfCutOffTimes, serialNumber, cutOffTime);
}

// On a miss the value is left untouched, so callers can preset a default. The map arrives as a
// reference to a member and its contents are read only once the lock is held.
bool DacDeviceHardwareMapping::findCalibration(const QMap<QString, double> &calibrations,
                                               const QString &serialNumber, double &value) const
{
    const QMutexLocker locker(&m_mutex);
    const auto found = calibrations.constFind(
        CommonDRELM::DAC::utils::CheckAndFixDacSerialNumberFormat(serialNumber));
    if (found == calibrations.cend())
        return false;
    value = *found;
    return true;
}

DacDeviceSeriesEntry DacDeviceHardwareMapping::findSeries(const double &maximumHighVoltage) const
{
    // The first match wins: 30 gives the first series and 30.5 the second, while 0 or 301 gives an
    // entry with found false.
    for (const DacDeviceSeriesEntry &series : m_series)
        if (series.contains(maximumHighVoltage))
            return series;
    return DacDeviceSeriesEntry();
}

namespace CommonDRELM::DAC::utils {

namespace {

// The inductance of the shot's test set and whether it is the test set's own (reported, or
// calibrated for its serial number) rather than a default.
double ShotDeviceInductance(const Entries::Test::ShotV1 &shot, bool &own)
{
    const Entries::Device::DacDeviceV1 device = shot.device();
    const double reported = device.inductance();
    // Zero or a negative value counts as not reported and leads on to the calibration and the
    // series.
    own = reported > 0.0;
    if (own) {
        MODULE_LOG().debug() << "ExtractDeviceInductanceForSerial() using inductance=" << reported
                             << " from shot for serial=" << device.serialNumber();
        return reported;
    }
    DataEntryProperty deviceType;
    if (!shot.findNestedProperty({Entries::Test::ShotPropertyNames::Device.name(),
                                  Entries::Device::DevicePropertyNames::DeviceType.name()},
                                 deviceType))
        return DefaultDeviceInductance;
    // Only the digits of the type count, read as kV: a type text "X60" gives 60 and so the series
    // with 1.48. Without digits the number is 0, which lies in no series, and the constant default
    // is used.
    QString digits = deviceType.getValue().toString();
    digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    auto &mapping = DacDeviceHardwareMapping::Instance();
    const DacDeviceSeriesEntry series = mapping.findSeries(digits.toInt());
    // A calibrated inductance of the serial number wins over the series default.
    const double inductance = ExtractDeviceInductanceForSerial(
        device.serialNumber(), series.found ? series.inductance : DefaultDeviceInductance);
    double calibrated = 0.0;
    // The call above returns a number without telling a calibration from the default, so the
    // lookup is repeated just for its found flag. It relies on that call having tried to load the
    // file.
    own = mapping.findInductanceForSerial(device.serialNumber(), calibrated);
    return inductance;
}

} // namespace

bool SetDeviceInductanceForSerial(const QString &serialNumber, const double &inductance)
{
    // Loading first lets the reported value replace the file's entry. If the load fails, the value
    // is stored all the same, and a later load puts it back over the file's.
    auto &mapping = DacDeviceHardwareMapping::Instance();
    // What the test set reports is its inductance, with or without a calibration file.
    mapping.checkAndTryLoadingDacDeviceCalibrations();
    return mapping.setDacDeviceInductanceCalibrationForSerial(serialNumber, inductance);
}

double ExtractDeviceInductanceForSerial(const QString &serialNumber,
                                        const double &defaultInductance)
{
    auto &mapping = DacDeviceHardwareMapping::Instance();
    double inductance = defaultInductance;
    // The result is ignored on purpose: without the file, inductances reported at run time can
    // still be found.
    mapping.checkAndTryLoadingDacDeviceCalibrations();
    if (!mapping.findInductanceForSerial(serialNumber, inductance))
        return defaultInductance;
    MODULE_LOG().debug() << "ExtractDeviceInductanceForSerial() using cached inductance="
                         << inductance << " for serial=" << serialNumber;
    return inductance;
}

double ExtractDeviceInductanceFromShot(const Entries::Test::ShotV1 &shot)
{
    bool own = false;
    return ShotDeviceInductance(shot, own);
}

bool HasDeviceOwnInductance(const Entries::Test::ShotV1 &shot)
{
    bool own = false;
    ShotDeviceInductance(shot, own);
    return own;
}

QString DefaultInductanceWarning(const Entries::Test::ShotV1 &shot)
{
    bool own = false;
    const double inductance = ShotDeviceInductance(shot, own);
    if (own)
        return QString();
    // Both texts go into one arg() call, so a "%2" inside the serial number would not be taken for
    // a placeholder.
    return QCoreApplication::translate("CommonDRELM::DAC::utils",
                                       "The inductance of test set %1 is not known: the "
                                       "capacitance is computed with the default of %2 H.")
        .arg(shot.device().serialNumber(), QString::number(inductance));
}

double ExtractDeviceVlfCutOffTimeFromShot(const Entries::Test::ShotV1 &shot)
{
    DataEntryProperty deviceType;
    // Unlike inductances, cut-off times come only from the file, so a failed load settles for the
    // default without a lookup.
    auto &mapping = DacDeviceHardwareMapping::Instance();
    if (!shot.findNestedProperty({Entries::Test::ShotPropertyNames::Device.name(),
                                  Entries::Device::DevicePropertyNames::DeviceType.name()},
                                 deviceType) ||
        !mapping.checkAndTryLoadingDacDeviceCalibrations())
        return DefaultVlfCutOffTime;
    const QString serialNumber = shot.device().serialNumber();
    double cutOffTime = DefaultVlfCutOffTime;
    if (!mapping.findVlfCutOffTimeForSerial(serialNumber, cutOffTime))
        return DefaultVlfCutOffTime;
    MODULE_LOG().debug() << "ExtractDeviceVlfCutOffTimeFromShot() using custom vlf cut off time="
                         << cutOffTime << " for device=" << serialNumber;
    return cutOffTime;
}

QString GetDacDeviceImageForMaximumHighVoltage(const double &maximumHighVoltage)
{
    const auto &mapping = DacDeviceHardwareMapping::Instance();
    const DacDeviceSeriesEntry series = mapping.findSeries(maximumHighVoltage);
    // The picture is copied into the return value before the temporary table is destroyed; the
    // table must keep at least one row for this fallback.
    return series.found ? series.picture : DacDeviceSeriesTable().constFirst().picture;
}

double GetDacDeviceMaximumVoltage(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                  const QString &serialNumber)
{
    namespace UnitConversion = Shared::Conversion::UnitConversion;
    const Devices::DacDeviceContextVisitor visitor(context, serialNumber);
    const auto appConfig = ConfigurationAttributes::AppConfigOf(visitor);
    const auto responseContext = visitor.getResponseContext();
    // The last path segment stays open as "%1", so that the value and its prefix are read from
    // sibling attributes. Without a response context the path begins at "hardware_status".
    const QString pattern = ConfigurationAttributes::JoinPath(
        appConfig,
        (responseContext ? responseContext->getGuiContextByType(Shared::GuiContexts::Modules)
                         : QStringList()) +
            QStringList{QStringLiteral("hardware_status"), QStringLiteral("maximum_high_voltage"),
                        QStringLiteral("%1")});
    bool ok = false;
    double value =
        ConfigurationAttributes::ReadValue(appConfig, pattern.arg(QStringLiteral("value")))
            .toDouble(&ok);
    // A missing or unreadable number becomes -1, which no real maximum voltage can be, so callers
    // can tell it apart.
    if (!ok)
        value = -1.0;
    const QString kilo = UnitConversion::ConvertSiPrefixToString(UnitConversion::Kilo);
    const QString prefixText = ConfigurationAttributes::ReadText(
        appConfig, pattern.arg(QStringLiteral("si_prefix")), kilo);
    const UnitConversion::SiPrefix prefix =
        UnitConversion::ParseStringToSiPrefix(prefixText, UnitConversion::Kilo, nullptr);
    // A missing prefix counts as kilo, so 60 stays 60; a value of 60000 with no scaling prefix
    // becomes 60.
    return UnitConversion::ConvertValueToTargetPrefix(value, prefix, UnitConversion::Kilo);
}

} // namespace CommonDRELM::DAC::utils
