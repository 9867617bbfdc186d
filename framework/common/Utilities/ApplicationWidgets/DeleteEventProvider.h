#pragma once

#include <Shared/Export.h>
#include <Shared/Synchronization/Lockable.h>

#include <QList>
#include <QPair>

#include <functional>

namespace Utilities::ApplicationWidgets {

// Tells its consumers that their module is going away: when the provider is destroyed it calls
// every registered consumer, in registration order, in the destroying thread.
class QUENBY_EXPORT DeleteEventProvider : public Shared::Synchronization::Lockable
{
    Q_OBJECT

public:
    DeleteEventProvider();
    ~DeleteEventProvider() override;

    // Returns the consumer's identification (a new UUID).
    QString registerDeleteEventConsumer(const std::function<void()> &consumer);
    bool unregisterDeleteEventConsumer(const QString &identification);
    QList<std::function<void()>> getDeleteEventConsumer();

public Q_SLOTS:
    QString getId() const override;

private:
    QList<QPair<QString, std::function<void()>>> m_consumers;
};

} // namespace Utilities::ApplicationWidgets
