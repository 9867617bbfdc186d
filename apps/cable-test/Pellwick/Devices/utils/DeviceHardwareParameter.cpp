/*
 * Watches a device's connection attribute and turns the JSON texts of four protocol messages into
 * hardware values and status attributes. A new connection path rebuilds the message bindings, and
 * texts already present then go through the same handlers as later notifications.
 * Hardware-parameter replies are filtered for repeats and failures before parsing, and isValid
 * decides whether such a reply is published and signalled. The execution-mode queries reach a
 * device through one installed lookup guarded by a mutex. Separately, the raw sample parsers split
 * 16-bit data into one or two channels and store the samples with their statistics in result
 * entries.
 */
#include "Devices/utils/DeviceHardwareParameter.h"

#include <DacUtils/ConfigurationValues.h>
#include <DacUtils/DacTables.h>
#include <DacUtils/DeletedLater.h>
#include <Devices/utils/PublishJsonObject.h>

#include <CommonDRELM/Entries/Results/Space2D/SampleInformationPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>
#include <CommonDRELM/StatisticsCalculator.h>

#include <Utilities/BindingNotificationWrapper.h>
#include <Utilities/NotificationWrapper.h>

#include <QDataStream>
#include <QJsonDocument>
#include <QMutex>
#include <QPointer>
#include <QVector>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace Devices::utils {

// The samples, statistics and sum of one channel of raw data.
struct RawSampleChannel
{
    QVector<CommonDRELM::Entries::Results::Space2D::SampleData> samples;
    CommonDRELM::MinMaxCalculator<qint16> extremes;
    // 64 bits wide, so adding up 16-bit samples cannot overflow for any length a QVector can hold.
    qint64 sum = 0;

    // Hands the channel over to the entry. The samples are moved out, so a channel can be stored
    // only once.
    void store(CommonDRELM::Entries::Results::Space2D::SampleInformationV1 &entry)
    {
        // Taken before the move below, which leaves nothing to count.
        const qint64 count = samples.size();
        namespace Names = CommonDRELM::Entries::Results::Space2D::SampleInformationPropertyNames;
        using CommonDRELM::WriteEntryProperty;
        entry.setSampleDataInternal(std::move(samples));
        entry.setValue(Names::MaximumIndex, quint64(extremes.maximumIndex()));
        entry.setValue(Names::MinimumIndex, quint64(extremes.minimumIndex()));
        entry.setValue(Names::MaximumValue, int(extremes.maximum()));
        entry.setValue(Names::MinimumValue, int(extremes.minimum()));
        entry.setValue(Names::AbsoluteMaximumIndex, quint64(extremes.absoluteMaximumIndex()));
        entry.setValue(Names::AbsoluteMinimumIndex, quint64(extremes.absoluteMinimumIndex()));
        entry.setValue(Names::AbsoluteMaximumValue, int(extremes.absoluteMaximum()));
        entry.setValue(Names::AbsoluteMinimumValue, int(extremes.absoluteMinimum()));
        // Integer division drops the fraction toward zero: a sum of -7 over 2 samples gives -3. No
        // samples give 0 instead of a division by zero.
        entry.setValue(Names::DeviceSamples::Average, qlonglong(count == 0 ? 0 : sum / count));
    }
};

