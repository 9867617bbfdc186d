#pragma once

#include <Shared/Communication/NetworkConsoleInterface.h>

#include <Utilities/GuiContextVisitor.h>

#include <QHash>
#include <QObject>
#include <QRecursiveMutex>

#include <memory>

namespace Utilities {
class NotificationWrapper;
}

namespace CommonDRELM {

// Forwards command registrations to the console published in the modules context's
// "network_console" attribute. Registrations made while there is none wait and are forwarded
// when one is published.
// A registration replaced under the same texts leaves the console before its successor
// arrives, so the console never drops the newer handler.
class NetworkConsole : public QObject,
                       public Utilities::GuiContextVisitor,
                       public Shared::Communication::NetworkConsoleInterface
{
    Q_OBJECT

public:
    explicit NetworkConsole(const Shared::GuiContexts::ReaderInterface::ConstPtr &context);
    ~NetworkConsole() override;

    // Always true; a second registration of the same texts replaces the first.
    bool registerForCommand(const QString &first, const QString &second,
                            const CommandHandler &handler) override;
    // True when a command registered with the console was removed.
    bool unregisterForCommand(const QString &first, const QString &second) override;

private Q_SLOTS:
    void onConsoleInstanceAvailable(Shared::Communication::NetworkConsoleInterfacePtr console);

private:
    class Registration;
    struct PendingRegistration
    {
        QString first;
        QString second;
        CommandHandler handler;
    };

    static QString getCommandRegistrationHash(const QString &first, const QString &second);

    Shared::Communication::NetworkConsoleInterfacePtr m_console;
    std::shared_ptr<Utilities::NotificationWrapper> m_notification;
    QRecursiveMutex m_mutex;
    QHash<QString, std::shared_ptr<Registration>> m_registrations;
    QHash<QString, PendingRegistration> m_pendingRegistrations;
};

} // namespace CommonDRELM
