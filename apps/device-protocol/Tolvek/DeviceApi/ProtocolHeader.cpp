#include "DeviceApi/ProtocolHeader.h"

#include <QtEndian>

namespace DeviceApi {

ProtocolHeader::ProtocolHeader(const Shared::Communication::Protocols::ProtocolDirection &direction,
                               const quint8 &functionCode, const quint32 &payloadLength,
                               const quint8 &reservedByte, const quint16 &reservedWord)
    : m_direction(direction)
    , m_functionCode(functionCode)
    , m_payloadLength(payloadLength)
    , m_reservedByte(reservedByte)
    , m_reservedWord(reservedWord)
{}

ProtocolHeader::~ProtocolHeader() = default;

quint8 ProtocolHeader::getFunctionCode() const
{
    return m_functionCode;
}

// Code, length, reserved byte, reserved word: each field in the header's byte order.
QByteArray ProtocolHeader::toByteArray() const
{
    QByteArray bytes(HeaderLength, Qt::Uninitialized);
    uchar *const out = reinterpret_cast<uchar *>(bytes.data());
    out[0] = m_functionCode;
    qToBigEndian(m_payloadLength, out + 1);
    out[5] = m_reservedByte;
    qToBigEndian(m_reservedWord, out + 6);
    return bytes;
}

bool ProtocolHeader::fromByteArray(QByteArray &bytes, const QDataStream::ByteOrder &byteOrder)
{
    if (bytes.size() < HeaderLength)
        return false;
    const uchar *const in = reinterpret_cast<const uchar *>(bytes.constData());
    const bool bigEndian = byteOrder == QDataStream::BigEndian;
    m_functionCode = in[0];
    m_payloadLength =
        bigEndian ? qFromBigEndian<quint32>(in + 1) : qFromLittleEndian<quint32>(in + 1);
    m_reservedByte = in[5];
    m_reservedWord =
        bigEndian ? qFromBigEndian<quint16>(in + 6) : qFromLittleEndian<quint16>(in + 6);
    bytes.remove(0, HeaderLength);
    return true;
}

quint32 ProtocolHeader::getPayloadSize() const
{
    return m_payloadLength;
}

bool ProtocolHeader::setPayloadSize(const quint32 &size)
{
    m_payloadLength = size;
    return true;
}

quint32 ProtocolHeader::getPayloadPaddedSize() const
{
    return m_payloadLength;
}

bool ProtocolHeader::setPayloadPaddedSize(const quint32 &size)
{
    return setPayloadSize(size);
}

Shared::Communication::Protocols::ProtocolDirection ProtocolHeader::getDirection() const
{
    return m_direction;
}

quint8 ProtocolHeader::getReservedByte() const
{
    return m_reservedByte;
}

quint16 ProtocolHeader::getReservedWord() const
{
    return m_reservedWord;
}

} // namespace DeviceApi