namespace {

const QString HardwareParameterMessage = QStringLiteral("get_hardware_parameter");
const QString AvailableMeasureModesMessage = QStringLiteral("available_measure_modes");
const QString HardwareConfigurationMessage = QStringLiteral("get_hardware_configuration");
const QString WindowingParameterMessage = QStringLiteral("get_windowing_parameter");

// A text that is no JSON object gives the empty object. Parsed as text only: a response is
// never taken for the name of a file.
QJsonObject HardwareResponseObject(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

// The comparison is case-sensitive, and a missing or other prefix leaves the value unscaled. A
// value of 125 with "M" becomes 125000000.
double HardwareSiPrefixFactor(const QString &prefix)
{
    if (prefix == QLatin1String("M"))
        return 1e6;
    if (prefix == QLatin1String("G"))
        return 1e9;
    if (prefix == QLatin1String("k"))
        return 1e3;
    return 1.0;
}

// Guards the function object returned by InstalledHardwareParameterLookup(). That function hands
// out a bare reference and does not lock, so its callers must hold this mutex while they read or
// assign it.
QMutex HardwareParameterLookupMutex;
HardwareParameterLookup &InstalledHardwareParameterLookup()
{
    static HardwareParameterLookup lookup;
    return lookup;
}

} // namespace

DeviceHardwareParameter::DeviceHardwareParameter(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const QString &deviceIdentification)
    : QObject(), CommonDRELM::Devices::DacDeviceContextVisitor(context, deviceIdentification)
{
    const QString connectionAttribute =
        getDeviceContextPath(Shared::GuiContexts::Modules, QStringLiteral("connection"));
    m_connectionWatcher = DacUtils::MakeDeletedLater<Utilities::NotificationWrapper>(
        connectionAttribute, true, false);
    // The handler can outlive this object, so it holds a guarded pointer and does nothing once the
    // object is gone. The message handlers in onConnectionChanged do the same.
    const QPointer<DeviceHardwareParameter> self(this);
    m_connectionWatcher->connectUpdateHandler<QString>([self](const QString &connectionPath) {
        if (self)
            self->onConnectionChanged(connectionPath);
    });
    // Watching starts before the current value is read, so a change between the two steps is not
    // lost. If both deliver the same path, onConnectionChanged drops the second.
    m_connectionWatcher->setActive(true);
    onConnectionChanged(
        DacUtils::ReadConfigurationValue<QString>(getAppConfig(), connectionAttribute, QString()));
}

DeviceHardwareParameter::~DeviceHardwareParameter() = default;

// Moves all message bindings to another connection. The first call gets past the check below even
// with an empty path, because no bindings exist yet.
void DeviceHardwareParameter::onConnectionChanged(const QString &connectionPath)
{
    // The same path again (a creation reported after its update) keeps the bindings.
    if (m_messageBindings && connectionPath == m_connectionPath)
        return;
    m_connectionPath = connectionPath;
    // Forgets that a response was taken, so the first text on the new connection is parsed even if
    // it equals the last one from the old connection.
    m_hardwareParameterTaken = false;
    // The old bindings are replaced before the empty-path check, so a device without a connection
    // is left with an empty set and no longer holds those of the former path.
    m_messageBindings = DacUtils::MakeDeletedLater<Utilities::BindingNotificationWrapper>();
    if (connectionPath.isEmpty())
        return;
    const auto appConfig = getAppConfig();
    if (!appConfig)
        return;
    const auto messagePath = [&](const QString &message) {
        return appConfig->getPathFromPathElements(
            {connectionPath, QStringLiteral("protocol"), message});
    };
    const QString hardwareParameter = messagePath(HardwareParameterMessage);
    const QString measureModes = messagePath(AvailableMeasureModesMessage);
    const QString hardwareConfiguration = messagePath(HardwareConfigurationMessage);
    const QString windowingParameter = messagePath(WindowingParameterMessage);

    const QPointer<DeviceHardwareParameter> self(this);
    // Kept as named functions because each one serves twice: as the notification handler and for
    // the text already present at the end of this method.
    const std::function<void(const QString &)> onHardwareParameter = [self](const QString &text) {
        if (self)
            self->onHardwareParameterResponse(text);
    };
    const std::function<void(const QString &)> onMeasureModes = [self](const QString &text) {
        if (self)
            self->parseAvailableMeasureModes(HardwareResponseObject(text));
    };
    const std::function<void(const QString &)> onConfiguration = [self](const QString &text) {
        if (self)
            self->onConfigurationResponse(text);
    };
    m_messageBindings->addNotification<QString>(hardwareParameter, onHardwareParameter);
    m_messageBindings->addNotification<QString>(measureModes, onMeasureModes);
    m_messageBindings->addNotification<QString>(hardwareConfiguration, onConfiguration);
    // Both configuration messages share one handler, so m_configurationResponse holds the text of
    // whichever was handled last.
    m_messageBindings->addNotification<QString>(windowingParameter, onConfiguration);

    const auto current = [&](const QString &path) {
        return DacUtils::ReadConfigurationValue<QString>(appConfig, path, QString());
    };
    // Bound first and read afterwards, so a response that came before the bindings is still taken.
    // If there is none yet, the empty text is parsed as an empty object, which puts the hardware
    // values back to their defaults and makes isValid() false until the new connection answers.
    onHardwareParameter(current(hardwareParameter));
    onMeasureModes(current(measureModes));
    onConfiguration(current(hardwareConfiguration));
    onConfiguration(current(windowingParameter));
}

void DeviceHardwareParameter::onHardwareParameterResponse(const QString &text)
{
    // A response reported twice (as a creation and as an update) is one response. Replies carry
    // their time stamp, so two replies never have the same text.
    if (m_hardwareParameterTaken && text == m_hardwareParameterText)
        return;
    // A request that failed (refused while a transfer runs, timed out) says nothing of the
    // hardware: the description parsed before stays.
    const QJsonObject object = HardwareResponseObject(text);
    // A response without a status is accepted. A status that is not a string reads as empty text
    // and counts as a failure.
    const QJsonValue status = object.value(QStringLiteral("status"));
    if (!status.isUndefined() && status.toString() != QLatin1String("success"))
        return;
    // Recorded before parsing, so the same text arriving again while the parser publishes or emits
    // is already recognised as a repeat. A failed response returns above and leaves the record as
    // it was.
    m_hardwareParameterTaken = true;
    m_hardwareParameterText = text;
    parseHardwareParameter(object);
}

// Overwrites each value it parses, with a default where the key is missing. The defaults are the
// ones isValid() rejects, so an incomplete response makes the description invalid instead of
// mixing it with older values.
void DeviceHardwareParameter::parseHardwareParameter(const QJsonObject &object)
{
    const QJsonObject frequency = object.value(QStringLiteral("adc_sample_frequency")).toObject();
    m_adcSampleFrequency =
        frequency.value(QStringLiteral("value")).toDouble(1.0) *
        HardwareSiPrefixFactor(frequency.value(QStringLiteral("si_prefix")).toString());

    const QJsonObject factors = object.value(QStringLiteral("gain_value_factors")).toObject();
    QList<QPair<int, double>> indexedFactors;
    for (auto factor = factors.constBegin(); factor != factors.constEnd(); ++factor)
        indexedFactors.append({factor.key().toInt(), factor.value().toDouble(1.0)});
    // A JSON object is walked in the text order of its keys, where "10" comes before "2". Sorting
    // by number makes the list position match the gain index, which getSampleScaleFactor() relies
    // on.
    std::stable_sort(indexedFactors.begin(), indexedFactors.end(),
                     [](const auto &left, const auto &right) { return left.first < right.first; });
    m_gainFactors.clear();
    for (const auto &factor : indexedFactors)
        m_gainFactors.append(factor.second);

    // The device reports indices from -1 to 254; the low bytes are counted without wrapping,
    // so a maximum of 255 ends the list there.
    m_gainIndices.clear();
    const QJsonObject range = object.value(QStringLiteral("gain_index_range")).toObject();
    const int minimum = range.value(QStringLiteral("minimum_gain_index")).toInt(0);
    const int maximum = range.value(QStringLiteral("maximum_gain_index")).toInt(0);
    // A missing range reads as 0 to 0 and adds no index, so the description stays invalid. A range
    // of 0 to 3 gives 0, 1, 2, 3. The counter is an int because a uchar could never pass 255 and
    // the loop would not end.
    if (minimum < maximum) {
        for (int index = quint8(minimum); index <= int(quint8(maximum)); ++index)
            m_gainIndices.append(uchar(index));
    }

    m_maximumHighVoltage = object.value(QStringLiteral("maximum_high_voltage"))
                               .toObject()
                               .value(QStringLiteral("value"))
                               .toDouble(0.0);
    m_adcResolution = quint8(object.value(QStringLiteral("adc_resolution")).toInt(0));
    const QJsonObject versions = object.value(QStringLiteral("software_version")).toObject();
    m_softwareVersion = versions.value(QStringLiteral("device_software")).toString();
    m_fpgaVersion = versions.value(QStringLiteral("fpga")).toString();

    // Runs for each newly parsed response that is complete, not just the first. The status is
    // published before the signal, so directly connected slots run after the attributes were
    // handed over.
    if (isValid()) {
        publishHardwareStatus(object);
        Q_EMIT allHardwareParameterAvailable();
    }
}

// Replaces the whole list, so a response without "available_modes" empties it. Names are separated
// by semicolons, empty parts are skipped, and names that convert to 0 are left out.
void DeviceHardwareParameter::parseAvailableMeasureModes(const QJsonObject &object)
{
    m_availableModes.clear();
    const QStringList names = object.value(QStringLiteral("available_modes"))
                                  .toString()
                                  .split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &name : names) {
        const auto mode = CommonDRELM::DAC::utils::ConvertStringToDacDeviceMode(name);
        if (mode != 0)
            m_availableModes.append(mode);
    }
    // Published without asking isValid(): the modes are not part of that check and may arrive
    // before the hardware parameters.
    publishHardwareStatus(object);
}

