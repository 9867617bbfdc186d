#include "CommonDRELM/Entries/Recording/PdReplayHeaderV2.h"

#include "CommonDRELM/Entries/Recording/PdReplayHeaderProperty.h"
#include "CommonDRELM/Entries/Recording/PdReplayHeaderV1.h"
#include "CommonDRELM/Entries/Recording/PdReplayHeaderV1_p.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Devices/Channels/ChannelInformation.h>
#include <CommonDRELM/Hardware/GenericHardwareInformation.h>
#include <CommonDRELM/Hardware/HardwareDestination.h>

#include <QIcon>
#include <QObject>
#include <QStringList>
#include <QVector>

namespace CommonDRELM::Entries::Recording {

namespace Property = PdReplayHeaderProperty;

// The upgrade of a first-version header; values are copied as they are.
PdReplayHeaderV2 ConvertPdReplayHeaderV1ToV2(const PdReplayHeaderV1 &header)
{
    PdReplayHeaderV2 upgraded;
    const auto copy = [&](const QString &from, const QString &to) {
        upgraded.set(to, header.get(from));
    };
    for (const QString &name : {Property::Title, Property::Author, Property::DateTime,
                                Property::Description, Property::FileType})
        copy(name, name);
    copy(Property::PDDuration, Property::FileDuration);
    for (const QString &name :
         {Property::DeviceSoftwareVersion, Property::DeviceFPGAVersion,
          Property::DeviceSerialNumber, Property::DeviceProductClass, Property::DeviceProductName})
        copy(name, name);
    upgraded.set(Property::DeviceHardwareOptions, QStringList());
    for (const QString &name :
         {Property::DeviceAvailableHighSpeedAdcChannels, Property::TessaroSoftwareVersion,
          Property::ModuleName, Property::ReplayFileVersion})
        copy(name, name);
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
    upgraded.set(Property::TVGainLevels, QStringLiteral("0"));
    upgraded.set(Property::TVMinMaxGainIndex, QStringLiteral("0"));
    upgraded.set(Property::TVAutorangeMode, QStringLiteral("full"));
    upgraded.set(Property::TVAttenuatorIndex, 1);
    upgraded.set(Property::TVCalibrationFactor, 1.0);
    upgraded.set(Property::TVCalibrationTarget, 1.0);
    upgraded.set(Property::TVCalibrationStatus, QStringLiteral("calibrated"));

    // Every named channel counts, a valid destination or not.
    const int channels = upgraded.get(Property::DeviceAvailableHighSpeedAdcChannels)
                             .toString()
                             .split(QLatin1Char(';'), Qt::SkipEmptyParts)
                             .size();
    // The register value of filter type 1.
    constexpr int DefaultDataPath = 1;
    QStringList names;
    QVector<int> dataPaths;
    QVector<bool> externRelais;
    for (int index = 0; index < channels; ++index) {
        names << QStringLiteral("PD Channel %1").arg(index);
        dataPaths << DefaultDataPath;
        externRelais << false;
    }
    upgraded.set(Property::PDChannelName, names);
    upgraded.set(Property::PDChannelDataPath, QVariant::fromValue(dataPaths));
    upgraded.set(Property::PDChannelExternRelaisEnabled, QVariant::fromValue(externRelais));
    return upgraded;
}

namespace {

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
    Detail::RegisterConverterOnce<DataEntryPtr, PdReplayHeaderV2>(
        [](const DataEntryPtr &entry) { return PdReplayHeaderFromEntry(entry); });
    Detail::RegisterConverterOnce<DataEntryConstPtr, PdReplayHeaderV2>(
        [](const DataEntryConstPtr &entry) { return PdReplayHeaderFromEntry(entry); });
    RegisterDataEntryType<PdReplayHeaderV2>();
    Detail::RegisterConverterOnce<PdReplayHeaderV1, PdReplayHeaderV2>(ConvertPdReplayHeaderV1ToV2);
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

[[maybe_unused]] const bool PdReplayHeaderV2Registered = RegisterPdReplayHeaderV2();

void ApplyDefaultSynchronisationSource(PdReplayHeaderV2 &header)
{
    if (header.get(Property::TVSynchronisationSource).toString().isEmpty())
        header.set(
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
    return channel.isValid() ? channel.getChannelInformationString() : QString();
}

} // namespace

PdReplayHeaderV2::PdReplayHeaderV2()
    : DataEntry(
          Guid(),
          {{PdReplayHeaderProperty::Title, QString(), false, QIcon(), QString()},
           {PdReplayHeaderProperty::Author, QString(), false, QIcon(), QString()},
           {PdReplayHeaderProperty::DateTime, QString(), false, QIcon(), QString()},
           {PdReplayHeaderProperty::Description, QString(), false, QIcon(), QString()},
           {PdReplayHeaderProperty::FileType, QString(), false, QIcon(), QString()},
           {PdReplayHeaderProperty::FileDuration, 0, false, QIcon(), QString()},
           {PdReplayHeaderProperty::DeviceSoftwareVersion, QString(), false, QIcon(), QString()},
           {PdReplayHeaderProperty::DeviceFPGAVersion, QString(), false, QIcon(), QString()},
           {PdReplayHeaderProperty::DeviceSerialNumber, QString(), false, QIcon(), QString()},
           {PdReplayHeaderProperty::DeviceProductClass, QString(), false, QIcon(), QString()},
           {PdReplayHeaderProperty::DeviceProductName, QString(), false, QIcon(), QString()},
           {PdReplayHeaderProperty::DeviceHardwareOptions, QStringList(), false, QIcon(),
            QString()},
           {PdReplayHeaderProperty::DeviceAvailableHighSpeedAdcChannels, QString(), false, QIcon(),
            QString()},
           {PdReplayHeaderProperty::TessaroSoftwareVersion, QString(), false, QIcon(), QString()},
           {PdReplayHeaderProperty::ModuleName, QString(), false, QIcon(), QString()},
           {PdReplayHeaderProperty::ReplayFileVersion, QString(), false, QIcon(), QString()},
           {PdReplayHeaderProperty::PDGainLevels, QString(), false, QIcon(), QString()},
           {PdReplayHeaderProperty::PDMinMaxGainIndex, QString(), false, QIcon(), QString()},
           {PdReplayHeaderProperty::PDChannelEnabled, QVariant::fromValue(QVector<bool>()), false,
            QIcon(), QString()},
           {PdReplayHeaderProperty::PDChannelName, QStringList(), false, QIcon(), QString()},
           {PdReplayHeaderProperty::PDChannelDataPath, QVariant::fromValue(QVector<int>()), false,
            QIcon(), QString()},
           {PdReplayHeaderProperty::PDChannelExternRelaisEnabled,
            QVariant::fromValue(QVector<bool>()), false, QIcon(), QString()},
           {PdReplayHeaderProperty::PDAutorangeMode, QStringList(), false, QIcon(), QString()},
           {PdReplayHeaderProperty::PDFilterEnabled, QVariant::fromValue(QVector<bool>()), false,
            QIcon(), QString()},
           {PdReplayHeaderProperty::PDTriggerLevel, QVariant::fromValue(QVector<double>()), false,
            QIcon(), QString()},
           {PdReplayHeaderProperty::PDAttenuatorIndex, QVariant::fromValue(QVector<int>()), false,
            QIcon(), QString()},
           {PdReplayHeaderProperty::PDCalibrationFactor, QVariant::fromValue(QVector<double>()),
            false, QIcon(), QString()},
           {PdReplayHeaderProperty::PDCalibrationTarget, QVariant::fromValue(QVector<double>()),
            false, QIcon(), QString()},
           {PdReplayHeaderProperty::PDCalibrationStatus, QStringList(), false, QIcon(), QString()},
           {PdReplayHeaderProperty::TVGainLevels, QString(), false, QIcon(), QString()},
           {PdReplayHeaderProperty::TVMinMaxGainIndex, QString(), false, QIcon(), QString()},
           {PdReplayHeaderProperty::TVAutorangeMode, QString(), false, QIcon(), QString()},
           {PdReplayHeaderProperty::TVAttenuatorIndex, 0, false, QIcon(), QString()},
           {PdReplayHeaderProperty::TVSynchronisationSource, QString(), false, QIcon(), QString()},
           {PdReplayHeaderProperty::TVCalibrationFactor, 0.0, false, QIcon(), QString()},
           {PdReplayHeaderProperty::TVCalibrationTarget, 0.0, false, QIcon(), QString()},
           {PdReplayHeaderProperty::TVCalibrationStatus, QString(), false, QIcon(), QString()}})
{
    customize(Property::Title, QIcon(), [] { return QObject::tr("Title"); });
    customize(Property::Author, QIcon(), [] { return QObject::tr("Author"); });
    customize(Property::DateTime, QIcon(), [] { return QObject::tr("Recording date"); });
    customize(Property::Description, QIcon(), [] { return QObject::tr("Description"); });
    customize(Property::DeviceSoftwareVersion, QIcon(), [] { return QObject::tr("SW Version"); });
    customize(Property::DeviceFPGAVersion, QIcon(), [] { return QObject::tr("FPGA Version"); });
    customize(Property::TessaroSoftwareVersion, QIcon(),
              [] { return QObject::tr("Recording SW version"); });
    customize(Property::DeviceSerialNumber, QIcon(), [] { return QObject::tr("Serial number"); });
    customize(Property::DeviceProductClass, QIcon(), [] { return QObject::tr("Product class"); });
    customize(Property::DeviceProductName, QIcon(), [] { return QObject::tr("Product name"); });
}

PdReplayHeaderV2::PdReplayHeaderV2(const PdReplayHeaderV2 &other) = default;

PdReplayHeaderV2 &PdReplayHeaderV2::operator=(const PdReplayHeaderV2 &other) = default;

PdReplayHeaderV2::~PdReplayHeaderV2() = default;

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
    const QString channels = get(Property::DeviceAvailableHighSpeedAdcChannels).toString();
    const auto information = PdReplayHeaderDeviceIdentity(*this);

