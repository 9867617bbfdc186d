#pragma once

#include "Protocols/ProtocolVersion2.h"

namespace Protocols {

// Version 2 and "get_serial_number": the test set reports its own serial number.
class ProtocolVersion3 : public ProtocolVersion2
{
    Q_OBJECT

public:
    ProtocolVersion3(const Shared::Communication::Protocols::ProtocolVersion &version,
                     const QStringList &furtherNames);
    ~ProtocolVersion3() override;
};

} // namespace Protocols
