#include "DeleteEventProvider.h"

#include <Shared/Synchronization/ScopedLock.h>

#include <QUuid>

namespace Utilities::ApplicationWidgets {

DeleteEventProvider::DeleteEventProvider() : Lockable(nullptr, QMutex::Recursive)
{}

DeleteEventProvider::~DeleteEventProvider()
{
    Shared::Synchronization::ScopedLock lock(this);
    for (const auto &consumer : qAsConst(m_consumers))
        consumer.second();
    m_consumers.clear();
}

QString DeleteEventProvider::registerDeleteEventConsumer(const std::function<void()> &consumer)
{
    Shared::Synchronization::ScopedLock lock(this);
    const QString identification = QUuid::createUuid().toString();
    m_consumers.append({identification, consumer});
    return identification;
}

bool DeleteEventProvider::unregisterDeleteEventConsumer(const QString &identification)
{
    Shared::Synchronization::ScopedLock lock(this);
    m_consumers.erase(std::remove_if(m_consumers.begin(), m_consumers.end(),
                                     [&identification](const auto &consumer) {
                                         return consumer.first == identification;
                                     }),
                      m_consumers.end());
    return true;
}

QList<std::function<void()>> DeleteEventProvider::getDeleteEventConsumer()
{
    Shared::Synchronization::ScopedLock lock(this);
    QList<std::function<void()>> consumers;
    for (const auto &consumer : qAsConst(m_consumers))
        consumers << consumer.second;
    return consumers;
}

QString DeleteEventProvider::getId() const
{
    return QString();
}

} // namespace Utilities::ApplicationWidgets
