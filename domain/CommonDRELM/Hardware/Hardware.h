#pragma once

#include <CommonDRELM/Export.h>

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>

namespace Shared::GuiContexts {
class ReaderInterface;
}

namespace CommonDRELM::Hardware {

// In every enumeration 0 means that no named value applies.
enum Function : int {
    NoFunction = 0,
    PdFunction = 1,
    GatingFunction = 2,
    VoltageFunction = 3,
    InputFunction = 4
};
enum Coupling : int { NoCoupling = 0, DefaultCoupling = 1, UhfCoupling = 2 };
enum SynchronisationSource : int {
    NoSynchronisation = 0,
    InternSynchronisation = 1,
    ExternSynchronisation = 2
};
enum Source : int { NoSource = 0, HadcSource = 1, LadcSource = 2, GpioSource = 3, HmuxSource = 4 };
enum Housing : int { NoHousing = 0, RackHousing = 1, PelicaseHousing = 2, MonitoringHousing = 3 };

enum HardwareOption : int {
    NoHardwareOption = 0,
    ProductClass = 1,
    ProductName = 2,
    AvailableHighSpeedAdcChannels = 3,
    FoundHighSpeedAdcChannels = 4,
    LowSpeedAdcChannels = 5,
    GPIOs = 6,
    GatingInputs = 7,
    Eeprom = 8,
    SerialNumber = 9,
    FirmwareVersion = 10,
    HighSpeedAdcSampleRate = 11,
    DeviceDisplays = 12,
    I2cExpanderType = 13,
    DACs = 14,
    SoftwareVersion = 15,
    AdcSpiDevices = 16,
    DacSpiDevices = 17,
    PdChannelConfig = 18,
    TvChannelConfig = 19,
    HousingType = 20,
    // Channel properties among a device's attributes: read, never written under their name.
    DeviceCoupling = 21,
    ChannelName = 22
};

// Name conversions: exact, case-sensitive comparison; "unknown" for a value without name, 0 for
// a text without value.
namespace utils {

TRASTOR_EXPORT QString FunctionTypeToString(const Function &function);
TRASTOR_EXPORT Function FunctionTypeFromString(const QString &text);
TRASTOR_EXPORT QString CouplingTypeToString(const Coupling &coupling);
TRASTOR_EXPORT Coupling CouplingTypeFromString(const QString &text);
TRASTOR_EXPORT QString SynchronisationSourceTypeToString(const SynchronisationSource &source);
TRASTOR_EXPORT SynchronisationSource SynchronisationSourceTypeFromString(const QString &text);
TRASTOR_EXPORT QString SourceTypeToString(const Source &source);
TRASTOR_EXPORT Source SourceTypeFromString(const QString &text);
TRASTOR_EXPORT QString HousingTypeToString(const Housing &housing);
TRASTOR_EXPORT Housing HousingTypeFromString(const QString &text);

// The functions in the order the device pages list them: gating, input, pd, voltage.
TRASTOR_EXPORT QList<Function> GetAvailableFunctionTypes();
TRASTOR_EXPORT QStringList GetAvailableFunctionTypesAsStrings();

// The option's attribute name; "Unkown-<number>" and found false for a value without one.
TRASTOR_EXPORT QString ConvertHardwareOptionToString(const HardwareOption &option,
                                                     bool *found = nullptr);
// The option of an attribute name; channelOption tells whether it is one of the channel
// properties. 0 for a name without option.
TRASTOR_EXPORT HardwareOption ConvertStringToHardwareOption(const QString &text,
                                                            bool *channelOption = nullptr);

// The options held by the attributes below path, one attribute per option.
TRASTOR_EXPORT QMap<HardwareOption, QString> ReadHardwareOptionsFromAppConfig(const QString &path);
// Writes each option's details into the attribute below path named after it.
TRASTOR_EXPORT bool WriteHardwareOptionsToAppConfig(const QString &path,
                                                    const QMap<HardwareOption, QString> &options);

// Whether the channel's information in the context's modules path names UHF coupling.
TRASTOR_EXPORT bool IsDeviceChannelFromTypeUhf(
    const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &reader, const int &channel);

} // namespace utils
} // namespace CommonDRELM::Hardware
