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
        : m_code(code), m_registered(Register(code, name, requestHeader, responseHeader))
    {}
    virtual ~ProtocolMessageSelfregistration() = default;

    // Removes the code from the factory when this object was the one that registered it.
    void withdraw() const
    {
        if (m_registered)
            Unregister(m_code);
    }

    // Replaces whatever the code was registered with, for every message made afterwards in
    // the process.
    static void Replace(const quint8 &code, const QString &name, const HeaderCreator &requestHeader,
                        const HeaderCreator &responseHeader)
    {
        Unregister(code);
        Register(code, name, requestHeader, responseHeader);
    }

private:
    static void Unregister(const quint8 &code)
    {
        using Direction = Shared::Communication::Protocols::ProtocolDirection;
        namespace SCP = Shared::Communication::Protocols;
        Factory *factory = Factory::getInstance();
        factory->SCP::ProtocolMessageNameFactory::unregisterProduct(code);
        factory->SCP::ProtocolHeaderFactory::unregisterProduct(qMakePair(code, Direction::Request));
        factory->SCP::ProtocolHeaderFactory::unregisterProduct(
            qMakePair(code, Direction::Response));
        factory->SCP::ProtocolMessageCreatorFactory::unregisterProduct(code);
    }

    // True when the message creator was registered, that is, the code was free.
    static bool Register(const quint8 &code, const QString &name,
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
        return factory->SCP::ProtocolMessageCreatorFactory::registerProduct(
            code, [](const QString &messageName, const SCP::ProtocolHeaderInterfacePtr &request,
                     const SCP::ProtocolHeaderInterfacePtr &response,
                     const Shared::Communication::Connections::ConnectionPtr &connection) {
                return SCP::ProtocolMessageInterfacePtr(
                    std::make_shared<MessageClass>(messageName, request, response, connection));
            });
    }

    quint8 m_code;
    bool m_registered;
};

} // namespace Protocols::utils
