#include "PayloadDecoder.h"

#include <Shared/Logging/Log.h>

#include <atomic>
#include <limits>

namespace Shared::Communication::DeviceApi {

namespace {

std::atomic<quint64> PayloadDecoderMaximumSize{quint64(64) * 1024 * 1024};

// The largest payload one QByteArray holds, with room for its header, whatever the setting.
constexpr quint64 PayloadDecoderLargestArray = quint64(std::numeric_limits<int>::max()) - 4096;

quint64 PayloadDecoderInitialPadding(const Protocols::ProtocolHeaderInterfacePtr &header)
{
    if (!header)
        return 0;
    const quint32 padded = header->getPayloadPaddedSize();
    const quint32 size = header->getPayloadSize();
    return padded >= size ? padded - size : 0;
}

} // namespace

using Protocols::ProtocolDecoderState;

PayloadDecoder::PayloadDecoder(const Protocols::ProtocolHeaderInterfacePtr &header)
    : m_header(header)
    , m_state(ProtocolDecoderState::Empty)
    , m_paddingLeft(PayloadDecoderInitialPadding(header))
{}

PayloadDecoder::PayloadDecoder(const PayloadDecoder &other) = default;

PayloadDecoder &PayloadDecoder::operator=(const PayloadDecoder &other) = default;

PayloadDecoder::~PayloadDecoder() = default;

ProtocolDecoderState PayloadDecoder::appendPayload(QByteArray &bytes)
{
    switch (m_state) {
    case ProtocolDecoderState::Complete:
        m_undecoded.append(bytes);
        return m_state;
    case ProtocolDecoderState::Error:
        return m_state;
    case ProtocolDecoderState::Empty:
        if (!acceptsHeader()) {
            m_state = ProtocolDecoderState::Error;
            return m_state;
        }
        return collect(bytes);
    case ProtocolDecoderState::Collecting:
        return collect(bytes);
    }
    MODULE_LOG().critical() << "PayloadDecoder::appendPayload() invalid parser state="
                            << int(m_state) << " detected, abort appending new data";
    m_state = ProtocolDecoderState::Error;
    return m_state;
}

QByteArray PayloadDecoder::getDecodedPayload() const
{
    return m_decoded;
}

QByteArray PayloadDecoder::getUndecodedPayload() const
{
    return m_undecoded;
}

ProtocolDecoderState PayloadDecoder::getState() const
{
    return m_state;
}

quint64 PayloadDecoder::getPayloadSize() const
{
    return m_header ? quint64(m_header->getPayloadSize()) : 0;
}

quint64 PayloadDecoder::getPayloadPaddedSize() const
{
    return m_header ? quint64(m_header->getPayloadPaddedSize()) : 0;
}

quint64 PayloadDecoder::MaximumPayloadSize()
{
    return PayloadDecoderMaximumSize.load();
}

void PayloadDecoder::SetMaximumPayloadSize(const quint64 &size)
{
    PayloadDecoderMaximumSize.store(size);
}

ProtocolDecoderState PayloadDecoder::collect(QByteArray &bytes)
{
    const quint64 need = getPayloadSize() - quint64(m_decoded.size());
    const int take = int(qMin<quint64>(need, quint64(bytes.size())));
    m_decoded.append(bytes.constData(), take);
    // remove() would first copy bytes shared with the caller; most chunks are taken whole.
    if (take == bytes.size())
        bytes.clear();
    else
        bytes.remove(0, take);
    if (!bytes.isEmpty())
        m_paddingLeft -= dropPaddingBytes(bytes, m_paddingLeft);
    if (!bytes.isEmpty()) {
        m_undecoded.append(bytes);
        bytes.clear();
    }
    m_state = getRemainingBytes() == 0 ? ProtocolDecoderState::Complete
                                       : ProtocolDecoderState::Collecting;
    return m_state;
}

bool PayloadDecoder::acceptsHeader() const
{
    // The sizes come from the peer: refuse what would make the decoder collect without bound
    // or count padding below zero.
    const quint64 size = getPayloadSize();
    const quint64 padded = getPayloadPaddedSize();
    const quint64 maximum = MaximumPayloadSize();
    if (padded < size) {
        MODULE_LOG().critical() << "PayloadDecoder::appendPayload() payload size=" << size
                                << " exceeds padded size=" << padded;
        return false;
    }
    if (padded > maximum) {
        MODULE_LOG().critical() << "PayloadDecoder::appendPayload() padded payload size=" << padded
                                << " exceeds maximum=" << maximum;
        return false;
    }
    if (size > PayloadDecoderLargestArray) {
        MODULE_LOG().critical() << "PayloadDecoder::appendPayload() payload size=" << size
                                << " exceeds maximum=" << PayloadDecoderLargestArray;
        return false;
    }
    return true;
}

quint64 PayloadDecoder::getDiscardedPaddingBytesCount() const
{
    return m_header ? getPayloadPaddedSize() - m_paddingLeft - getPayloadSize() : 0;
}

quint64 PayloadDecoder::getRemainingBytes() const
{
    const quint64 padded = getPayloadPaddedSize();
    const quint64 parsed = quint64(m_decoded.size()) + getDiscardedPaddingBytesCount();
    if (padded >= parsed)
        return padded - parsed;
    MODULE_LOG().critical() << "PayloadDecoder::getRemainingBytes() parsed more bytes= " << parsed
                            << " than expected=" << padded;
    return 0;
}

quint64 PayloadDecoder::dropPaddingBytes(QByteArray &bytes, const quint64 &count)
{
    const int dropped = int(qMin<quint64>(count, quint64(bytes.size())));
    bytes.remove(0, dropped);
    return quint64(dropped);
}

} // namespace Shared::Communication::DeviceApi
