#include "TolvekMetaTypes.h"

#include "DacDeviceControl.h"

#include <CommonDRELM/ConnectionStatus.h>

#include <Shared/Communication/Connections/Connection.h>
#include <Shared/Communication/Protocols/Protocol.h>

namespace {

[[maybe_unused]] const bool TolvekMetaTypesRegisteredAtLoad = (RegisterTolvekMetaTypes(), true);

} // namespace

void RegisterTolvekMetaTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<DacDeviceControlPtr>("DacDeviceControlPtr");
        qRegisterMetaType<Shared::Communication::Connections::ConnectionPtr>(
            "Shared::Communication::Connections::ConnectionPtr");
        qRegisterMetaType<Shared::Communication::Protocols::ProtocolPtr>(
            "Shared::Communication::Protocols::ProtocolPtr");
        qRegisterMetaType<CommonDRELM::ConnectionDisconnectReasons>(
            "CommonDRELM::ConnectionDisconnectReasons");
        return true;
    }();
    Q_UNUSED(registered)
}
