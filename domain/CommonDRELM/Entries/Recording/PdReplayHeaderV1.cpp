/*
 * Gives first-version headers their identity and property set, and turns the device fields they
 * hold into a hardware information object. A static object registers the type during static
 * initialisation. The constructor hands the GUID and the property keys to DataEntry, which holds
 * the values, as the class has no fields of its own. PdReplayHeaderDeviceIdentity does the work
 * shared with the second version, and getGenericHardwareInformation adds the found channels to its
 * result.
 */
#include "CommonDRELM/Entries/Recording/PdReplayHeaderV1.h"

#include "CommonDRELM/Entries/Recording/PdReplayHeaderProperty.h"
#include "CommonDRELM/Entries/Recording/PdReplayHeaderV1_p.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Hardware/GenericHardwareInformation.h>

#include <QStringList>
#include <QVector>

namespace CommonDRELM::Entries::Recording {

namespace Property = PdReplayHeaderProperty;

namespace {

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<PdReplayHeaderV1>
    PdReplayHeaderV1Registration;

} // namespace

// ConvertPdReplayHeaderV1ToV2 reads its source values through keys of this list, so a key dropped
// here leaves the upgrade without that value. The channel settings need no PD prefix because this
// version has no TV properties.
PdReplayHeaderV1::PdReplayHeaderV1()
    : DataEntry(Guid(), Property::Title.withoutCaption(), Property::Author.withoutCaption(),
                Property::DateTime.withoutCaption(), Property::Description.withoutCaption(),
                Property::FileType, Property::DeviceSoftwareVersion.withoutCaption(),
                Property::DeviceFPGAVersion.withoutCaption(),
                Property::DeviceSerialNumber.withoutCaption(),
                Property::DeviceProductClass.withoutCaption(),
                Property::DeviceProductName.withoutCaption(),
                Property::DeviceAvailableHighSpeedAdcChannels,
                Property::TessaroSoftwareVersion.withoutCaption(), Property::ModuleName,
                Property::PDDuration, Property::ReplayFileVersion, Property::MinMaxGainIndex,
                Property::GainLevels, Property::AutorangeMode, Property::ChannelEnabled,
                Property::FilterEnabled, Property::AttenuatorIndex, Property::TriggerLevel,
                Property::CalibrationFactor, Property::CalibrationTarget,
                Property::CalibrationStatus)
{}

QString PdReplayHeaderV1::Category()
{
    // The second version returns the same category, so version and GUID are what tell the two
    // headers apart.
    return QStringLiteral("pd_replay_header");
}

QString PdReplayHeaderV1::Version()
{
    return QStringLiteral("v1");
}

QString PdReplayHeaderV1::Guid()
{
    return QStringLiteral("{C1F60620-5FBA-11E7-A393-A42548BFCB33}");
}

// Takes the DataEntry base so that both versions can pass themselves, and reads keys that both
// constructors list. FoundHighSpeedAdcChannels stays unset here because the second version first
// looks for it in its option list.
std::shared_ptr<Hardware::GenericHardwareInformation>
PdReplayHeaderDeviceIdentity(const DataEntry &header)
{
    const auto information = std::make_shared<Hardware::GenericHardwareInformation>();
    information->setHardwareOption(Hardware::FirmwareVersion,
                                   header.value(Property::DeviceFPGAVersion));
    information->setHardwareOption(Hardware::SerialNumber,
                                   header.value(Property::DeviceSerialNumber));
    information->setHardwareOption(Hardware::ProductClass,
                                   header.value(Property::DeviceProductClass));
    information->setHardwareOption(Hardware::ProductName,
                                   header.value(Property::DeviceProductName));
    information->setHardwareOption(Hardware::SoftwareVersion,
                                   header.value(Property::DeviceSoftwareVersion));
    information->setHardwareOption(Hardware::AvailableHighSpeedAdcChannels,
                                   header.value(Property::DeviceAvailableHighSpeedAdcChannels));
    return information;
}

std::shared_ptr<const Hardware::GenericHardwareInformationInterface>
PdReplayHeaderV1::getGenericHardwareInformation() const
{
    const auto information = PdReplayHeaderDeviceIdentity(*this);
    // No property of this version records the found channels separately, so the available channels
    // serve for both options.
    information->setHardwareOption(Hardware::FoundHighSpeedAdcChannels,
                                   value(Property::DeviceAvailableHighSpeedAdcChannels));
    return information;
}

} // namespace CommonDRELM::Entries::Recording
