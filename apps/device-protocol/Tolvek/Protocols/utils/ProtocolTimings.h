#pragma once

#include <QtGlobal>

// Process-wide time limits and sizes of the device conversation. The defaults suit a test set on
// the network; tests shorten them.
namespace Protocols::utils {

// How long a new connection may take to report its version and identify itself: 10 s.
int IdentificationWindowMilliseconds();
void SetIdentificationWindowMilliseconds(const int &milliseconds);

// How long a sent request waits for its reply (or the next packet of it): 5 s.
int ReplyTimeoutMilliseconds();
void SetReplyTimeoutMilliseconds(const int &milliseconds);

// The most received bytes one connection may have waiting for decoding; a peer that sends more
// is disconnected. Twice the largest frame by default.
qint64 MaximumReceiveBufferBytes();
void SetMaximumReceiveBufferBytes(const qint64 &bytes);

} // namespace Protocols::utils
