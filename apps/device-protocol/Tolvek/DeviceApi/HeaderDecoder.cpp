#include "DeviceApi/HeaderDecoder.h"

#include <Shared/Logging/Log.h>

namespace DeviceApi {

HeaderDecoder::HeaderDecoder(const Shared::Communication::Protocols::ProtocolDirection &direction)
    : m_header(std::make_shared<ProtocolHeader>(direction, 0, 0))
{}

HeaderDecoder::~HeaderDecoder() = default;

int HeaderDecoder::getRemainingBytes() const
{
    if (m_headerBytes.size() > ProtocolHeader::HeaderLength) {
        MODULE_LOG().critical() << "HeaderDecoder::getRemainingBytes() parsed more bytes= "
                                << m_headerBytes.size()
                                << " than expected=" << ProtocolHeader::HeaderLength;
        return 0;
    }
    return ProtocolHeader::HeaderLength - m_headerBytes.size();
}

HeaderDecoder::State HeaderDecoder::appendHeader(QByteArray &input)
{
    switch (m_state) {
    case State::Complete:
        m_remainingData.append(input);
        return m_state;
    case State::Error:
        return m_state;
    case State::Collecting:
    case State::Empty: {
        const int need = getRemainingBytes();
        const bool take = m_state == State::Empty;
        if (need < input.size()) {
            m_headerBytes.append(input.constData(), need);
            input.remove(0, need);
            if (take && m_remainingData.isEmpty())
                m_remainingData = std::move(input);
            else
                m_remainingData.append(input);
        } else if (take && m_headerBytes.isEmpty()) {
            m_headerBytes = std::move(input);
        } else {
            m_headerBytes.append(input);
        }
        input.clear();
        break;
    }
    default:
        MODULE_LOG().critical() << "HeaderDecoder::appendHeader() invalid parser state="
                                << int(m_state) << " detected, abort appending new data";
        m_state = State::Error;
        return m_state;
    }

    m_state = getRemainingBytes() == 0 ? State::Complete : State::Collecting;
    if (m_state == State::Complete) {
        if (!m_header->fromByteArray(m_headerBytes, QDataStream::BigEndian)) {
            m_state = State::Error;
        } else if (m_header->getPayloadSize() > ProtocolHeader::MaximumPayloadSize) {
            MODULE_LOG().warning() << "HeaderDecoder::appendHeader() function code="
                                   << uint(m_header->getFunctionCode())
                                   << " announces payload bytes=" << m_header->getPayloadSize()
                                   << " above the limit=" << ProtocolHeader::MaximumPayloadSize;
            m_state = State::Error;
        }
        if (!m_headerBytes.isEmpty()) {
            m_remainingData.prepend(m_headerBytes);
            m_headerBytes.clear();
        }
    }
    return m_state;
}

Shared::Communication::Protocols::ProtocolHeaderInterfacePtr HeaderDecoder::getHeader() const
{
    return m_header;
}

QByteArray HeaderDecoder::getRemainingData() const
{
    return m_remainingData;
}

HeaderDecoder::State HeaderDecoder::getState() const
{
    return m_state;
}

} // namespace DeviceApi