void DeviceHardwareParameter::onConfigurationResponse(const QString &text)
{
    m_configurationResponse = text;
    publishHardwareStatus(HardwareResponseObject(text));
}

// An empty object publishes nothing, so text that is no JSON object leaves the attributes alone.
void DeviceHardwareParameter::publishHardwareStatus(const QJsonObject &object)
{
    const auto appConfig = getAppConfig();
    if (!appConfig || object.isEmpty())
        return;
    // The last path element stays a literal %1, the same placeholder that is passed on below as
    // the starting name.
    const QString pathTemplate = appConfig->getPathFromPathElements(
        {getResponseContext(Shared::GuiContexts::Modules), QStringLiteral("hardware_status"),
         QStringLiteral("%1")});
    QHash<QString, QVariant> cache;
    PublishJsonObjectToAttributes(appConfig, pathTemplate, QStringLiteral("%1"), object, cache);
}

quint8 DeviceHardwareParameter::getAdcResolution() const
{
    return m_adcResolution;
}

double DeviceHardwareParameter::getAdcSampleFrequency() const
{
    return m_adcSampleFrequency;
}

double DeviceHardwareParameter::getMaximumHighVoltage() const
{
    return m_maximumHighVoltage;
}

QList<double> DeviceHardwareParameter::getGainFactors() const
{
    return m_gainFactors;
}

