#pragma once

#include "Protocols/ProtocolVersion3.h"

namespace Protocols {

// Version 3 with measure modes and registers; "get_status" also reports the device mode and
// the leakage current.
class ProtocolVersion4 : public ProtocolVersion3
{
    Q_OBJECT

public:
    ProtocolVersion4(const Shared::Communication::Protocols::ProtocolVersion &version,
                     const QStringList &furtherNames);
    ~ProtocolVersion4() override;
};

} // namespace Protocols
