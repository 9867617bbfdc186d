#pragma once

#include <CommonDRELM/Export.h>

#include <QMetaType>
#include <QVariant>

namespace CommonDRELM::Protocols {

// Marks a value written into a protocol message attribute as the message's response (the
// compact JSON text of the decoded reply, or the decoded value).
struct TRASTOR_EXPORT ProtocolMessageResponse
{
    QVariant response;

    // The meta-type id, registered on first use.
    static int MetaTypeId();
};

} // namespace CommonDRELM::Protocols

Q_DECLARE_METATYPE(CommonDRELM::Protocols::ProtocolMessageResponse)