    // Coupling and channel name describe the channels; they are no options of their own.
    Hardware::Coupling coupling = Hardware::DefaultCoupling;
    QString namePattern;
    for (const QString &text : get(Property::DeviceHardwareOptions).toStringList()) {
        QStringList parts = text.split(QLatin1Char('='));
        if (parts.size() < 2)
            continue;
        const QString name = parts.takeFirst();
        const QString value = parts.join(QLatin1Char('='));
        const Hardware::HardwareOption option =
            Hardware::utils::ConvertStringToHardwareOption(name);
        if (option == Hardware::NoHardwareOption)
            continue;
        if (option == Hardware::DeviceCoupling)
            coupling = Hardware::utils::CouplingTypeFromString(value);
        else if (option == Hardware::ChannelName)
            namePattern = value;
        else if (!information->hasHardwareOption(option))
            information->setHardwareOption(option, value);
    }
    if (!information->hasHardwareOption(Hardware::FoundHighSpeedAdcChannels))
        information->setHardwareOption(Hardware::FoundHighSpeedAdcChannels, channels);
    if (!information->hasHardwareOption(Hardware::HousingType))
        information->setHardwareOption(Hardware::HousingType, Hardware::utils::HousingTypeToString(
                                                                  coupling == Hardware::UhfCoupling
                                                                      ? Hardware::PelicaseHousing
                                                                      : Hardware::RackHousing));
    if (!information->hasHardwareOption(Hardware::PdChannelConfig)) {
        QStringList descriptions;
        for (const QString &part : channels.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const auto destination =
                Hardware::HardwareDestination::ParseHardwareDestinationFromString(part);
            if (!destination.isValid())
                continue;
            const int index = destination.getHardwareSourceIndex();
            const QString description = PdReplayHeaderChannelDescription(
                index, coupling, Hardware::PdFunction, destination,
                namePattern.isEmpty() ? QString() : namePattern.arg(index));
            if (!description.isEmpty())
                descriptions << description;
        }
        information->setHardwareOption(Hardware::PdChannelConfig,
                                       descriptions.join(QLatin1Char(';')));
    }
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
    stream >> static_cast<DataEntry &>(header);
    ApplyDefaultSynchronisationSource(header);
    return stream;
}

void ReadEmptyRawData(PdReplayHeaderV2 &header)
{
    ApplyDefaultSynchronisationSource(header);
}

} // namespace CommonDRELM::Entries::Recording
