#include "NetworkConsole.h"

#include <CommonDRELM/ConfigurationAttributes.h>

#include <Utilities/NotificationWrapper.h>

namespace CommonDRELM {

namespace {

Shared::Communication::NetworkConsoleInterfacePtr NetworkConsoleFromValue(const QVariant &value)
{
    return value.value<Shared::Communication::NetworkConsoleInterfacePtr>();
}

} // namespace

// One command at one console: registered on creation, unregistered on destruction while the
// console still exists.
class NetworkConsole::Registration
{
public:
    Registration(const Shared::Communication::NetworkConsoleInterfacePtr &console,
                 const QString &first, const QString &second, const CommandHandler &handler)
        : m_console(console), m_first(first), m_second(second)
    {
        if (console)
            console->registerForCommand(first, second, handler);
    }
    ~Registration()
    {
        if (const auto console = m_console.lock())
            console->unregisterForCommand(m_first, m_second);
    }
    Registration(const Registration &) = delete;
    Registration &operator=(const Registration &) = delete;

private:
    std::weak_ptr<Shared::Communication::NetworkConsoleInterface> m_console;
    QString m_first;
    QString m_second;
};

NetworkConsole::NetworkConsole(const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
    : QObject(nullptr), Utilities::GuiContextVisitor(context)
{
    const QString path =
        getAttributePath(Shared::GuiContexts::Modules, QStringLiteral("network_console"));
    m_console = NetworkConsoleFromValue(
        ConfigurationAttributes::ReadValue(ConfigurationAttributes::AppConfigOf(*this), path));
    if (m_console)
        return;
    m_notification = std::make_shared<Utilities::NotificationWrapper>(path, true, false);
    m_notification->connectUpdateHandler<QVariant>([this](const QVariant &value) {
        onConsoleInstanceAvailable(NetworkConsoleFromValue(value));
    });
    m_notification->setActive(true);
}

NetworkConsole::~NetworkConsole()
{
    // The notification goes first, so that no console arrives while the registrations go.
    m_notification.reset();
    QMutexLocker locker(&m_mutex);
    m_registrations.clear();
}

bool NetworkConsole::registerForCommand(const QString &first, const QString &second,
                                        const CommandHandler &handler)
{
    QMutexLocker locker(&m_mutex);
    const QString key = getCommandRegistrationHash(first, second);
    if (m_console) {
        // The earlier registration leaves the console before the new one arrives.
        m_registrations.remove(key);
        m_registrations.insert(key,
                               std::make_shared<Registration>(m_console, first, second, handler));
    } else {
        m_pendingRegistrations.insert(key, {first, second, handler});
    }
    return true;
}

bool NetworkConsole::unregisterForCommand(const QString &first, const QString &second)
{
    QMutexLocker locker(&m_mutex);
    const QString key = getCommandRegistrationHash(first, second);
    m_pendingRegistrations.remove(key);
    return m_registrations.remove(key) > 0;
}

void NetworkConsole::onConsoleInstanceAvailable(
    Shared::Communication::NetworkConsoleInterfacePtr console)
{
    if (!console)
        return;
    QMutexLocker locker(&m_mutex);
    m_console = console;
    for (auto pending = m_pendingRegistrations.cbegin(); pending != m_pendingRegistrations.cend();
         ++pending) {
        m_registrations.remove(pending.key());
        m_registrations.insert(pending.key(),
                               std::make_shared<Registration>(m_console, pending->first,
                                                              pending->second, pending->handler));
    }
    m_pendingRegistrations.clear();
}

QString NetworkConsole::getCommandRegistrationHash(const QString &first, const QString &second)
{
    return first + QLatin1Char('_') + second;
}

} // namespace CommonDRELM
