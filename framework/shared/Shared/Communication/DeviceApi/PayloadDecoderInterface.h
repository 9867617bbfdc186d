#pragma once

#include <Shared/Communication/Protocols/ProtocolDecoderState.h>
#include <Shared/Export.h>

#include <QByteArray>

namespace Shared::Communication::DeviceApi {

// Collects the payload that follows a decoded header from bytes arriving in any chunks.
class QUENBY_INTERFACE PayloadDecoderInterface
{
public:
    // Consumes bytes (while collecting) and returns the new state.
    virtual Protocols::ProtocolDecoderState appendPayload(QByteArray &bytes) = 0;
    virtual QByteArray getDecodedPayload() const = 0;
    // Bytes after the payload and its padding: the start of the next message.
    virtual QByteArray getUndecodedPayload() const = 0;
    virtual Protocols::ProtocolDecoderState getState() const = 0;
    virtual quint64 getPayloadSize() const = 0;
    virtual quint64 getPayloadPaddedSize() const = 0;

protected:
    virtual ~PayloadDecoderInterface() = default;
};

} // namespace Shared::Communication::DeviceApi
