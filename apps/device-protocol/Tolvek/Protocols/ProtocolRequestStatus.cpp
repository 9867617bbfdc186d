/*
 * Converts request statuses between the command-status byte of a reply, the enumeration and the
 * word used in JSON documents. One table serves both word conversions, so a word that is written
 * reads back as the same status.
 */
#include "Protocols/ProtocolRequestStatus.h"

#include <Shared/Logging/Log.h>

namespace Protocols {

namespace {

struct RequestStatusWord
{
    ProtocolRequestStatus status;
    const char *word;
};

// RequestStatusUnknown has no entry: both lookups fall back to it, or to its word, when the loop
// finds nothing. Busy has a word here, but no status byte converts to it below.
constexpr RequestStatusWord cRequestStatusWords[] = {
    {RequestStatusSuccess, "success"},
    {RequestStatusParameterOutOfRange, "parameter_out_of_range"},
    {RequestStatusNotSupported, "request_not_supported"},
    {RequestStatusFailed, "request_failed"},
    {RequestStatusBusy, "busy"},
};

} // namespace

ProtocolRequestStatus ConvertStringToProtocolRequestStatus(const QString &word)
{
    for (const RequestStatusWord &entry : cRequestStatusWords)
        if (word == QLatin1String(entry.word))
            return entry.status;
    return RequestStatusUnknown;
}

QString ConvertProtocolRequestStatusToString(const ProtocolRequestStatus &status)
{
    for (const RequestStatusWord &entry : cRequestStatusWords)
        if (entry.status == status)
            return QString::fromLatin1(entry.word);
    return QStringLiteral("unknown");
}

// Unlisted bytes are still a result: 0x11, for example, logs a warning and gives
// RequestStatusUnknown.
ProtocolRequestStatus ConvertDacCommandStatusToProtocolRequestStatus(const quint8 &status)
{
    switch (status) {
    case 0x00:
        return RequestStatusSuccess;
    case 0x10:
        return RequestStatusParameterOutOfRange;
    case 0xFE:
        return RequestStatusNotSupported;
    case 0xFF:
        return RequestStatusFailed;
    default:
        MODULE_LOG().warning()
            << "ConvertDacCommandStatusToProtocolRequestStatus() provides an unknown status id="
            << uint(status);
        return RequestStatusUnknown;
    }
}

} // namespace Protocols
