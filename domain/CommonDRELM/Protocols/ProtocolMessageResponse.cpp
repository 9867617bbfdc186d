#include "ProtocolMessageResponse.h"

namespace CommonDRELM::Protocols {

int ProtocolMessageResponse::MetaTypeId()
{
    return qMetaTypeId<ProtocolMessageResponse>();
}

} // namespace CommonDRELM::Protocols
