#include "Hardware.h"

#include <QPair>
#include <QVector>

namespace CommonDRELM::Hardware::utils {

namespace {

template<typename T> using HardwareNameTable = QVector<QPair<T, QString>>;

template<typename T> QString HardwareNameOf(const HardwareNameTable<T> &table, const T &value)
{
    for (const auto &row : table) {
        if (row.first == value)
            return row.second;
    }
    return QStringLiteral("unknown");
}

template<typename T> T HardwareValueOf(const HardwareNameTable<T> &table, const QString &text)
{
    for (const auto &row : table) {
        if (row.second == text)
            return row.first;
    }
    return T(0);
}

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

} // namespace CommonDRELM::Hardware::utils
