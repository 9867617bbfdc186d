#include "ProtocolMessageResponse.h"

namespace CommonDRELM::Protocols {

int ProtocolMessageResponse::MetaTypeId()
{
    static const int id = qRegisterMetaType<ProtocolMessageResponse>(
        "CommonDRELM::Protocols::ProtocolMessageResponse");
    return id;
}

} // namespace CommonDRELM::Protocols
