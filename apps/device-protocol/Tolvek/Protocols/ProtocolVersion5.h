#pragma once

#include "Protocols/ProtocolVersion4.h"

namespace Protocols {

// Version 4 with the inductance query; "get_data" sends a decimation factor.
class ProtocolVersion5 : public ProtocolVersion4
{
    Q_OBJECT

public:
    ProtocolVersion5(const Shared::Communication::Protocols::ProtocolVersion &version,
                     const QStringList &furtherNames);
    ~ProtocolVersion5() override;
};

} // namespace Protocols
