#pragma once

#include <QString>

// The property names of the recording headers, shared by the headers and their users.
namespace CommonDRELM::Entries::Recording::PdReplayHeaderProperty {

inline const QString Title = QStringLiteral("Title");
inline const QString Author = QStringLiteral("Author");
inline const QString DateTime = QStringLiteral("DateTime");
inline const QString Description = QStringLiteral("Description");
inline const QString FileType = QStringLiteral("FileType");
inline const QString DeviceSoftwareVersion = QStringLiteral("Device_SoftwareVersion");
inline const QString DeviceFPGAVersion = QStringLiteral("Device_FPGAVersion");
inline const QString DeviceSerialNumber = QStringLiteral("Device_SerialNumber");
inline const QString DeviceProductClass = QStringLiteral("Device_ProductClass");
inline const QString DeviceProductName = QStringLiteral("Device_ProductName");
inline const QString DeviceAvailableHighSpeedAdcChannels =
    QStringLiteral("Device_AvailableHighSpeedAdcChannels");
inline const QString TessaroSoftwareVersion = QStringLiteral("TessaroSoftwareVersion");
inline const QString ModuleName = QStringLiteral("ModuleName");
inline const QString PDDuration = QStringLiteral("PDDuration");
inline const QString ReplayFileVersion = QStringLiteral("ReplayFileVersion");
inline const QString MinMaxGainIndex = QStringLiteral("MinMaxGainIndex");
inline const QString GainLevels = QStringLiteral("GainLevels");
inline const QString AutorangeMode = QStringLiteral("AutorangeMode");
inline const QString ChannelEnabled = QStringLiteral("ChannelEnabled");
inline const QString FilterEnabled = QStringLiteral("FilterEnabled");
inline const QString AttenuatorIndex = QStringLiteral("AttenuatorIndex");
inline const QString TriggerLevel = QStringLiteral("TriggerLevel");
inline const QString CalibrationFactor = QStringLiteral("CalibrationFactor");
inline const QString CalibrationTarget = QStringLiteral("CalibrationTarget");
inline const QString CalibrationStatus = QStringLiteral("CalibrationStatus");
inline const QString FileDuration = QStringLiteral("File_Duration");
inline const QString DeviceHardwareOptions = QStringLiteral("Device_HardwareOptions");
inline const QString PDGainLevels = QStringLiteral("PD_GainLevels");
inline const QString PDMinMaxGainIndex = QStringLiteral("PD_MinMaxGainIndex");
inline const QString PDChannelEnabled = QStringLiteral("PD_ChannelEnabled");
inline const QString PDChannelName = QStringLiteral("PD_ChannelName");
inline const QString PDChannelDataPath = QStringLiteral("PD_ChannelDataPath");
inline const QString PDChannelExternRelaisEnabled = QStringLiteral("PD_ChannelExternRelaisEnabled");
inline const QString PDAutorangeMode = QStringLiteral("PD_AutorangeMode");
inline const QString PDFilterEnabled = QStringLiteral("PD_FilterEnabled");
inline const QString PDTriggerLevel = QStringLiteral("PD_TriggerLevel");
inline const QString PDAttenuatorIndex = QStringLiteral("PD_AttenuatorIndex");
inline const QString PDCalibrationFactor = QStringLiteral("PD_CalibrationFactor");
inline const QString PDCalibrationTarget = QStringLiteral("PD_CalibrationTarget");
inline const QString PDCalibrationStatus = QStringLiteral("PD_CalibrationStatus");
inline const QString TVGainLevels = QStringLiteral("TV_GainLevels");
inline const QString TVMinMaxGainIndex = QStringLiteral("TV_MinMaxGainIndex");
inline const QString TVAutorangeMode = QStringLiteral("TV_AutorangeMode");
inline const QString TVAttenuatorIndex = QStringLiteral("TV_AttenuatorIndex");
inline const QString TVSynchronisationSource = QStringLiteral("TV_SynchronisationSource");
inline const QString TVCalibrationFactor = QStringLiteral("TV_CalibrationFactor");
inline const QString TVCalibrationTarget = QStringLiteral("TV_CalibrationTarget");
inline const QString TVCalibrationStatus = QStringLiteral("TV_CalibrationStatus");

} // namespace CommonDRELM::Entries::Recording::PdReplayHeaderProperty
