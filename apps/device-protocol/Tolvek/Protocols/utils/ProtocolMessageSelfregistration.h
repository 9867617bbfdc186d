#pragma once

#include <Shared/Communication/Protocols/ProtocolMessageFactory.h>

#include <memory>

namespace Protocols::utils {

// Puts a message class into the process-wide message factory under its code: its name, its
// request and response header creators and its object creator.
template<typename MessageClass> class ProtocolMessageSelfregistration
{
public:
    using Factory = Shared::Communication::Protocols::ProtocolMessageFactory;
    using HeaderCreator = Shared::Communication::Protocols::ProtocolHeaderCreator;

    ProtocolMessageSelfregistration(const quint8 &code, const QString &name,
                                    const HeaderCreator &requestHeader,
                                    const HeaderCreator &responseHeader)
        : m_code(code)
    {
        Register(code, name, requestHeader, responseHeader);
    }
    virtual ~ProtocolMessageSelfregistration() = default;

    // Replaces whatever the code was registered with, for every message made afterwards in
    // the process.
    static void Replace(const quint8 &code, const QString &name, const HeaderCreator &requestHeader,
                        const HeaderCreator &responseHeader)
    {
        using Direction = Shared::Communication::Protocols::ProtocolDirection;
        Factory *factory = Factory::getInstance();
        factory->Shared::Communication::Protocols::ProtocolMessageNameFactory::unregisterProduct(
            code);
        factory->Shared::Communication::Protocols::ProtocolHeaderFactory::unregisterProduct(
            qMakePair(code, Direction::Request));
        factory->Shared::Communication::Protocols::ProtocolHeaderFactory::unregisterProduct(
            qMakePair(code, Direction::Response));
        factory->Shared::Communication::Protocols::ProtocolMessageCreatorFactory::unregisterProduct(
            code);
        Register(code, name, requestHeader, responseHeader);
    }

private:
    static void Register(const quint8 &code, const QString &name,
                         const HeaderCreator &requestHeader, const HeaderCreator &responseHeader)
    {
        using Direction = Shared::Communication::Protocols::ProtocolDirection;
        namespace SCP = Shared::Communication::Protocols;
        Factory *factory = Factory::getInstance();
        factory->SCP::ProtocolMessageNameFactory::registerProduct(code, [name] { return name; });
        factory->SCP::ProtocolHeaderFactory::registerProduct(qMakePair(code, Direction::Request),
                                                             requestHeader);
        factory->SCP::ProtocolHeaderFactory::registerProduct(qMakePair(code, Direction::Response),
                                                             responseHeader);
        factory->SCP::ProtocolMessageCreatorFactory::registerProduct(
            code, [](const QString &messageName, const SCP::ProtocolHeaderInterfacePtr &request,
                     const SCP::ProtocolHeaderInterfacePtr &response,
                     const Shared::Communication::Connections::ConnectionPtr &connection) {
                return SCP::ProtocolMessageInterfacePtr(
                    std::make_shared<MessageClass>(messageName, request, response, connection));
            });
    }

    quint8 m_code;
};

} // namespace Protocols::utils
