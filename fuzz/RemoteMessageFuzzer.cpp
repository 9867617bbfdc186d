// Remote repositories: the decoding of one text frame, of the value stream inside its "data",
// and of the compressed envelope around that stream, as a hostile peer may send them.
#include "FuzzSupport.h"

#include <Bramlet/AppConfig/Backends/utils/RemoteBackendMessage.h>

#include <cstdint>

namespace {

namespace Remote = Bramlet::AppConfig::Backends::utils;

// A decoded value is one a peer may send, and can be sent on: it decodes again as a plain value
// of its type. (Its bytes may differ: Qt writes an invalid date-time with another time spec.)
void RemoteMessageFuzzCheckValue(const QVariant &value)
{
    if (!value.isValid())
        return;
    Fuzz::Check(Remote::IsPlainRemoteValue(value));
    const QVariant decoded = Remote::DecodeRemoteValue(Remote::EncodeRemoteValue(value));
    Fuzz::Check(decoded.isValid() && decoded.userType() == value.userType());
    Fuzz::Check(Remote::IsPlainRemoteValue(decoded));
}

} // namespace

// Input: a mode byte, then a whole text frame (0), the value stream inside "data" (1) or the
// compressed envelope of that stream (2).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), int(size - 1));
    switch (data[0] % 3) {
    case 0: {
        const Remote::RemoteBackendMessage message =
            Remote::RemoteBackendMessage::fromText(QString::fromUtf8(bytes));
        RemoteMessageFuzzCheckValue(message.data);
        if (message.isValid() && !message.dataRefused) {
            const Remote::RemoteBackendMessage again =
                Remote::RemoteBackendMessage::fromText(message.toText());
            Fuzz::Check(again.command == message.command && again.path == message.path);
        }
        break;
    }
    case 1:
        RemoteMessageFuzzCheckValue(Remote::ReadPlainRemoteVariant(bytes));
        break;
    default:
        Remote::UncompressRemoteBytes(bytes);
        RemoteMessageFuzzCheckValue(Remote::DecodeRemoteValue(QString::fromLatin1(bytes.toHex())));
        break;
    }
    return 0;
}
