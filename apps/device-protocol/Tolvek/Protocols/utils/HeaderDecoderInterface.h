#pragma once

#include <Shared/Communication/Protocols/ProtocolDecoderState.h>
#include <Shared/Communication/Protocols/ProtocolHeaderInterface.h>

#include <QByteArray>

namespace Protocols::utils {

// Collects the header of one received frame from the byte stream.
class HeaderDecoderInterface
{
public:
    virtual ~HeaderDecoderInterface() = default;

    // Takes received bytes; the bytes behind the header are kept as remaining data.
    virtual Shared::Communication::Protocols::ProtocolDecoderState
    appendHeader(QByteArray &input) = 0;
    virtual Shared::Communication::Protocols::ProtocolHeaderInterfacePtr getHeader() const = 0;
    virtual QByteArray getRemainingData() const = 0;
    virtual Shared::Communication::Protocols::ProtocolDecoderState getState() const = 0;
};

} // namespace Protocols::utils
