#pragma once

#include <Shared/Communication/Protocols/ProtocolDirection.h>
#include <Shared/Communication/Protocols/ProtocolMessageFactory.h>

#include <QStringList>

// The messages of the test set: registered in the process-wide message factory while the
// module loads, and the names each protocol version installs.
namespace DeviceApi::MessageCatalogue {

// A creator of headers with the direction, wire code and fixed payload length.
Shared::Communication::Protocols::ProtocolHeaderCreator
HeaderCreator(const Shared::Communication::Protocols::ProtocolDirection &direction,
              const quint8 &wireCode, const quint32 &payloadLength);

// The names a protocol version installs, its own and those of every lower version; empty for a
// version the module does not know.
QStringList ProtocolMessageNames(const int &version);

} // namespace DeviceApi::MessageCatalogue
