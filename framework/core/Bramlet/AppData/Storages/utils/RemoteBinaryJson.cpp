// Qt 5.15 hides the binary JSON functions at the suite's deprecation level; they are the wire
// form of an existing protocol, so this file alone (never in a unity batch) sees them.
#undef QT_DISABLE_DEPRECATED_BEFORE
#define QT_DISABLE_DEPRECATED_BEFORE 0x050E00
#include <QJsonDocument>
#include <QJsonObject>

#include "RemoteBinaryJson.h"

#include <Bramlet/AppConfig/Backends/utils/RemoteBackendMessage.h>

namespace Bramlet::AppData::Storages::utils {

QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED

QByteArray EncodeRemoteBinaryJson(const QJsonObject &object)
{
    return QJsonDocument(object).toBinaryData();
}

QJsonObject DecodeRemoteBinaryJson(const QByteArray &bytes)
{
    if (quint64(bytes.size()) > AppConfig::Backends::utils::RemoteLimits::maxMessageSize())
        return QJsonObject();
    return QJsonDocument::fromBinaryData(bytes, QJsonDocument::Validate).object();
}

QT_WARNING_POP

} // namespace Bramlet::AppData::Storages::utils

#undef QT_DISABLE_DEPRECATED_BEFORE
#define QT_DISABLE_DEPRECATED_BEFORE 0x050F00
