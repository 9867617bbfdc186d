#pragma once

#include <Shared/Export.h>

#include <QMetaType>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace Shared::Communication {

// A text console reachable over the network: components register handlers for a command,
// named by two texts; what the console passes to a handler is the console's business.
class QUENBY_INTERFACE NetworkConsoleInterface
{
public:
    using CommandHandler = std::function<QString(QString, QStringList)>;

    virtual bool registerForCommand(const QString &first, const QString &second,
                                    const CommandHandler &handler) = 0;
    virtual bool unregisterForCommand(const QString &first, const QString &second) = 0;
    virtual ~NetworkConsoleInterface() = default;
};

using NetworkConsoleInterfacePtr = std::shared_ptr<NetworkConsoleInterface>;

} // namespace Shared::Communication

Q_DECLARE_METATYPE(Shared::Communication::NetworkConsoleInterfacePtr)
