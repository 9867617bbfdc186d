#pragma once

#include <QString>

namespace Protocols {

// The status word under "status" of every response document of the test set.
enum ProtocolRequestStatus : int {
    RequestStatusUnknown = 0,
    RequestStatusSuccess = 1,
    RequestStatusBusy = 2,
    RequestStatusParameterOutOfRange = 3,
    RequestStatusNotSupported = 4,
    RequestStatusFailed = 5
};

// Exact comparison with the five words; anything else is unknown.
ProtocolRequestStatus ConvertStringToProtocolRequestStatus(const QString &word);
// "unknown" outside 1 to 5.
QString ConvertProtocolRequestStatusToString(const ProtocolRequestStatus &status);
// The command-status byte that leads every reply payload; unknown bytes are warned about.
ProtocolRequestStatus ConvertDacCommandStatusToProtocolRequestStatus(const quint8 &status);

} // namespace Protocols
