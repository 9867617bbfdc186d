/*
 * Writes one header element that describes the recording, the device and its settings, and later
 * updates the duration in it. initialize fills m_header from the hardware information and the
 * configuration, appends a copy to the entry and keeps the element's uuid. updateDuration changes
 * m_header and uses that uuid to replace the stored element with a fresh copy. Both need the
 * storage to be open, and reset has to let go of the entry before the storage closes.
 */
#include "CommonDRELM/PD/Recording/HeaderState.h"

#include <CommonDRELM/ConfigurationAttributes.h>
#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/DateTimeClock.h>
#include <CommonDRELM/Entries/Recording/PdReplayHeaderProperty.h>
#include <CommonDRELM/Hardware/Hardware.h>
#include <CommonDRELM/PD/Recording/RecordingNames.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>

#include <QDateTime>
#include <QVector>

namespace CommonDRELM::PD::Recording {

namespace {

namespace HeaderKey = Entries::Recording::PdReplayHeaderProperty;
using Entries::Recording::PdReplayHeaderV2;

const QString HeaderStateTitle = QStringLiteral("PD device replay file");
const QString HeaderStateFileType = QStringLiteral("PD device replay");

// A configuration value below the device path, converted to T; T's default when it is missing
// or does not convert.
template<typename T>
T HeaderStateRead(const ConfigurationAttributes::AppConfigPtr &appConfig,
                  const QStringList &elements)
{
    // canConvert looks at the types and not at the content: a text such as "abc" passes for
    // double, and value() then gives 0. A missing setting can therefore not be told from one that
    // holds the default.
    const QVariant value = ConfigurationAttributes::ReadValue(
        appConfig, ConfigurationAttributes::JoinPath(appConfig, elements));
    return value.canConvert<T>() ? value.value<T>() : T();
}

} // namespace

// Keeps what does not change between recordings. The comment, the storage id and the channels
// arrive with initialize.
HeaderState::HeaderState(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const QString &deviceIdentification,
    const std::shared_ptr<const Hardware::GenericHardwareInformationInterface> &hardwareInformation,
    const QString &softwareVersion)
    : PdDeviceContextVisitor(context, deviceIdentification)
    , m_hardwareInformation(hardwareInformation)
    , m_softwareVersion(softwareVersion)
{}

HeaderState::~HeaderState() = default;

// The fields are all set before the element is appended, since nothing but updateDuration writes
// to the stored element afterwards. The element's uuid has to be kept, as it is the way back to
// the element.
void HeaderState::initialize(const QString &storageId, const QString &comment,
                             const QList<Devices::Channels::ChannelInformation> &channels)
{
    m_entry =
        CreateRecordingEntry(PdReplayHeaderV2::Category(), DataEntryParserKey<PdReplayHeaderV2>(),
                             cstrHeaderEntryName, storageId, 1);
    m_header = std::make_shared<PdReplayHeaderV2>();
    // Without hardware information the device fields become empty texts, so the header still
    // carries every key.
    const auto option = [this](const Hardware::HardwareOption &which) {
        return m_hardwareInformation ? m_hardwareInformation->getHardwareOptionDetails(which)
                                     : QString();
    };
    m_header->setValue(HeaderKey::Title, HeaderStateTitle);
    m_header->setValue(HeaderKey::Author, QStringLiteral("DRELM"));
    m_header->setValue(HeaderKey::DateTime, QDateTime::currentDateTime().toString(Qt::ISODate));
    m_header->setValue(HeaderKey::Description, comment);
    m_header->setValue(HeaderKey::FileType, HeaderStateFileType);
    m_header->setValue(HeaderKey::DeviceFPGAVersion, option(Hardware::FirmwareVersion));
    m_header->setValue(HeaderKey::DeviceSoftwareVersion, option(Hardware::SoftwareVersion));
    m_header->setValue(HeaderKey::DeviceSerialNumber, option(Hardware::SerialNumber));
    m_header->setValue(HeaderKey::DeviceProductClass, option(Hardware::ProductClass));
    m_header->setValue(HeaderKey::DeviceProductName, option(Hardware::ProductName));
    m_header->setValue(HeaderKey::DeviceAvailableHighSpeedAdcChannels,
                       option(Hardware::AvailableHighSpeedAdcChannels));
    // This is the version given to the constructor, whereas DeviceSoftwareVersion above comes from
    // the hardware options.
    m_header->setValue(HeaderKey::TessaroSoftwareVersion, m_softwareVersion);
    const auto appConfig = ConfigurationAttributes::AppConfigOf(*this);
    // The module name lies outside the device's part of the configuration, so its path does not
    // start with the device context.
    m_header->setValue(HeaderKey::ModuleName,
                       HeaderStateRead<QString>(
                           appConfig, {QStringLiteral("gui"), QStringLiteral("module_name")}));
    m_header->setValue(HeaderKey::ReplayFileVersion, QStringLiteral("V1"));
    // The suffix makes the value an unsigned int, the same type that updateDuration stores later,
    // so readers meet one type throughout.
    m_header->setValue(HeaderKey::FileDuration, 0u);
    QStringList options;
    if (m_hardwareInformation) {
        // The map is held in a local variable so that both iterators of the loop belong to the
        // same object.
        const auto available = m_hardwareInformation->getAvailableHardwareOptions();
        for (auto it = available.cbegin(); it != available.cend(); ++it) {
            bool known = false;
            const QString name = Hardware::utils::ConvertHardwareOptionToString(it.key(), &known);
            // Options whose key has no known name are left out. The others become texts of the
            // form name=value; without hardware information the list stays empty.
            if (known)
                options << QStringLiteral("%1=%2").arg(name, it.value());
        }
    }
    m_header->setValue(HeaderKey::DeviceHardwareOptions, options);
    // Both calls only fill m_header and write nothing to the entry, so they have to come before
    // the append below.
    writeDeviceSettings();
    writeChannelSettings(channels);
    // The repository may serialise the value later; it gets a copy that no update changes.
    m_elementUuid = AppendRecordingElement(
        m_entry, QVariant::fromValue(std::make_shared<PdReplayHeaderV2>(*m_header)), false);
}

// Reads the settings at the moment of the call, so the header shows the device as it was when the
// recording was initialized. Later configuration changes do not reach these fields.
void HeaderState::writeDeviceSettings()
{
    if (!m_header)
        return;
    const auto appConfig = ConfigurationAttributes::AppConfigOf(*this);
    const QString device = getDeviceContext(Shared::GuiContexts::Modules);
    const QString tv = QStringLiteral("tv_channel");
    const QString calibration = QStringLiteral("calibration");
    // The two helpers put the device context in front of the given elements, so the calls below
    // list just the part of the path under the device.
    const auto text = [&](const QStringList &elements) {
        return HeaderStateRead<QString>(appConfig, QStringList{device} + elements);
    };
    const auto number = [&](const QStringList &elements) {
        return HeaderStateRead<double>(appConfig, QStringList{device} + elements);
    };
    m_header->setValue(HeaderKey::PDMinMaxGainIndex, text({QStringLiteral("min_max_gain_index")}));
    m_header->setValue(HeaderKey::PDGainLevels, text({QStringLiteral("gain_levels")}));
    m_header->setValue(HeaderKey::TVMinMaxGainIndex,
                       text({tv, QStringLiteral("min_max_gain_index")}));
    m_header->setValue(HeaderKey::TVGainLevels, text({tv, QStringLiteral("gain_levels")}));
    m_header->setValue(HeaderKey::TVAutorangeMode, text({tv, QStringLiteral("autorange_mode")}));
    // Read directly because the helpers cover text and double; the index is stored as an int, and
    // a missing one becomes 0.
    m_header->setValue(
        HeaderKey::TVAttenuatorIndex,
        HeaderStateRead<int>(appConfig, {device, tv, QStringLiteral("attenuator_index")}));
    m_header->setValue(HeaderKey::TVSynchronisationSource,
                       text({tv, QStringLiteral("synchronisation_source")}));
    m_header->setValue(HeaderKey::TVCalibrationFactor,
                       number({tv, calibration, QStringLiteral("calibration_factor")}));
    m_header->setValue(HeaderKey::TVCalibrationStatus,
                       text({tv, calibration, QStringLiteral("status")}));
    m_header->setValue(HeaderKey::TVCalibrationTarget,
                       number({tv, calibration, QStringLiteral("calibration_target")}));
}

// Collects each setting into a list of its own. The lists run in parallel: the same position in
// each of them belongs to the same channel.
void HeaderState::writeChannelSettings(const QList<Devices::Channels::ChannelInformation> &channels)
{
    if (!m_header)
        return;
    const auto appConfig = ConfigurationAttributes::AppConfigOf(*this);
    const QString device = getDeviceContext(Shared::GuiContexts::Modules);
    const QString pdCalibration = QStringLiteral("pd_calibration");
    QStringList autorange;
    QVector<bool> enabled;
    QVector<bool> filter;
    QVector<int> attenuator;
    QVector<double> trigger;
    QVector<double> factor;
    QStringList status;
    QVector<double> target;
    for (const auto &channel : channels) {
        // Invalid channels take no position, so a position is not a channel index: with the
        // channels 0 and 2 valid and one invalid between them, position 1 holds channel 2.
        if (!channel.isValid())
            continue;
        // The configuration path uses the channel's own index and not its position in the list.
        const QStringList base{device, QStringLiteral("channels"),
                               QString::number(channel.getChannelIndex())};
        // A value is added even when the setting is missing, in the form of the type's default.
        // Skipping it would shift the later channels in this list against the others.
        autorange << HeaderStateRead<QString>(appConfig, base + QStringList{"autorange_mode"});
        enabled << HeaderStateRead<bool>(appConfig, base + QStringList{"enabled"});
        filter << HeaderStateRead<bool>(appConfig, base + QStringList{"filter"});
        attenuator << HeaderStateRead<int>(appConfig, base + QStringList{"attenuator_index"});
        trigger << HeaderStateRead<double>(appConfig, base + QStringList{"trigger_level"});
        factor << HeaderStateRead<double>(appConfig,
                                          base + QStringList{pdCalibration, "calibration_factor"});
        status << HeaderStateRead<QString>(appConfig, base + QStringList{pdCalibration, "status"});
        target << HeaderStateRead<double>(appConfig,
                                          base + QStringList{pdCalibration, "calibration_target"});
    }
    m_header->setValue(HeaderKey::PDAutorangeMode, autorange);
    m_header->setValue(HeaderKey::PDChannelEnabled, enabled);
    m_header->setValue(HeaderKey::PDFilterEnabled, filter);
    m_header->setValue(HeaderKey::PDAttenuatorIndex, attenuator);
    m_header->setValue(HeaderKey::PDTriggerLevel, trigger);
    m_header->setValue(HeaderKey::PDCalibrationFactor, factor);
    m_header->setValue(HeaderKey::PDCalibrationStatus, status);
    m_header->setValue(HeaderKey::PDCalibrationTarget, target);
}

// Returns false before initialize, after reset and when the stored element cannot be found or
// changed. Otherwise the result is that of the update itself.
bool HeaderState::updateDuration(const unsigned int &seconds, const bool &final)
{
    if (!m_header || !m_entry)
        return false;
    // The duration goes into m_header first and stays there even if the element is not found, so
    // the next successful update carries the newest value set.
    m_header->setValue(HeaderKey::FileDuration, seconds);
    const auto query = m_entry->getQueryInterface();
    // Each step of the lookup may give nothing, and a null is handed down the chain to the single
    // test below.
    const auto element = query ? query->getDataElementByUuid(m_elementUuid) : nullptr;
    const auto manipulation = element ? element->getManipulationInterface() : nullptr;
    if (!manipulation)
        return false;
    // The whole header is replaced, not just the duration, which is why m_header keeps the
    // complete set of fields. A new copy is handed over so that later changes to m_header do not
    // reach a value already given away. finishRecording passes true for the last update.
    return manipulation->updateElement(
        Bramlet::AppData::parsed,
        QVariant::fromValue(std::make_shared<PdReplayHeaderV2>(*m_header)),
        GetCurrentDateTimeMSecs(), true,
        final ? Bramlet::Notification::PostUpdate : Bramlet::Notification::AnyUpdatePoint);
}

// After this updateDuration returns false until initialize runs again. The hardware information
// and the software version are kept for that next run.
void HeaderState::reset()
{
    m_entry.reset();
    m_header.reset();
    m_elementUuid.clear();
}

} // namespace CommonDRELM::PD::Recording