QList<uchar> DeviceHardwareParameter::getGainIndices() const
{
    return m_gainIndices;
}

QList<CommonDRELM::DAC::DacDeviceMode> DeviceHardwareParameter::getAvailableModes() const
{
    return m_availableModes;
}

QString DeviceHardwareParameter::getSoftwareVersion() const
{
    return m_softwareVersion;
}

QString DeviceHardwareParameter::getFpgaVersion() const
{
    return m_fpgaVersion;
}

QString DeviceHardwareParameter::getConfigurationResponse() const
{
    return m_configurationResponse;
}

QString DeviceHardwareParameter::getDeviceType() const
{
    // The conversion to int cuts the fraction: 62.5 ends the name in 62. Before a response has
    // been parsed the number is 0.
    return QStringLiteral("Tavo%1").arg(int(m_maximumHighVoltage));
}

QString DeviceHardwareParameter::getSerialNumber() const
{
    return getDeviceIdentification();
}

// True once every value needed for scaling and identification differs from its default; 1.0 is the
// default sample frequency. The available modes and the configuration response are not required.
bool DeviceHardwareParameter::isValid() const
{
    return !getDeviceIdentification().isEmpty() && !m_gainFactors.isEmpty() &&
           !m_gainIndices.isEmpty() && !qFuzzyCompare(m_adcSampleFrequency, 1.0) &&
           std::abs(m_maximumHighVoltage) > 1e-12 && m_adcResolution > 0 &&
           !m_softwareVersion.isEmpty() && !m_fpgaVersion.isEmpty();
}

