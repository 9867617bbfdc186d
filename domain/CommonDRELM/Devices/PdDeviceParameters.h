#pragma once

#include <CommonDRELM/Export.h>

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The fixed parameter keys of PD devices and their channels, each a list of path elements
// relative to the device or channel. Every call returns a new list.
namespace CommonDRELM::Devices {

// The 17 device keys, then "enabled_<function>_channels" per available function.
TRASTOR_EXPORT QList<QStringList> GetRequiredPdDeviceParameterList();
// The device keys that a replay header holds, with the header field's name.
TRASTOR_EXPORT QList<QPair<QStringList, QString>> GetPdDeviceParameterToReplayHeaderMapping();
// The device keys without header field, then the channel-enable keys.
TRASTOR_EXPORT QList<QStringList> GetPdDeviceParameterWithoutReplayHeaderMapping();
// ["hardware", option name] per read-only hardware option.
TRASTOR_EXPORT QList<QStringList> GetRequiredPdDeviceReadOnlyParameterList();
TRASTOR_EXPORT QList<QStringList> GetRequiredPdChannelParameterList();
// The channel keys a recording follows.
TRASTOR_EXPORT QList<QStringList> GetRequiredPdChannelRecordingParameterList();

} // namespace CommonDRELM::Devices
