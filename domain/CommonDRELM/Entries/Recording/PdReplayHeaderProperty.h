#pragma once

#include <CommonDRELM/EntryPropertyKey.h>

#include <QString>
#include <QStringList>
#include <QVector>

// The property names of the recording headers, with the types their values are stored as: shared
// by the headers and their users. The first version keeps its properties without captions.
namespace CommonDRELM::Entries::Recording::PdReplayHeaderProperty {

constexpr EntryPropertyKey<QString> Title{"Title", KeyTypeDefault,
                                          QT_TRANSLATE_NOOP("QObject", "Title")};
constexpr EntryPropertyKey<QString> Author{"Author", KeyTypeDefault,
                                           QT_TRANSLATE_NOOP("QObject", "Author")};
// The recording's start as ISO text; a legacy file's shown header holds a date and time.
constexpr EntryPropertyKey<QString> DateTime{"DateTime", KeyTypeDefault,
                                             QT_TRANSLATE_NOOP("QObject", "Recording date")};
constexpr EntryPropertyKey<QString> Description{"Description", KeyTypeDefault,
                                                QT_TRANSLATE_NOOP("QObject", "Description")};
constexpr EntryPropertyKey<QString> FileType{"FileType"};
constexpr EntryPropertyKey<QString> DeviceSoftwareVersion{
    "Device_SoftwareVersion", KeyTypeDefault, QT_TRANSLATE_NOOP("QObject", "SW Version")};
constexpr EntryPropertyKey<QString> DeviceFPGAVersion{"Device_FPGAVersion", KeyTypeDefault,
                                                      QT_TRANSLATE_NOOP("QObject", "FPGA Version")};
constexpr EntryPropertyKey<QString> DeviceSerialNumber{
    "Device_SerialNumber", KeyTypeDefault, QT_TRANSLATE_NOOP("QObject", "Serial number")};
constexpr EntryPropertyKey<QString> DeviceProductClass{
    "Device_ProductClass", KeyTypeDefault, QT_TRANSLATE_NOOP("QObject", "Product class")};
constexpr EntryPropertyKey<QString> DeviceProductName{"Device_ProductName", KeyTypeDefault,
                                                      QT_TRANSLATE_NOOP("QObject", "Product name")};
constexpr EntryPropertyKey<QString> DeviceAvailableHighSpeedAdcChannels{
    "Device_AvailableHighSpeedAdcChannels"};
constexpr EntryPropertyKey<QString> TessaroSoftwareVersion{
    "TessaroSoftwareVersion", KeyTypeDefault, QT_TRANSLATE_NOOP("QObject", "Recording SW version")};
constexpr EntryPropertyKey<QString> ModuleName{"ModuleName"};
constexpr EntryPropertyKey<QString> ReplayFileVersion{"ReplayFileVersion"};

// The first version's channel settings; the second version names them PD_….
constexpr EntryPropertyKey<int> PDDuration{"PDDuration"};
constexpr EntryPropertyKey<QString> MinMaxGainIndex{"MinMaxGainIndex"};
constexpr EntryPropertyKey<QString> GainLevels{"GainLevels"};
constexpr EntryPropertyKey<QStringList> AutorangeMode{"AutorangeMode"};
constexpr EntryPropertyKey<QVector<bool>> ChannelEnabled{"ChannelEnabled"};
constexpr EntryPropertyKey<QVector<bool>> FilterEnabled{"FilterEnabled"};
constexpr EntryPropertyKey<QVector<int>> AttenuatorIndex{"AttenuatorIndex"};
constexpr EntryPropertyKey<QVector<double>> TriggerLevel{"TriggerLevel"};
constexpr EntryPropertyKey<QVector<double>> CalibrationFactor{"CalibrationFactor"};
constexpr EntryPropertyKey<QVector<double>> CalibrationTarget{"CalibrationTarget"};
constexpr EntryPropertyKey<QStringList> CalibrationStatus{"CalibrationStatus"};

// The recording's length in seconds; a new header holds it as int, a recording writes uint.
constexpr EntryPropertyKey<uint> FileDuration{"File_Duration", StoredDefault<int>};
constexpr EntryPropertyKey<QStringList> DeviceHardwareOptions{"Device_HardwareOptions"};
constexpr EntryPropertyKey<QString> PDGainLevels{"PD_GainLevels"};
constexpr EntryPropertyKey<QString> PDMinMaxGainIndex{"PD_MinMaxGainIndex"};
constexpr EntryPropertyKey<QVector<bool>> PDChannelEnabled{"PD_ChannelEnabled"};
constexpr EntryPropertyKey<QStringList> PDChannelName{"PD_ChannelName"};
constexpr EntryPropertyKey<QVector<int>> PDChannelDataPath{"PD_ChannelDataPath"};
constexpr EntryPropertyKey<QVector<bool>> PDChannelExternRelaisEnabled{
    "PD_ChannelExternRelaisEnabled"};
constexpr EntryPropertyKey<QStringList> PDAutorangeMode{"PD_AutorangeMode"};
constexpr EntryPropertyKey<QVector<bool>> PDFilterEnabled{"PD_FilterEnabled"};
constexpr EntryPropertyKey<QVector<double>> PDTriggerLevel{"PD_TriggerLevel"};
constexpr EntryPropertyKey<QVector<int>> PDAttenuatorIndex{"PD_AttenuatorIndex"};
constexpr EntryPropertyKey<QVector<double>> PDCalibrationFactor{"PD_CalibrationFactor"};
constexpr EntryPropertyKey<QVector<double>> PDCalibrationTarget{"PD_CalibrationTarget"};
constexpr EntryPropertyKey<QStringList> PDCalibrationStatus{"PD_CalibrationStatus"};
constexpr EntryPropertyKey<QString> TVGainLevels{"TV_GainLevels"};
constexpr EntryPropertyKey<QString> TVMinMaxGainIndex{"TV_MinMaxGainIndex"};
constexpr EntryPropertyKey<QString> TVAutorangeMode{"TV_AutorangeMode"};
constexpr EntryPropertyKey<int> TVAttenuatorIndex{"TV_AttenuatorIndex"};
constexpr EntryPropertyKey<QString> TVSynchronisationSource{"TV_SynchronisationSource"};
constexpr EntryPropertyKey<double> TVCalibrationFactor{"TV_CalibrationFactor"};
constexpr EntryPropertyKey<double> TVCalibrationTarget{"TV_CalibrationTarget"};
constexpr EntryPropertyKey<QString> TVCalibrationStatus{"TV_CalibrationStatus"};

} // namespace CommonDRELM::Entries::Recording::PdReplayHeaderProperty
