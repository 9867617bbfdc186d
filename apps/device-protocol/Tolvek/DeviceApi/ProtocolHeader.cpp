#include "DeviceApi/ProtocolHeader.h"

#include <QDataStream>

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

QByteArray ProtocolHeader::toByteArray() const
{
    QByteArray bytes;
    bytes.reserve(HeaderLength);
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setByteOrder(QDataStream::BigEndian);
    stream << m_functionCode << m_payloadLength << m_reservedByte << m_reservedWord;
    return bytes;
}

bool ProtocolHeader::fromByteArray(QByteArray &bytes, const QDataStream::ByteOrder &byteOrder)
{
    if (bytes.size() < HeaderLength)
        return false;
    QDataStream stream(bytes.left(HeaderLength));
    stream.setByteOrder(byteOrder);
    stream >> m_functionCode >> m_payloadLength >> m_reservedByte >> m_reservedWord;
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
