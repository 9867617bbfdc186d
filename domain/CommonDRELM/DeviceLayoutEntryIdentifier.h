#pragma once

#include <QString>

namespace CommonDRELM {

// The parts of the identifier of a per-device layout entry: prefix + "_" + device
// identification, optionally followed by "#" + channel index. Prefix and device identification
// hold neither "_" nor "#". A part that is not found stays empty.
struct DeviceLayoutEntryIdentifier
{
    QString prefix;
    QString deviceIdentification;
    QString channel;
};

// Without channel the identifier of the device's entry as a whole.
QString CreateDeviceLayoutEntryIdentifier(const QString &prefix,
                                          const QString &deviceIdentification,
                                          const QString &channel = QString());
// Prefix and device come from the first two "_" pieces before the first "#", the channel from
// the text between the first and the second "#"; empty pieces are skipped, further ones ignored.
DeviceLayoutEntryIdentifier ParseDeviceLayoutEntryIdentifier(const QString &identifier);

// A channel's calibration entry is named prefix + "Calibration_" + serial number, tagged with the
// channel index; the identifier without the tag.
QString CreateCalibrationLayoutEntryIdentifier(const QString &prefix, const QString &serialNumber);
// The query pattern that finds the calibration entry of the serial number's channel, whatever
// its prefix.
QString CalibrationLayoutEntryPattern(const QString &serialNumber, const int &channelIndex);

} // namespace CommonDRELM
