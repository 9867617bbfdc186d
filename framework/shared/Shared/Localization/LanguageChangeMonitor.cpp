/*
 * Passes language changes of the application object on to the monitors through a single shared
 * event filter. A monitor subscribes in its constructor, keeps the key it is given and
 * unsubscribes with it in its destructor. The key table is guarded by a mutex, which is never held
 * while a monitor's signal is emitted.
 */
#include "LanguageChangeMonitor.h"

#include <Shared/CleanUpEventType.h>

#include <QCoreApplication>
#include <QEvent>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QVector>

#include <map>

namespace Shared::Localization {
namespace {

// The one event filter on the application object; tells its subscribed monitors of every
// language change, the newest first (as separate event filters would be called).
class LanguageChangeSubscriptions : public QObject
{
public:
    // As a child of the application the filter is destroyed with it; parent() also tells which
    // application it serves.
    explicit LanguageChangeSubscriptions(QCoreApplication *application) : QObject(application)
    {
        application->installEventFilter(this);
    }

    static LanguageChangeSubscriptions *forApplication()
    {
        static QPointer<LanguageChangeSubscriptions> current;
        QCoreApplication *application = QCoreApplication::instance();
        if (!application)
            return nullptr;
        // The QPointer turns null when the application deletes the filter, so an application
        // created later gets a new one.
        if (!current || current->parent() != application)
            current = new LanguageChangeSubscriptions(application);
        return current;
    }

    quint64 subscribe(LanguageChangeMonitor *monitor)
    {
        const QMutexLocker locker(&m_mutex);
        // Keys start at 1 and are not reused, so a larger key means a newer monitor and 0 stands
        // for no subscription.
        const quint64 key = ++m_lastKey;
        m_monitors.emplace(key, monitor);
        return key;
    }

    void unsubscribe(quint64 key)
    {
        const QMutexLocker locker(&m_mutex);
        m_monitors.erase(key);
    }

    bool subscribed(quint64 key)
    {
        const QMutexLocker locker(&m_mutex);
        return m_monitors.count(key) != 0;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != parent())
            return false;
        if (event->type() == QEvent::LanguageChange) {
            // Runs over a copy without the lock, because a slot may create or destroy monitors,
            // which locks the mutex again. With monitors 1, 2 and 3 the order is 3, 2, 1; if the
            // slot of 3 deletes 1, its QPointer is null and it is skipped. subscribed() catches
            // monitors dropped by a clean-up event in the meantime.
            for (const auto &[key, monitor] : snapshot())
                if (monitor && subscribed(key))
                    Q_EMIT monitor->retranslateUi();
        } else if (event->type() == CleanUpEventType) {
            // The monitors that exist now report no more; later ones report again.
            const QMutexLocker locker(&m_mutex);
            m_monitors.clear();
        }
        // The event is only observed: false lets it travel on to other filters and the
        // application.
        return false;
    }

private:
    QVector<std::pair<quint64, QPointer<LanguageChangeMonitor>>> snapshot()
    {
        const QMutexLocker locker(&m_mutex);
        QVector<std::pair<quint64, QPointer<LanguageChangeMonitor>>> monitors;
        monitors.reserve(int(m_monitors.size()));
        for (auto it = m_monitors.crbegin(); it != m_monitors.crend(); ++it)
            monitors.append({it->first, it->second});
        return monitors;
    }

    QMutex m_mutex;
    quint64 m_lastKey = 0;
    std::map<quint64, LanguageChangeMonitor *> m_monitors;
};

} // namespace

LanguageChangeMonitor::LanguageChangeMonitor(QObject *parent) : QObject(parent)
{
    if (LanguageChangeSubscriptions *subscriptions =
            LanguageChangeSubscriptions::forApplication()) {
        m_subscriptions = subscriptions;
        m_subscription = subscriptions->subscribe(this);
    }
}

LanguageChangeMonitor::~LanguageChangeMonitor()
{
    // The QPointer is null once the application has deleted the filter, and then there is nothing
    // to leave. After a clean-up event the key is already gone and erasing it has no effect.
    if (auto *subscriptions = static_cast<LanguageChangeSubscriptions *>(m_subscriptions.data()))
        subscriptions->unsubscribe(m_subscription);
}

} // namespace Shared::Localization
