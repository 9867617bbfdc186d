#include "Protocols/utils/ProtocolTimings.h"

#include "DeviceApi/ProtocolHeader.h"

#include <atomic>

namespace Protocols::utils {

namespace {

std::atomic<int> gIdentificationWindow{10000};
std::atomic<int> gReplyTimeout{5000};
std::atomic<int> gDataReplyTimeout{29000};
std::atomic<qint64> gMaximumReceiveBuffer{2 *
                                          (qint64(DeviceApi::ProtocolHeader::MaximumPayloadSize) +
                                           DeviceApi::ProtocolHeader::HeaderLength)};

} // namespace

int IdentificationWindowMilliseconds()
{
    return gIdentificationWindow.load();
}

void SetIdentificationWindowMilliseconds(const int &milliseconds)
{
    gIdentificationWindow.store(milliseconds);
}

int ReplyTimeoutMilliseconds()
{
    return gReplyTimeout.load();
}

void SetReplyTimeoutMilliseconds(const int &milliseconds)
{
    gReplyTimeout.store(milliseconds);
}

int DataReplyTimeoutMilliseconds()
{
    return gDataReplyTimeout.load();
}

void SetDataReplyTimeoutMilliseconds(const int &milliseconds)
{
    gDataReplyTimeout.store(milliseconds);
}

qint64 MaximumReceiveBufferBytes()
{
    return gMaximumReceiveBuffer.load();
}

void SetMaximumReceiveBufferBytes(const qint64 &bytes)
{
    gMaximumReceiveBuffer.store(bytes);
}

} // namespace Protocols::utils
