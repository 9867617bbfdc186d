#include "PdDeviceParameters.h"

#include <CommonDRELM/Hardware/Hardware.h>

namespace CommonDRELM::Devices {

namespace {

// Device keys in table order with their replay header field (empty: none).
const QList<QPair<QStringList, QString>> &PdDeviceParameterTable()
{
    static const QList<QPair<QStringList, QString>> table{
        {{QStringLiteral("temperature")}, QString()},
        {{QStringLiteral("min_max_gain_index")}, QStringLiteral("PD_MinMaxGainIndex")},
        {{QStringLiteral("serial_number")}, QStringLiteral("Device_SerialNumber")},
        {{QStringLiteral("number_of_channels")}, QString()},
        {{QStringLiteral("instance_identification")}, QString()},
        {{QStringLiteral("channel_change_request")}, QString()},
        {{QStringLiteral("gain_levels")}, QStringLiteral("PD_GainLevels")},
        {{QStringLiteral("active")}, QString()},
        {{QStringLiteral("tv_channel"), QStringLiteral("gain_levels")},
         QStringLiteral("TV_GainLevels")},
        {{QStringLiteral("tv_channel"), QStringLiteral("min_max_gain_index")},
         QStringLiteral("TV_MinMaxGainIndex")},
        {{QStringLiteral("tv_channel"), QStringLiteral("attenuator_index")},
         QStringLiteral("TV_AttenuatorIndex")},
        {{QStringLiteral("tv_channel"), QStringLiteral("synchronisation_source")},
         QStringLiteral("TV_SynchronisationSource")},
        {{QStringLiteral("tv_channel"), QStringLiteral("filter")}, QString()},
        {{QStringLiteral("tv_channel"), QStringLiteral("calibration"),
          QStringLiteral("calibration_factor")},
         QStringLiteral("TV_CalibrationFactor")},
        {{QStringLiteral("tv_channel"), QStringLiteral("calibration"), QStringLiteral("status")},
         QStringLiteral("TV_CalibrationStatus")},
        {{QStringLiteral("tv_channel"), QStringLiteral("calibration"), QStringLiteral("process")},
         QString()},
        {{QStringLiteral("tv_channel"), QStringLiteral("calibration"),
          QStringLiteral("calibration_target")},
         QStringLiteral("TV_CalibrationTarget")}};
    return table;
}

const QList<Hardware::HardwareOption> &PdDeviceReadOnlyOptions()
{
    static const QList<Hardware::HardwareOption> options{Hardware::DeviceDisplays,
                                                         Hardware::FirmwareVersion,
                                                         Hardware::FoundHighSpeedAdcChannels,
                                                         Hardware::AvailableHighSpeedAdcChannels,
                                                         Hardware::ProductClass,
                                                         Hardware::ProductName,
                                                         Hardware::I2cExpanderType,
                                                         Hardware::SoftwareVersion,
                                                         Hardware::PdChannelConfig,
                                                         Hardware::TvChannelConfig,
                                                         Hardware::HousingType};
    return options;
}

// Recording keys are the channel keys without the three that switch or calibrate a channel.
const QList<QStringList> &PdChannelParameterTable()
{
    static const QList<QStringList> table{
        {QStringLiteral("autorange_mode")},
        {QStringLiteral("channel_name")},
        {QStringLiteral("data_path")},
        {QStringLiteral("enabled")},
        {QStringLiteral("request_enabled")},
        {QStringLiteral("extern_relais")},
        {QStringLiteral("filter")},
        {QStringLiteral("attenuator_index")},
        {QStringLiteral("trigger_level")},
        {QStringLiteral("phase_shift")},
        {QStringLiteral("pd_calibration"), QStringLiteral("calibration_factor")},
        {QStringLiteral("pd_calibration"), QStringLiteral("status")},
        {QStringLiteral("pd_calibration"), QStringLiteral("process")},
        {QStringLiteral("pd_calibration"), QStringLiteral("calibration_target")}};
    return table;
}

QList<QStringList> PdChannelEnableKeys()
{
    QList<QStringList> keys;
    for (const QString &function : Hardware::utils::GetAvailableFunctionTypesAsStrings())
        keys.append(QStringList{QStringLiteral("enabled_%1_channels").arg(function)});
    return keys;
}

} // namespace

QList<QStringList> GetRequiredPdDeviceParameterList()
{
    QList<QStringList> keys;
    for (const auto &row : PdDeviceParameterTable())
        keys.append(row.first);
    return keys + PdChannelEnableKeys();
}

QList<QPair<QStringList, QString>> GetPdDeviceParameterToReplayHeaderMapping()
{
    QList<QPair<QStringList, QString>> mapping;
    for (const auto &row : PdDeviceParameterTable()) {
        if (!row.second.isEmpty())
            mapping.append(row);
    }
    return mapping;
}

QList<QStringList> GetPdDeviceParameterWithoutReplayHeaderMapping()
{
    QList<QStringList> keys;
    for (const auto &row : PdDeviceParameterTable()) {
        if (row.second.isEmpty())
            keys.append(row.first);
    }
    return keys + PdChannelEnableKeys();
}

QList<QStringList> GetRequiredPdDeviceReadOnlyParameterList()
{
    QList<QStringList> keys;
    for (const Hardware::HardwareOption option : PdDeviceReadOnlyOptions()) {
        if (option != Hardware::NoHardwareOption)
            keys.append(QStringList{QStringLiteral("hardware"),
                                    Hardware::utils::ConvertHardwareOptionToString(option)});
    }
    return keys;
}

QList<QStringList> GetRequiredPdChannelParameterList()
{
    return PdChannelParameterTable();
}

QList<QStringList> GetRequiredPdChannelRecordingParameterList()
{
    const QList<QStringList> excluded{
        {QStringLiteral("enabled")},
        {QStringLiteral("request_enabled")},
        {QStringLiteral("pd_calibration"), QStringLiteral("process")}};
    QList<QStringList> keys;
    for (const QStringList &key : PdChannelParameterTable()) {
        if (!excluded.contains(key))
            keys.append(key);
    }
    return keys;
}

} // namespace CommonDRELM::Devices
