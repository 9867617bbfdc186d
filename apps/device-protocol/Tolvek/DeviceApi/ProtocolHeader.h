#pragma once

#include <Shared/Communication/Protocols/ProtocolDirection.h>
#include <Shared/Communication/Protocols/ProtocolHeaderInterface.h>

#include <memory>

namespace DeviceApi {

// The 8-byte header in front of every frame of the test set: function code, payload length
// (u32) and two reserved fields, big-endian on the wire. The protocol has no padding.
class ProtocolHeader : public Shared::Communication::Protocols::ProtocolHeaderInterface
{
public:
    static constexpr int HeaderLength = 8;
    // Larger announced payloads are refused by the decoder: no reply of the test set comes near.
    static constexpr quint32 MaximumPayloadSize = 64u * 1024u * 1024u;

    ProtocolHeader(const Shared::Communication::Protocols::ProtocolDirection &direction,
                   const quint8 &functionCode, const quint32 &payloadLength,
                   const quint8 &reservedByte = 0, const quint16 &reservedWord = 0);
    ~ProtocolHeader() override;

    quint8 getFunctionCode() const override;
    QByteArray toByteArray() const override;
    bool fromByteArray(QByteArray &bytes, const QDataStream::ByteOrder &byteOrder) override;
    quint32 getPayloadSize() const override;
    bool setPayloadSize(const quint32 &size) override;
    quint32 getPayloadPaddedSize() const override;
    bool setPayloadPaddedSize(const quint32 &size) override;

    Shared::Communication::Protocols::ProtocolDirection getDirection() const;
    quint8 getReservedByte() const;
    quint16 getReservedWord() const;

private:
    Shared::Communication::Protocols::ProtocolDirection m_direction;
    quint8 m_functionCode;
    quint32 m_payloadLength;
    quint8 m_reservedByte;
    quint16 m_reservedWord;
};

using ProtocolHeaderPtr = std::shared_ptr<ProtocolHeader>;

} // namespace DeviceApi
