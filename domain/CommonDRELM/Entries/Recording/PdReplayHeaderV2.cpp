/*
 * Upgrades first-version headers, registers the conversions that let either version be read as the
 * second, and derives a full hardware information from what a header holds. Registration runs
 * during static initialisation, and its order decides which converter from the base pointers is
 * kept. The pointer converters and the entry converters all end in ConvertPdReplayHeaderV1ToV2
 * when they meet a first-version header. getGenericHardwareInformation works in layers: device
 * identity first, then the stored option texts, then derived values for what is still absent. Both
 * ways of reading a header finish by filling an empty TV synchronisation source.
 */
#include "CommonDRELM/Entries/Recording/PdReplayHeaderV2.h"

#include "CommonDRELM/Entries/Recording/PdReplayHeaderProperty.h"
#include "CommonDRELM/Entries/Recording/PdReplayHeaderV1.h"
#include "CommonDRELM/Entries/Recording/PdReplayHeaderV1_p.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Devices/Channels/ChannelInformation.h>
#include <CommonDRELM/Hardware/GenericHardwareInformation.h>
#include <CommonDRELM/Hardware/HardwareDestination.h>

#include <QStringList>
#include <QVector>

namespace CommonDRELM::Entries::Recording {

namespace Property = PdReplayHeaderProperty;

// The upgrade of a first-version header; values are copied as they are.
PdReplayHeaderV2 ConvertPdReplayHeaderV1ToV2(const PdReplayHeaderV1 &header)
{
    PdReplayHeaderV2 upgraded;
    // Passes the QVariant on without a typed read, so the stored type stays as it was even where
    // source and target keys have different names. A renamed pair must therefore agree on its
    // value type.
    const auto copy = [&](const auto &from, const auto &to) {
        upgraded.setVariant(to, header.variant(from));
    };
    // A braced list in a range-based for needs elements of one type, so a key with another value
    // type can't join this list and needs its own copy call.
    for (const auto &name : {Property::Title, Property::Author, Property::DateTime,
                             Property::Description, Property::FileType})
        copy(name, name);
    copy(Property::PDDuration, Property::FileDuration);
    for (const auto &name :
         {Property::DeviceSoftwareVersion, Property::DeviceFPGAVersion,
          Property::DeviceSerialNumber, Property::DeviceProductClass, Property::DeviceProductName})
        copy(name, name);
    // The first version has no option list. An empty one makes getGenericHardwareInformation skip
    // its parsing loop and derive housing and channel descriptions from the default coupling.
    upgraded.setValue(Property::DeviceHardwareOptions, QStringList());
    for (const auto &name :
         {Property::DeviceAvailableHighSpeedAdcChannels, Property::TessaroSoftwareVersion,
          Property::ModuleName, Property::ReplayFileVersion})
        copy(name, name);
    // From here on the settings change their key: they get the PD prefix, which sets them apart
    // from the TV settings filled in below.
    copy(Property::GainLevels, Property::PDGainLevels);
    copy(Property::MinMaxGainIndex, Property::PDMinMaxGainIndex);
    copy(Property::ChannelEnabled, Property::PDChannelEnabled);
    copy(Property::AutorangeMode, Property::PDAutorangeMode);
    copy(Property::FilterEnabled, Property::PDFilterEnabled);
    copy(Property::TriggerLevel, Property::PDTriggerLevel);
    copy(Property::AttenuatorIndex, Property::PDAttenuatorIndex);
    copy(Property::CalibrationFactor, Property::PDCalibrationFactor);
    copy(Property::CalibrationTarget, Property::PDCalibrationTarget);
    copy(Property::CalibrationStatus, Property::PDCalibrationStatus);

    // First-version recordings had a TV channel of fixed settings.
    upgraded.setValue(Property::TVGainLevels, QStringLiteral("0"));
    upgraded.setValue(Property::TVMinMaxGainIndex, QStringLiteral("0"));
    upgraded.setValue(Property::TVAutorangeMode, QStringLiteral("full"));
    upgraded.setValue(Property::TVAttenuatorIndex, 1);
    upgraded.setValue(Property::TVCalibrationFactor, 1.0);
    upgraded.setValue(Property::TVCalibrationTarget, 1.0);
    upgraded.setValue(Property::TVCalibrationStatus, QStringLiteral("calibrated"));

    // Every named channel counts, a valid destination or not.
    const int channels = upgraded.value(Property::DeviceAvailableHighSpeedAdcChannels)
                             .split(QLatin1Char(';'), Qt::SkipEmptyParts)
                             .size();
    // The register value of filter type 1.
    constexpr int DefaultDataPath = 1;
    // The three lists grow in step, so one position describes the same channel in each. The text
    // "a;;b" has two non-empty parts and gives "PD Channel 0" and "PD Channel 1", two data paths
    // of 1 and two relais values of false; an empty text gives three empty lists. The number in
    // the name is the position in the text, not the hardware source index.
    QStringList names;
    QVector<int> dataPaths;
    QVector<bool> externRelais;
    for (int index = 0; index < channels; ++index) {
        names << QStringLiteral("PD Channel %1").arg(index);
        dataPaths << DefaultDataPath;
        externRelais << false;
    }
    upgraded.setValue(Property::PDChannelName, names);
    upgraded.setValue(Property::PDChannelDataPath, dataPaths);
    upgraded.setValue(Property::PDChannelExternRelaisEnabled, externRelais);
    return upgraded;
}

namespace {

// Serves the mutable and the const base pointer alike, since both can be cast to a pointer to
// const. The result is a copy, so later changes to it don't reach the entry. A null pointer fails
// both casts, as does an entry of any other type, and both cases give a default header instead of
// an error.
template<typename Pointer> PdReplayHeaderV2 PdReplayHeaderFromEntry(const Pointer &entry)
{
    if (const auto second = std::dynamic_pointer_cast<const PdReplayHeaderV2>(entry))
        return *second;
    if (const auto first = std::dynamic_pointer_cast<const PdReplayHeaderV1>(entry))
        return ConvertPdReplayHeaderV1ToV2(*first);
    return PdReplayHeaderV2();
}

// First-version headers and entries of either version convert to the second version. The
// converters from the base pointers go in before the entry's own registration, which keeps
// them instead of its plain casts.
bool RegisterPdReplayHeaderV2()
{
    namespace Detail = DataEntryTypeRegistrationDetail;
    // Qt looks up converters by the exact pair of source and target type, so the mutable and the
    // const pointer each need their own registration.
    Detail::RegisterConverterOnce<DataEntryPtr, PdReplayHeaderV2>(
        [](const DataEntryPtr &entry) { return PdReplayHeaderFromEntry(entry); });
    Detail::RegisterConverterOnce<DataEntryConstPtr, PdReplayHeaderV2>(
        [](const DataEntryConstPtr &entry) { return PdReplayHeaderFromEntry(entry); });
    RegisterEntryType<PdReplayHeaderV2>();
    Detail::RegisterConverterOnce<PdReplayHeaderV1, PdReplayHeaderV2>(ConvertPdReplayHeaderV1ToV2);
    // Converts into a newly made header that shares nothing with the source. A null source gives a
    // pointer to a default header, so the result is never null.
    Detail::RegisterConverterOnce<PdReplayHeaderV1Ptr, PdReplayHeaderV2Ptr>(
        [](const PdReplayHeaderV1Ptr &first) {
            return PdReplayHeaderV2Ptr(std::make_shared<PdReplayHeaderV2>(
                first ? ConvertPdReplayHeaderV1ToV2(*first) : PdReplayHeaderV2()));
        });
    Detail::RegisterConverterOnce<PdReplayHeaderV1ConstPtr, PdReplayHeaderV2ConstPtr>(
        [](const PdReplayHeaderV1ConstPtr &first) {
            return PdReplayHeaderV2ConstPtr(std::make_shared<const PdReplayHeaderV2>(
                first ? ConvertPdReplayHeaderV1ToV2(*first) : PdReplayHeaderV2()));
        });
    return true;
}

// The initialiser is what runs the registration; the returned bool exists to give this variable a
// value.
[[maybe_unused]] const bool PdReplayHeaderV2Registered = RegisterPdReplayHeaderV2();

// Fills the source only when it is empty, so a stored text is kept and a second call changes
// nothing.
void ApplyDefaultSynchronisationSource(PdReplayHeaderV2 &header)
{
    if (header.value(Property::TVSynchronisationSource).isEmpty())
        header.setValue(
            Property::TVSynchronisationSource,
            Hardware::utils::SynchronisationSourceTypeToString(Hardware::ExternSynchronisation));
}

// The description of a channel without multiplexer and source configuration, or empty when
// the channel is not valid.
QString PdReplayHeaderChannelDescription(const int index, const Hardware::Coupling coupling,
                                         const Hardware::Function function,
                                         const Hardware::HardwareDestination &destination,
                                         const QString &name)
{
    const Devices::Channels::ChannelInformation channel(
        index, coupling, function, Hardware::ExternSynchronisation, destination, name);
    // The empty text is the sign for an invalid channel: the PD loop leaves such a channel out,
    // while the TV option stores the empty text as it is.
    return channel.isValid() ? channel.getChannelInformationString() : QString();
}

} // namespace

// Every property that ConvertPdReplayHeaderV1ToV2 sets is in this list, so a key removed or
// renamed here must be changed there too.
PdReplayHeaderV2::PdReplayHeaderV2()
    : DataEntry(
          Guid(), Property::Title, Property::Author, Property::DateTime, Property::Description,
          Property::FileType, Property::FileDuration, Property::DeviceSoftwareVersion,
          Property::DeviceFPGAVersion, Property::DeviceSerialNumber, Property::DeviceProductClass,
          Property::DeviceProductName, Property::DeviceHardwareOptions,
          Property::DeviceAvailableHighSpeedAdcChannels, Property::TessaroSoftwareVersion,
          Property::ModuleName, Property::ReplayFileVersion, Property::PDGainLevels,
          Property::PDMinMaxGainIndex, Property::PDChannelEnabled, Property::PDChannelName,
          Property::PDChannelDataPath, Property::PDChannelExternRelaisEnabled,
          Property::PDAutorangeMode, Property::PDFilterEnabled, Property::PDTriggerLevel,
          Property::PDAttenuatorIndex, Property::PDCalibrationFactor, Property::PDCalibrationTarget,
          Property::PDCalibrationStatus, Property::TVGainLevels, Property::TVMinMaxGainIndex,
          Property::TVAutorangeMode, Property::TVAttenuatorIndex, Property::TVSynchronisationSource,
          Property::TVCalibrationFactor, Property::TVCalibrationTarget,
          Property::TVCalibrationStatus)
{}

QString PdReplayHeaderV2::Category()
{
    return QStringLiteral("pd_replay_header");
}

QString PdReplayHeaderV2::Version()
{
    return QStringLiteral("v2");
}

QString PdReplayHeaderV2::Guid()
{
    return QStringLiteral("{0009B7EB-21F2-471E-95E7-5B1BD6AE8AFA}");
}

std::shared_ptr<const Hardware::GenericHardwareInformationInterface>
PdReplayHeaderV2::getGenericHardwareInformation() const
{
    // Read once because the text is used twice below, as the fallback for the found channels and
    // as the source of the PD channel descriptions.
    const QString channels = value(Property::DeviceAvailableHighSpeedAdcChannels);
    const auto information = PdReplayHeaderDeviceIdentity(*this);

    // Coupling and channel name describe the channels; they are no options of their own.
    Hardware::Coupling coupling = Hardware::DefaultCoupling;
    QString namePattern;
    for (const QString &text : value(Property::DeviceHardwareOptions)) {
        // Only the first equals sign separates name and value. "a=b=c" gives the name "a" and the
        // value "b=c", "a=" gives an empty value, and "a" alone has one part and is skipped.
        QStringList parts = text.split(QLatin1Char('='));
        if (parts.size() < 2)
            continue;
        const QString name = parts.takeFirst();
        // This local hides the member function value() for the rest of the loop body.
        const QString value = parts.join(QLatin1Char('='));
        const Hardware::HardwareOption option =
            Hardware::utils::ConvertStringToHardwareOption(name);
        if (option == Hardware::NoHardwareOption)
            continue;
        // An option already present is not overwritten, so the device identity set above wins over
        // a text of the same name. Coupling and channel name are plain assignments, so the last of
        // several texts wins.
        if (option == Hardware::DeviceCoupling)
            coupling = Hardware::utils::CouplingTypeFromString(value);
        else if (option == Hardware::ChannelName)
            namePattern = value;
        else if (!information->hasHardwareOption(option))
            information->setHardwareOption(option, value);
    }
    if (!information->hasHardwareOption(Hardware::FoundHighSpeedAdcChannels))
        information->setHardwareOption(Hardware::FoundHighSpeedAdcChannels, channels);
    // Must come after the loop, because the coupling is final only once all option texts are read.
    // UHF coupling gives the Pelicase housing and every other coupling the rack.
    if (!information->hasHardwareOption(Hardware::HousingType))
        information->setHardwareOption(Hardware::HousingType, Hardware::utils::HousingTypeToString(
                                                                  coupling == Hardware::UhfCoupling
                                                                      ? Hardware::PelicaseHousing
                                                                      : Hardware::RackHousing));
    // A channel configuration among the option texts is taken as it is, and nothing is built from
    // the channel list.
    if (!information->hasHardwareOption(Hardware::PdChannelConfig)) {
        QStringList descriptions;
        for (const QString &part : channels.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const auto destination =
                Hardware::HardwareDestination::ParseHardwareDestinationFromString(part);
            // Parts that don't parse to a valid destination are dropped here, although the upgrade
            // counts them when it fills its channel lists.
            if (!destination.isValid())
                continue;
            // The index comes from the destination, not from the position in the text, so dropped
            // parts don't renumber the channels that follow.
            const int index = destination.getHardwareSourceIndex();
            // The pattern "PD %1" with index 2 gives the name "PD 2". An empty pattern is passed
            // on as an empty name, since arg() on a text without a place marker makes Qt print a
            // warning.
            const QString description = PdReplayHeaderChannelDescription(
                index, coupling, Hardware::PdFunction, destination,
                namePattern.isEmpty() ? QString() : namePattern.arg(index));
            if (!description.isEmpty())
                descriptions << description;
        }
        // Set even when no channel was valid; the option then holds an empty text.
        information->setHardwareOption(Hardware::PdChannelConfig,
                                       descriptions.join(QLatin1Char(';')));
    }
    // The TV channel doesn't depend on the stored channels: it is always index 0 on the LADC
    // source, with voltage function and the default coupling, even when the PD channels use
    // another.
    if (!information->hasHardwareOption(Hardware::TvChannelConfig))
        information->setHardwareOption(Hardware::TvChannelConfig,
                                       PdReplayHeaderChannelDescription(
                                           0, Hardware::DefaultCoupling, Hardware::VoltageFunction,
                                           Hardware::HardwareDestination(Hardware::LadcSource, 0),
                                           QString()));
    return information;
}

QDataStream &operator>>(QDataStream &stream, PdReplayHeaderV2 &header)
{
    // The cast selects the operator of DataEntry. Without it this overload would call itself
    // without end.
    stream >> static_cast<DataEntry &>(header);
    ApplyDefaultSynchronisationSource(header);
    return stream;
}

// Counterpart of the stream operator for a header without raw data: nothing is read, but the
// synchronisation source gets the same default.
void ReadEmptyRawData(PdReplayHeaderV2 &header)
{
    ApplyDefaultSynchronisationSource(header);
}

} // namespace CommonDRELM::Entries::Recording
