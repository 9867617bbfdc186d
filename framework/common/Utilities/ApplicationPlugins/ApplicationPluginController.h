#pragma once

#include <Shared/Export.h>

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QMutex>
#include <QObject>
#include <QVariant>

#include <memory>

namespace Utilities::ApplicationPlugins {

// A module's event hub: widgets and other parts post application events; a subclass may
// rewrite or refuse them; accepted events are remembered per type and broadcast.
class QUENBY_EXPORT ApplicationPluginController : public QObject
{
    Q_OBJECT

public:
    enum ApplicationEventType : int {
        EntrySelected = 1,
        EntryDisabled = 2,
        EntryEnabled = 3,
        EntryHidden = 4,
        EntryShown = 5
    };

    struct ApplicationEvent
    {
        int type = 0;
        QVariant data;
    };

    // Data of EntryDisabled and EntryEnabled.
    struct ApplicationEnableDisableEvent
    {
        int scope = 0;
        QString identification;
    };

    // Data of EntryHidden and EntryShown: entries whose identification matches the pattern
    // with Qt's match flags.
    struct ApplicationHideShowEvent
    {
        QString pattern;
        int matchFlags = 0;
    };

    explicit ApplicationPluginController(QObject *parent = nullptr);

    // The last accepted event of that type, or the default event. Callable from any thread.
    ApplicationEvent getLastEventByType(const ApplicationEventType &type) const;

    // Processes and remembers the event at once and broadcasts it, with every accepted event
    // before it, in the controller's thread: at once when called there, otherwise from its
    // event loop.
    Q_INVOKABLE void postApplicationEvent(
        const Utilities::ApplicationPlugins::ApplicationPluginController::ApplicationEvent &event);

    // Processes and remembers the event at once; the broadcast always waits for the
    // controller's event loop. For callers that hold locks a handler may need (an attribute's
    // write function). False when the event is refused.
    bool acceptApplicationEvent(const ApplicationEvent &event);

Q_SIGNALS:
    void applicationEvent(
        const Utilities::ApplicationPlugins::ApplicationPluginController::ApplicationEvent &event);

protected:
    // Released through deleteLater by the last ApplicationPluginControllerPtr.
    ~ApplicationPluginController() override;

private:
    // May change the event; false refuses it. The base accepts every event unchanged.
    virtual bool processApplicationEvent(ApplicationEvent &event);

    bool accept(const ApplicationEvent &event, bool &scheduleBroadcast);
    // Emits the accepted events one by one, in the order they were accepted, also when a
    // handler posts more.
    void broadcastAccepted();

    mutable QMutex m_mutex;
    QMap<int, ApplicationEvent> m_lastEvents;
    QList<ApplicationEvent> m_unbroadcast;
    bool m_broadcastScheduled = false;
};

// Shared ownership of a controller; the last owner releases it with deleteLater.
class QUENBY_EXPORT ApplicationPluginControllerPtr
{
public:
    ApplicationPluginControllerPtr();
    // Takes ownership.
    explicit ApplicationPluginControllerPtr(ApplicationPluginController *controller);
    ApplicationPluginControllerPtr(const ApplicationPluginControllerPtr &other);
    ApplicationPluginControllerPtr(ApplicationPluginControllerPtr &&other) noexcept;
    ApplicationPluginControllerPtr &operator=(const ApplicationPluginControllerPtr &other);
    ApplicationPluginControllerPtr &operator=(ApplicationPluginControllerPtr &&other) noexcept;
    ~ApplicationPluginControllerPtr();

    ApplicationPluginController *get() const;
    ApplicationPluginController *operator->() const;
    explicit operator bool() const;
    bool operator==(const ApplicationPluginControllerPtr &other) const;
    bool operator!=(const ApplicationPluginControllerPtr &other) const;

private:
    std::shared_ptr<ApplicationPluginController> m_controller;
};

} // namespace Utilities::ApplicationPlugins

Q_DECLARE_METATYPE(Utilities::ApplicationPlugins::ApplicationPluginController::ApplicationEvent)
Q_DECLARE_METATYPE(
    Utilities::ApplicationPlugins::ApplicationPluginController::ApplicationEnableDisableEvent)
Q_DECLARE_METATYPE(
    Utilities::ApplicationPlugins::ApplicationPluginController::ApplicationHideShowEvent)
