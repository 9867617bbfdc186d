#pragma once

#include <Shared/Communication/Connections/Connection.h>
#include <Shared/Communication/Protocols/ProtocolDirection.h>
#include <Shared/Communication/Protocols/ProtocolHeaderInterface.h>
#include <Shared/Communication/Protocols/ProtocolMessageInterface.h>
#include <Shared/Export.h>
#include <Shared/Factory.h>
#include <Shared/Singleton.h>

#include <functional>

namespace Shared::Communication::Protocols {

class ProtocolMessageFactory;

using ProtocolHeaderCreator = std::function<ProtocolHeaderInterfacePtr()>;
using ProtocolMessageCreator = std::function<ProtocolMessageInterfacePtr(
    const QString &, const ProtocolHeaderInterfacePtr &, const ProtocolHeaderInterfacePtr &,
    const Connections::ConnectionPtr &)>;
using ProtocolMessageNameCreator = std::function<QString()>;

using ProtocolHeaderFactory = Factory<ProtocolHeaderInterface, QPair<quint8, ProtocolDirection>,
                                      ProtocolHeaderInterfacePtr, ProtocolHeaderCreator>;
using ProtocolMessageCreatorFactory =
    Factory<ProtocolMessageInterface, quint8, ProtocolMessageInterfacePtr, ProtocolMessageCreator>;
using ProtocolMessageNameFactory =
    Factory<ProtocolMessageFactory, quint8, QString, ProtocolMessageNameCreator>;

// The process-wide registry of message headers, messages and names by function code. The
// three registries share operation names; callers name the one they mean, e.g.
// factory->ProtocolMessageNameFactory::registerProduct(code, creator).
class QUENBY_EXPORT ProtocolMessageFactory : public Singleton<ProtocolMessageFactory>,
                                             public ProtocolHeaderFactory,
                                             public ProtocolMessageCreatorFactory,
                                             public ProtocolMessageNameFactory
{
public:
    // Defined in Quenby, so that every library of the process reaches the same instance.
    static ProtocolMessageFactory *getInstance();

    // The registered name of a code, or an empty text.
    QString getProtocolMessageName(const quint8 &code) const;
    // A message for the code with the registered name and headers, or an empty pointer when no
    // message creator is registered.
    ProtocolMessageInterfacePtr
    createProtocolMessage(const quint8 &code, const Connections::ConnectionPtr &connection) const;

protected:
    ProtocolMessageFactory();
    ~ProtocolMessageFactory() override;

private:
    ProtocolHeaderInterfacePtr createHeader(const quint8 &code,
                                            const ProtocolDirection &direction) const;
};

} // namespace Shared::Communication::Protocols
