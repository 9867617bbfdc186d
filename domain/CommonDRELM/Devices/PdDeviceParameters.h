#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The fixed parameter keys of PD devices and their channels, each a list of path elements
// relative to the device or channel. Every call returns a new list.
namespace CommonDRELM::Devices {

// The 17 device keys, then "enabled_<function>_channels" per available function.
QList<QStringList> GetRequiredPdDeviceParameterList();
// The device keys that a replay header holds, with the header field's name.
QList<QPair<QStringList, QString>> GetPdDeviceParameterToReplayHeaderMapping();
// The device keys without header field, then the channel-enable keys.
QList<QStringList> GetPdDeviceParameterWithoutReplayHeaderMapping();
// ["hardware", option name] per read-only hardware option.
QList<QStringList> GetRequiredPdDeviceReadOnlyParameterList();
QList<QStringList> GetRequiredPdChannelParameterList();
// The channel keys a recording follows.
QList<QStringList> GetRequiredPdChannelRecordingParameterList();

} // namespace CommonDRELM::Devices
