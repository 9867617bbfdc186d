#include "ProtocolMessageFactory.h"

namespace Shared::Communication::Protocols {

ProtocolMessageFactory::ProtocolMessageFactory() = default;

ProtocolMessageFactory::~ProtocolMessageFactory() = default;

ProtocolMessageFactory *ProtocolMessageFactory::getInstance()
{
    return Singleton<ProtocolMessageFactory>::getInstance();
}

QString ProtocolMessageFactory::getProtocolMessageName(const quint8 &code) const
{
    const ProtocolMessageNameCreator creator =
        ProtocolMessageNameFactory::getRegisteredProducts().value(code);
    return creator ? creator() : QString();
}

ProtocolMessageInterfacePtr
ProtocolMessageFactory::createProtocolMessage(const quint8 &code,
                                              const Connections::ConnectionPtr &connection) const
{
    const QString name = getProtocolMessageName(code);
    const ProtocolHeaderInterfacePtr requestHeader = createHeader(code, ProtocolDirection::Request);
    const ProtocolHeaderInterfacePtr responseHeader =
        createHeader(code, ProtocolDirection::Response);
    const ProtocolMessageCreator creator =
        ProtocolMessageCreatorFactory::getRegisteredProducts().value(code);
    if (!creator)
        return {};
    return creator(name, requestHeader, responseHeader, connection);
}

ProtocolHeaderInterfacePtr
ProtocolMessageFactory::createHeader(const quint8 &code, const ProtocolDirection &direction) const
{
    const ProtocolHeaderCreator creator =
        ProtocolHeaderFactory::getRegisteredProducts().value(qMakePair(code, direction));
    return creator ? creator() : ProtocolHeaderInterfacePtr();
}

} // namespace Shared::Communication::Protocols
