#pragma once

#include <Shared/Export.h>

#include <QByteArray>
#include <QDataStream>

#include <memory>

namespace Shared::Communication::Protocols {

// The header of one protocol message: function code and announced payload length.
class QUENBY_INTERFACE ProtocolHeaderInterface
{
public:
    virtual quint8 getFunctionCode() const = 0;
    virtual QByteArray toByteArray() const = 0;
    // Parses the header from the front of bytes and removes it; false, bytes untouched, when
    // they are too short.
    virtual bool fromByteArray(QByteArray &bytes, const QDataStream::ByteOrder &byteOrder) = 0;
    virtual quint32 getPayloadSize() const = 0;
    virtual bool setPayloadSize(const quint32 &size) = 0;
    // The payload length including padding.
    virtual quint32 getPayloadPaddedSize() const = 0;
    virtual bool setPayloadPaddedSize(const quint32 &size) = 0;

protected:
    virtual ~ProtocolHeaderInterface() = default;
};

using ProtocolHeaderInterfacePtr = std::shared_ptr<ProtocolHeaderInterface>;
using ProtocolHeaderInterfaceConstPtr = std::shared_ptr<const ProtocolHeaderInterface>;

} // namespace Shared::Communication::Protocols
