#pragma once

#include <QByteArray>

class QJsonObject;

namespace Bramlet::AppData::Storages::utils {

// Qt 5's binary JSON, the form of the binary remote-storage connections. Bytes that are no
// valid binary JSON, or that exceed the message size limit, give an empty object.
QByteArray EncodeRemoteBinaryJson(const QJsonObject &object);
QJsonObject DecodeRemoteBinaryJson(const QByteArray &bytes);

} // namespace Bramlet::AppData::Storages::utils
