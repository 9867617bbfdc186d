#pragma once

#include <Shared/Communication/DeviceApi/PayloadDecoderInterface.h>
#include <Shared/Communication/Protocols/ProtocolHeaderInterface.h>
#include <Shared/Export.h>

#include <memory>

namespace Shared::Communication::DeviceApi {

// Splits the bytes after a header into the payload, dropped padding and surplus bytes of the
// next message. A header announcing more than MaximumPayloadSize() bytes, a payload larger than
// one byte array holds, or less padded size than payload, puts the decoder into the Error state
// before anything is collected.
class QUENBY_EXPORT PayloadDecoder : public PayloadDecoderInterface
{
public:
    explicit PayloadDecoder(const Protocols::ProtocolHeaderInterfacePtr &header);
    PayloadDecoder(const PayloadDecoder &other);
    PayloadDecoder &operator=(const PayloadDecoder &other);
    ~PayloadDecoder() override;

    Protocols::ProtocolDecoderState appendPayload(QByteArray &bytes) override;
    QByteArray getDecodedPayload() const override;
    QByteArray getUndecodedPayload() const override;
    Protocols::ProtocolDecoderState getState() const override;
    quint64 getPayloadSize() const override;
    quint64 getPayloadPaddedSize() const override;

    // Largest padded payload a decoder accepts, for every decoder of the process; 64 MiB
    // unless set otherwise.
    static quint64 MaximumPayloadSize();
    static void SetMaximumPayloadSize(const quint64 &size);

private:
    Protocols::ProtocolDecoderState collect(QByteArray &bytes);
    bool acceptsHeader() const;
    quint64 getDiscardedPaddingBytesCount() const;
    quint64 getRemainingBytes() const;
    static quint64 dropPaddingBytes(QByteArray &bytes, const quint64 &count);

    Protocols::ProtocolHeaderInterfacePtr m_header;
    Protocols::ProtocolDecoderState m_state;
    QByteArray m_decoded;
    QByteArray m_undecoded;
    quint64 m_paddingLeft;
};

using PayloadDecoderPtr = std::shared_ptr<PayloadDecoder>;

} // namespace Shared::Communication::DeviceApi
