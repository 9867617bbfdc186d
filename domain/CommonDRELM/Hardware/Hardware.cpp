#include "Hardware.h"

#include <CommonDRELM/Hardware/NameTable_p.h>

#include <CommonDRELM/Devices/Channels/ChannelInformation.h>

#include <Shared/GuiContexts/ReaderInterface.h>

#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

namespace CommonDRELM::Hardware::utils {

namespace {

const HardwareNameTable<Function> &FunctionNames()
{
    static const HardwareNameTable<Function> table{{GatingFunction, QStringLiteral("gating")},
                                                   {InputFunction, QStringLiteral("input")},
                                                   {PdFunction, QStringLiteral("pd")},
                                                   {VoltageFunction, QStringLiteral("voltage")}};
    return table;
}

const HardwareNameTable<Coupling> &CouplingNames()
{
    static const HardwareNameTable<Coupling> table{{DefaultCoupling, QStringLiteral("default")},
                                                   {UhfCoupling, QStringLiteral("uhf")}};
    return table;
}

const HardwareNameTable<SynchronisationSource> &SynchronisationSourceNames()
{
    static const HardwareNameTable<SynchronisationSource> table{
        {InternSynchronisation, QStringLiteral("intern")},
        {ExternSynchronisation, QStringLiteral("extern")}};
    return table;
}

const HardwareNameTable<Source> &SourceNames()
{
    static const HardwareNameTable<Source> table{{HadcSource, QStringLiteral("HADC")},
                                                 {LadcSource, QStringLiteral("LADC")},
                                                 {GpioSource, QStringLiteral("GPIO")},
                                                 {HmuxSource, QStringLiteral("HMUX")}};
    return table;
}

const HardwareNameTable<Housing> &HousingNames()
{
    static const HardwareNameTable<Housing> table{
        {RackHousing, QStringLiteral("rack")},
        {PelicaseHousing, QStringLiteral("pelicase")},
        {MonitoringHousing, QStringLiteral("monitoring")}};
    return table;
}

const HardwareNameTable<HardwareOption> &ChannelOptionNames()
{
    static const HardwareNameTable<HardwareOption> table{
        {DeviceCoupling, QStringLiteral("DeviceCoupling")},
        {ChannelName, QStringLiteral("ChannelName")}};
    return table;
}

const HardwareNameTable<HardwareOption> &HardwareOptionNames()
{
    static const HardwareNameTable<HardwareOption> table{
        {ProductClass, QStringLiteral("ProductClass")},
        {ProductName, QStringLiteral("ProductName")},
        {AvailableHighSpeedAdcChannels, QStringLiteral("AvailableHighSpeedAdcChannels")},
        {FoundHighSpeedAdcChannels, QStringLiteral("FoundHighSpeedAdcChannels")},
        {LowSpeedAdcChannels, QStringLiteral("LowSpeedAdcChannels")},
        {GPIOs, QStringLiteral("GPIOs")},
        {GatingInputs, QStringLiteral("GatingInputs")},
        {Eeprom, QStringLiteral("Eeprom")},
        {SerialNumber, QStringLiteral("SerialNumber")},
        {FirmwareVersion, QStringLiteral("FirmwareVersion")},
        {HighSpeedAdcSampleRate, QStringLiteral("HighSpeedAdcSampleRate")},
        {DeviceDisplays, QStringLiteral("DeviceDisplays")},
        {I2cExpanderType, QStringLiteral("I2cExpanderType")},
        {DACs, QStringLiteral("DACs")},
        {SoftwareVersion, QStringLiteral("SoftwareVersion")},
        {AdcSpiDevices, QStringLiteral("AdcSpiDevices")},
        {DacSpiDevices, QStringLiteral("DacSpiDevices")},
        {PdChannelConfig, QStringLiteral("PdChannelConfig")},
        {TvChannelConfig, QStringLiteral("TvChannelConfig")},
        {HousingType, QStringLiteral("HousingType")}};
    return table;
}

} // namespace

QString FunctionTypeToString(const Function &function)
{
    return HardwareNameOf(FunctionNames(), function);
}

Function FunctionTypeFromString(const QString &text)
{
    return HardwareValueOf(FunctionNames(), text);
}

QString CouplingTypeToString(const Coupling &coupling)
{
    return HardwareNameOf(CouplingNames(), coupling);
}

Coupling CouplingTypeFromString(const QString &text)
{
    return HardwareValueOf(CouplingNames(), text);
}

QString SynchronisationSourceTypeToString(const SynchronisationSource &source)
{
    return HardwareNameOf(SynchronisationSourceNames(), source);
}

SynchronisationSource SynchronisationSourceTypeFromString(const QString &text)
{
    return HardwareValueOf(SynchronisationSourceNames(), text);
}

QString SourceTypeToString(const Source &source)
{
    return HardwareNameOf(SourceNames(), source);
}

Source SourceTypeFromString(const QString &text)
{
    return HardwareValueOf(SourceNames(), text);
}

QString HousingTypeToString(const Housing &housing)
{
    return HardwareNameOf(HousingNames(), housing);
}

Housing HousingTypeFromString(const QString &text)
{
    return HardwareValueOf(HousingNames(), text);
}

QList<Function> GetAvailableFunctionTypes()
{
    QList<Function> functions;
    for (const auto &row : FunctionNames())
        functions.append(row.first);
    return functions;
}

QStringList GetAvailableFunctionTypesAsStrings()
{
    QStringList names;
    for (const auto &row : FunctionNames())
        names.append(row.second);
    return names;
}

QString ConvertHardwareOptionToString(const HardwareOption &option, bool *found)
{
    for (const auto &row : HardwareOptionNames()) {
        if (row.first == option) {
            if (found)
                *found = true;
            return row.second;
        }
    }
    if (found)
        *found = false;
    return QStringLiteral("Unkown-%1").arg(int(option));
}

HardwareOption ConvertStringToHardwareOption(const QString &text, bool *channelOption)
{
    HardwareOption option = HardwareValueOf(HardwareOptionNames(), text);
    bool isChannelOption = false;
    if (option == NoHardwareOption) {
        option = HardwareValueOf(ChannelOptionNames(), text);
        isChannelOption = option != NoHardwareOption;
    }
    if (channelOption)
        *channelOption = isChannelOption;
    return option;
}

QMap<HardwareOption, QString> ReadHardwareOptionsFromAppConfig(const QString &path)
{
    QMap<HardwareOption, QString> options;
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    if (!appConfig)
        return options;
    const auto attributes = appConfig->getAttributesQueryInterface()->queryAttributes(
        appConfig->getPathFromPathElements({path, QStringLiteral("*")}));
    for (const auto &attribute : attributes) {
        const HardwareOption option = ConvertStringToHardwareOption(attribute->getName());
        if (option == NoHardwareOption)
            continue;
        QVariant value;
        QString details;
        if (attribute->readValue(value, QMetaType::UnknownType) && value.canConvert<QString>())
            details = value.toString();
        options.insert(option, details);
    }
    return options;
}

bool WriteHardwareOptionsToAppConfig(const QString &path,
                                     const QMap<HardwareOption, QString> &options)
{
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    if (!appConfig)
        return true;
    const QString pattern = appConfig->getPathFromPathElements({path, QStringLiteral("%1")});
    const auto manipulation = appConfig->getAttributesManipulationInterface();
    for (auto it = options.cbegin(); it != options.cend(); ++it) {
        if (it.key() == NoHardwareOption)
            continue;
        manipulation->writeAttributeValue(pattern.arg(ConvertHardwareOptionToString(it.key())),
                                          it.value(), Bramlet::Notification::AnyUpdatePoint);
    }
    return true;
}

bool IsDeviceChannelFromTypeUhf(
    const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &reader, const int &channel)
{
    if (channel < 0 || !reader)
        return false;
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    if (!appConfig)
        return false;
    const QString path = appConfig->getPathFromPathElements(
        reader->getGuiContextByType(Shared::GuiContexts::Modules) +
        QStringList{QStringLiteral("channels"), QString::number(channel),
                    QStringLiteral("channel_information")});
    QVariant value;
    if (!appConfig->getAttributesQueryInterface()->readAttributeValue(path, value,
                                                                      QMetaType::UnknownType))
        return false;
    return Devices::Channels::ChannelInformation::ParseChannelInformationFromString(
               value.toString())
               .getCouplingType() == UhfCoupling;
}

} // namespace CommonDRELM::Hardware::utils
