#include "Protocols/utils/ProtocolTimings.h"

#include "DeviceApi/ProtocolHeader.h"

#include <atomic>

namespace Protocols::utils {

namespace {

std::atomic<int> gIdentificationWindow{10000};
std::atomic<int> gReplyTimeout{5000};
std::atomic<int> gDataReplyTimeout{29000};
std::atomic<int> gFirstReopenDelay{1000};
std::atomic<int> gLongestReopenDelay{8000};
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

int ReopenDelayMilliseconds(const int &attempt)
{
    if (attempt <= 0)
        return 0;
    const qint64 longest = gLongestReopenDelay.load();
    qint64 delay = gFirstReopenDelay.load();
    for (int step = 1; step < attempt && delay < longest; ++step)
        delay *= 2;
    return int(qMin(delay, longest));
}

void SetReopenBackoffMilliseconds(const int &first, const int &longest)
{
    gFirstReopenDelay.store(first);
    gLongestReopenDelay.store(longest);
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