double DeviceHardwareParameter::getSampleScaleFactor(const int &gainIndex) const
{
    if (!isValid())
        return 1.0;
    // Divides by two to the power of the resolution. With 12 bits this is 3824 / 4096 =
    // 0.93359375, and a gain factor of 2 then gives a result of 0.466796875. An index outside the
    // list counts as a gain of 1.0.
    const double counts = 3824.0 / std::ldexp(1.0, m_adcResolution);
    const double gain =
        gainIndex >= 0 && gainIndex < m_gainFactors.size() ? m_gainFactors.at(gainIndex) : 1.0;
    return (1.0 / gain) * counts;
}

// Keeps the order of the reported device modes. An execution mode offered by two device modes
// appears once for each, and modes missing from the general list are left out.
DeviceHardwareParameter::ExecutionModes DeviceHardwareParameter::getAvailableExecutionModes() const
{
    const QList<CommonDRELM::DAC::DacExecutionMode> existing =
        CommonDRELM::DAC::utils::GetAvailableDacExecutionMode();
    ExecutionModes modes;
    for (const auto deviceMode : m_availableModes) {
        for (const auto executionMode : DacUtils::ExecutionModesByDeviceMode().value(deviceMode))
            if (existing.contains(executionMode))
                modes.append({deviceMode, executionMode});
    }
    return modes;
}

void SetHardwareParameterLookup(const HardwareParameterLookup &lookup)
{
    QMutexLocker locker(&HardwareParameterLookupMutex);
    InstalledHardwareParameterLookup() = lookup;
}

// Copies the lookup under the lock and calls it after unlocking, so the lookup may itself use
// these functions without a deadlock. A lookup replaced in the meantime can therefore still run to
// its end.
std::shared_ptr<DeviceHardwareParameter> GetDeviceHardwareParameter(const QString &devicePath)
{
    HardwareParameterLookup lookup;
    {
        QMutexLocker locker(&HardwareParameterLookupMutex);
        lookup = InstalledHardwareParameterLookup();
    }
    return lookup ? lookup(devicePath) : nullptr;
}

CommonDRELM::DAC::DacDeviceMode
GetCurrentDacDeviceMode(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                        const QString &deviceIdentification)
{
    const CommonDRELM::Devices::DacDeviceContextVisitor device(context, deviceIdentification);
    const auto appConfig = Utilities::GuiContextVisitor(context).getAppConfig();
    // Without a configuration the empty text is converted, which is also what a missing attribute
    // leads to below.
    if (!appConfig)
        return CommonDRELM::DAC::utils::ConvertStringToDacDeviceMode(QString());
    const QString path = appConfig->getPathFromPathElements(
        {device.getResponseContext(Shared::GuiContexts::Modules), QStringLiteral("device_status"),
         QStringLiteral("device_mode")});
    return CommonDRELM::DAC::utils::ConvertStringToDacDeviceMode(
        DacUtils::ReadConfigurationValue<QString>(appConfig, path, QString()));
}

