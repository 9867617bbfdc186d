#include "CommonDRELM/DeviceLayoutEntryIdentifier.h"

#include <QStringList>

namespace CommonDRELM {

QString CreateDeviceLayoutEntryIdentifier(const QString &prefix,
                                          const QString &deviceIdentification,
                                          const QString &channel)
{
    // One substitution for all parts, so that a part holding "%1" is taken as it is.
    if (channel.isEmpty())
        return QStringLiteral("%1%2%3").arg(prefix, QStringLiteral("_"), deviceIdentification);
    return QStringLiteral("%1%2%3%4%5")
        .arg(prefix, QStringLiteral("_"), deviceIdentification, QStringLiteral("#"), channel);
}

DeviceLayoutEntryIdentifier ParseDeviceLayoutEntryIdentifier(const QString &identifier)
{
    DeviceLayoutEntryIdentifier parts;
    const QStringList channelParts =
        identifier.split(QLatin1Char('#'), Qt::SkipEmptyParts, Qt::CaseSensitive);
    if (channelParts.isEmpty())
        return parts;
    const QStringList nameParts =
        channelParts.first().split(QLatin1Char('_'), Qt::SkipEmptyParts, Qt::CaseSensitive);
    if (nameParts.size() >= 2) {
        parts.prefix = nameParts.at(0);
        parts.deviceIdentification = nameParts.at(1);
    }
    if (channelParts.size() >= 2)
        parts.channel = channelParts.at(1);
    return parts;
}

QString CreateCalibrationLayoutEntryIdentifier(const QString &prefix, const QString &serialNumber)
{
    return prefix + QStringLiteral("Calibration_") + serialNumber;
}

QString CalibrationLayoutEntryPattern(const QString &serialNumber, const int &channelIndex)
{
    return QStringLiteral("*%1#%2")
        .arg(CreateCalibrationLayoutEntryIdentifier(QString(), serialNumber))
        .arg(channelIndex);
}

} // namespace CommonDRELM
