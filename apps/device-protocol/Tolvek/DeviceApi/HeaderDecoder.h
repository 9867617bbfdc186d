#pragma once

#include "DeviceApi/ProtocolHeader.h"
#include "Protocols/utils/HeaderDecoderInterface.h"

namespace DeviceApi {

// Decodes the header of one frame, fed in pieces of any size. One decoder per frame: once
// complete or failed it stays so.
class HeaderDecoder : public Protocols::utils::HeaderDecoderInterface
{
public:
    using State = Shared::Communication::Protocols::ProtocolDecoderState;

    explicit HeaderDecoder(const Shared::Communication::Protocols::ProtocolDirection &direction);
    ~HeaderDecoder() override;

    // Complete: the input is copied to the remaining data and left as it is. Failed: ignored.
    // Otherwise the input is consumed. A header announcing more than
    // ProtocolHeader::MaximumPayloadSize fails.
    State appendHeader(QByteArray &input) override;
    Shared::Communication::Protocols::ProtocolHeaderInterfacePtr getHeader() const override;
    QByteArray getRemainingData() const override;
    State getState() const override;

    int getRemainingBytes() const;

private:
    std::shared_ptr<ProtocolHeader> m_header;
    State m_state = State::Empty;
    QByteArray m_headerBytes;
    QByteArray m_remainingData;
};

} // namespace DeviceApi
