#pragma once

#include <QHash>
#include <QPair>

namespace Shared::Communication::Protocols {

// Direction of a message header.
enum class ProtocolDirection { Request = 1, Response = 2 };

// Key of the header registry: the code XOR the direction.
inline uint qHash(const QPair<quint8, ProtocolDirection> &key, uint seed = 0)
{
    return ::qHash(uint(key.first) ^ uint(key.second), seed);
}

} // namespace Shared::Communication::Protocols