DeviceHardwareParameter::ExecutionModes
GetAvailableExecutionModes(const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
{
    const auto hardwareParameter = GetDeviceHardwareParameter(
        Utilities::GuiContextVisitor(context).getContext(Shared::GuiContexts::Modules));
    return hardwareParameter ? hardwareParameter->getAvailableExecutionModes()
                             : DeviceHardwareParameter::ExecutionModes();
}

bool IsDacExecutionModeAvailable(const QString &devicePath,
                                 const CommonDRELM::DAC::DacExecutionMode &mode)
{
    // Answered before the device is looked up, so idle is available even when no device is found
    // or no modes were reported.
    if (mode == CommonDRELM::DAC::IdleExecution)
        return true;
    const auto hardwareParameter = GetDeviceHardwareParameter(devicePath);
    if (!hardwareParameter)
        return false;
    const auto modes = hardwareParameter->getAvailableExecutionModes();
    return std::any_of(modes.cbegin(), modes.cend(),
                       [&](const auto &pair) { return pair.second == mode; });
}

namespace {

// The samples of the first taken steps of data, of which read bytes are there.
void ParseRawSamples(const uchar *data, const int read, const int taken, const bool bigEndian,
                     const int channelCount,
                     CommonDRELM::Entries::Results::Space2D::SampleInformationV1 &first,
                     CommonDRELM::Entries::Results::Space2D::SampleInformationV1 &second)
{
    // Channels alternate within a step. With two channels a step has 4 bytes, so step 3 of the
    // second channel starts at byte 3 * 4 + 2 = 14.
    const int stepBytes = 2 * channelCount;
    // Room for two channels, so channelCount must be 1 or 2; both callers check this first.
    RawSampleChannel channels[2];
    for (int channel = 0; channel < channelCount; ++channel) {
        RawSampleChannel &target = channels[channel];
        target.samples.resize(taken);
        auto *samples = target.samples.data();
        qint64 sum = 0;
        for (int step = 0; step < taken; ++step) {
            const int offset = step * stepBytes + 2 * channel;
            qint16 sample = 0;
            // Bytes from read onward may be uninitialised, so a sample that is not completely
            // there stays 0. That 0 still counts in the statistics.
            if (offset + 2 <= read)
                sample = bigEndian ? qFromBigEndian<qint16>(data + offset)
                                   : qFromLittleEndian<qint16>(data + offset);
            target.extremes.update(sample, quint64(step));
            samples[step].value = sample;
            sum += sample;
        }
        target.sum = sum;
    }
    // With one channel the second entry is not touched. With no steps the entries used are still
    // written, with empty samples and an average of 0.
    channels[0].store(first);
    if (channelCount == 2)
        channels[1].store(second);
}

} // namespace

void ParseRawSampleData(QDataStream &stream, const int &byteCount, const int &channelCount,
                        CommonDRELM::Entries::Results::Space2D::SampleInformationV1 &first,
                        CommonDRELM::Entries::Results::Space2D::SampleInformationV1 &second)
{
    // Returns before anything is read, so the stream position and both entries stay as they were.
    if (channelCount != 1 && channelCount != 2)
        return;
    // Rounds down to whole steps: 10 bytes with two channels are 2 steps, so 8 bytes are requested
    // and 2 stay in the stream. A negative count requests nothing.
    const int steps = channelCount == 1 ? byteCount / 2 : byteCount / 4;
    const int stepBytes = 2 * channelCount;
    QByteArray bytes(qMax(steps, 0) * stepBytes, Qt::Uninitialized);
    // A read error is reported as -1 and is treated as no bytes. If only 5 of 8 bytes arrive for
    // two channels, the rounding up below gives (5 + 3) / 4 = 2 steps, the second filled with 0.
    const int read = bytes.isEmpty() ? 0 : qMax(stream.readRawData(bytes.data(), bytes.size()), 0);
    // A step begun before the stream ended is read whole; what it lacks reads as 0.
    ParseRawSamples(reinterpret_cast<const uchar *>(bytes.constData()), read,
                    (read + stepBytes - 1) / stepBytes,
                    stream.byteOrder() == QDataStream::BigEndian, channelCount, first, second);
}

void ParseRawSampleData(const QByteArray &bytes, const QDataStream::ByteOrder &order,
                        const int &channelCount,
                        CommonDRELM::Entries::Results::Space2D::SampleInformationV1 &first,
                        CommonDRELM::Entries::Results::Space2D::SampleInformationV1 &second)
{
    if (channelCount != 1 && channelCount != 2)
        return;
    // Rounds down, unlike the stream version: 7 bytes of one channel give 3 samples and the last
    // byte is ignored. Every sample is therefore completely there and none is filled with 0.
    const int taken = bytes.size() / (2 * channelCount);
    ParseRawSamples(reinterpret_cast<const uchar *>(bytes.constData()), taken * 2 * channelCount,
                    taken, order == QDataStream::BigEndian, channelCount, first, second);
}

} // namespace Devices::utils
