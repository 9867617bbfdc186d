#include "CommonDRELM/Entries/Recording/PdReplayHeaderV1.h"

#include "CommonDRELM/Entries/Recording/PdReplayHeaderProperty.h"
#include "CommonDRELM/Entries/Recording/PdReplayHeaderV1_p.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Hardware/GenericHardwareInformation.h>

#include <QIcon>
#include <QStringList>
#include <QVector>

namespace CommonDRELM::Entries::Recording {
namespace {

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<PdReplayHeaderV1>
    PdReplayHeaderV1Registration;

} // namespace

PdReplayHeaderV1::PdReplayHeaderV1()
    : DataEntry(
          Guid(),
          {{PdReplayHeaderProperty::Title, QString(), false, QIcon(), QString()},
           {PdReplayHeaderProperty::Author, QString(), false, QIcon(), QString()},
           {PdReplayHeaderProperty::DateTime, QString(), false, QIcon(), QString()},
           {PdReplayHeaderProperty::Description, QString(), false, QIcon(), QString()},
           {PdReplayHeaderProperty::FileType, QString(), false, QIcon(), QString()},
           {PdReplayHeaderProperty::DeviceSoftwareVersion, QString(), false, QIcon(), QString()},
           {PdReplayHeaderProperty::DeviceFPGAVersion, QString(), false, QIcon(), QString()},
           {PdReplayHeaderProperty::DeviceSerialNumber, QString(), false, QIcon(), QString()},
           {PdReplayHeaderProperty::DeviceProductClass, QString(), false, QIcon(), QString()},
           {PdReplayHeaderProperty::DeviceProductName, QString(), false, QIcon(), QString()},
           {PdReplayHeaderProperty::DeviceAvailableHighSpeedAdcChannels, QString(), false, QIcon(),
            QString()},
           {PdReplayHeaderProperty::TessaroSoftwareVersion, QString(), false, QIcon(), QString()},
           {PdReplayHeaderProperty::ModuleName, QString(), false, QIcon(), QString()},
           {PdReplayHeaderProperty::PDDuration, 0, false, QIcon(), QString()},
           {PdReplayHeaderProperty::ReplayFileVersion, QString(), false, QIcon(), QString()},
           {PdReplayHeaderProperty::MinMaxGainIndex, QString(), false, QIcon(), QString()},
           {PdReplayHeaderProperty::GainLevels, QString(), false, QIcon(), QString()},
           {PdReplayHeaderProperty::AutorangeMode, QStringList(), false, QIcon(), QString()},
           {PdReplayHeaderProperty::ChannelEnabled, QVariant::fromValue(QVector<bool>()), false,
            QIcon(), QString()},
           {PdReplayHeaderProperty::FilterEnabled, QVariant::fromValue(QVector<bool>()), false,
            QIcon(), QString()},
           {PdReplayHeaderProperty::AttenuatorIndex, QVariant::fromValue(QVector<int>()), false,
            QIcon(), QString()},
           {PdReplayHeaderProperty::TriggerLevel, QVariant::fromValue(QVector<double>()), false,
            QIcon(), QString()},
           {PdReplayHeaderProperty::CalibrationFactor, QVariant::fromValue(QVector<double>()),
            false, QIcon(), QString()},
           {PdReplayHeaderProperty::CalibrationTarget, QVariant::fromValue(QVector<double>()),
            false, QIcon(), QString()},
           {PdReplayHeaderProperty::CalibrationStatus, QStringList(), false, QIcon(), QString()}})
{}

PdReplayHeaderV1::PdReplayHeaderV1(const PdReplayHeaderV1 &other) = default;

PdReplayHeaderV1 &PdReplayHeaderV1::operator=(const PdReplayHeaderV1 &other) = default;

PdReplayHeaderV1::~PdReplayHeaderV1() = default;

QString PdReplayHeaderV1::Category()
{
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

std::shared_ptr<Hardware::GenericHardwareInformation>
PdReplayHeaderDeviceIdentity(const DataEntry &header)
{
    namespace Property = PdReplayHeaderProperty;
    const auto information = std::make_shared<Hardware::GenericHardwareInformation>();
    information->setHardwareOption(Hardware::FirmwareVersion,
                                   header.get(Property::DeviceFPGAVersion).toString());
    information->setHardwareOption(Hardware::SerialNumber,
                                   header.get(Property::DeviceSerialNumber).toString());
    information->setHardwareOption(Hardware::ProductClass,
                                   header.get(Property::DeviceProductClass).toString());
    information->setHardwareOption(Hardware::ProductName,
                                   header.get(Property::DeviceProductName).toString());
    information->setHardwareOption(Hardware::SoftwareVersion,
                                   header.get(Property::DeviceSoftwareVersion).toString());
    information->setHardwareOption(
        Hardware::AvailableHighSpeedAdcChannels,
        header.get(Property::DeviceAvailableHighSpeedAdcChannels).toString());
    return information;
}

std::shared_ptr<const Hardware::GenericHardwareInformationInterface>
PdReplayHeaderV1::getGenericHardwareInformation() const
{
    const auto information = PdReplayHeaderDeviceIdentity(*this);
    information->setHardwareOption(
        Hardware::FoundHighSpeedAdcChannels,
        get(PdReplayHeaderProperty::DeviceAvailableHighSpeedAdcChannels).toString());
    return information;
}

} // namespace CommonDRELM::Entries::Recording
