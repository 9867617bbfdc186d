#pragma once

#include <QtGlobal>

// Process-wide time limits and sizes of the device conversation. The defaults suit a test set on
// the network; tests shorten them.
namespace Protocols::utils {

// How long a new connection may take to report its version, and then how long the identification
// may go on without an answer of the test set: 10 s.
int IdentificationWindowMilliseconds();
void SetIdentificationWindowMilliseconds(const int &milliseconds);

// The reply time-out a new connection starts with: how long a sent request waits for its reply,
// 5 s. Each connection keeps its own in its settings.
int ReplyTimeoutMilliseconds();
void SetReplyTimeoutMilliseconds(const int &milliseconds);

// The same for get_data, whose test set may take long to prepare a shot and between its
// packets: 29 s, within the 30 s of silence that the raw-data step allows, so that the step
// hears of a time-out as such.
int DataReplyTimeoutMilliseconds();
void SetDataReplyTimeoutMilliseconds(const int &milliseconds);

// How long the link waits before it opens a connection again that it closed itself (out of step,
// a stream it could not read, an identification the test set did not answer): at once the first
// time, then first, doubled with every attempt up to longest (1 s and 8 s).
int ReopenDelayMilliseconds(const int &attempt);
void SetReopenBackoffMilliseconds(const int &first, const int &longest);

// The most received bytes one connection may have waiting for decoding; a peer that sends more
// is disconnected. Twice the largest frame by default.
qint64 MaximumReceiveBufferBytes();
void SetMaximumReceiveBufferBytes(const qint64 &bytes);

} // namespace Protocols::utils
